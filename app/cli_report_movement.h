#pragma once
// tormo-cli's drug movement reports: the panorama of one drug, its two-year
// history, health form 44 as CSV, and form 44's printouts.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

inline constexpr std::string_view kPanoramaArguments = "DRUG FROM TO dispensed|received";
inline constexpr std::string_view kForm44PrintArguments = "YYYY-MM portrait|landscape";

// report panorama DRUG FROM TO dispensed|received (FROM, TO: YYYY-MM-DD)
int ReportPanorama(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
// report drug-history DRUG: the 24 months before the current month
int ReportDrugHistory(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err);
// report form44 YYYY-MM
int ReportForm44(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
// print form44 YYYY-MM portrait|landscape --pdf FILE
int PrintForm44(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                std::ostream& err);

}  // namespace app
