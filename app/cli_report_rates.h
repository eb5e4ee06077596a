#pragma once
// tormo-cli's stock reports: the balances and rates list, the consumption
// over a range of days, the shortages, the stagnant stock and the expiry
// list as CSV, and the balances-and-rates printout.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

inline constexpr std::string_view kShortagesArguments = "[--store N]";

// report rates
int ReportRates(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);
// report consumption FROM TO (YYYY-MM-DD): the rows of drugs with a name.
int ReportConsumption(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err);
// report shortages [--store N]
int ReportShortages(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);
// report stagnant
int ReportStagnant(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
// report expiry YYYY-MM-DD: the drugs in stock expiring before that day.
int ReportExpiry(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
// print rates --pdf FILE
int PrintRates(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
               std::ostream& err);

}  // namespace app
