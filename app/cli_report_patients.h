#pragma once
// tormo-cli's patient reports:
//   report patient-stats FROM TO                  every patient's money in the period
//   report patient-drugs RECIPIENT FROM TO        one patient's drugs in the period
//   print patient-statement RECIPIENT FROM TO --pdf FILE   the general account statement
//   print kidney RECIPIENT FROM TO --pdf FILE              the kidney account statement
//   print patient-drugs RECIPIENT FROM TO --pdf FILE       the A4 statement of his drugs
// FROM and TO are days "YYYY-MM-DD", FROM not after TO; RECIPIENT is the
// record number of a named patient.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

inline constexpr std::string_view kPatientStatsArguments = "FROM TO";
inline constexpr std::string_view kPatientPeriodArguments = "RECIPIENT FROM TO";

int ReportPatientStats(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err);
int ReportPatientDrugs(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err);
int PrintPatientStatementCommand(core::App& app, const std::vector<std::string>& args,
                                 const DeviceSource& device, std::ostream& err);
int PrintKidneyStatementCommand(core::App& app, const std::vector<std::string>& args,
                                const DeviceSource& device, std::ostream& err);
int PrintPatientDrugsCommand(core::App& app, const std::vector<std::string>& args,
                             const DeviceSource& device, std::ostream& err);

}  // namespace app
