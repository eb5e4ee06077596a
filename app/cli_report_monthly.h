#pragma once
// tormo-cli's monthly ledger: "report monthly" (the grid as CSV) and
// "print monthly" (the printed ledger).

#include <iosfwd>
#include <string>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

inline constexpr std::string_view kMonthlyArguments =
    "YYYY-MM [--filter endemic|maternity|pregnancy|special|narcotics|fridge|group:N] "
    "[--order custody|name|ledger|local] [--drop-zero]";

int ReportMonthly(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err);
int PrintMonthly(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                 std::ostream& err);

}  // namespace app
