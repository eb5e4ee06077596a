#pragma once
// tormo-cli's daily reports: the daily report, the day table and the item
// tracking as CSV, and the daily report's printout.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/cli_reports.h"
#include "core/app.h"

namespace app {

// report daily YYYY-MM-DD
int ReportDaily(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);
// report day-table YYYY-MM-DD
int ReportDayTable(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
// report track DRUG YYYY-MM-DD
int ReportTrack(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);
// print daily YYYY-MM-DD --pdf FILE
int PrintDaily(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
               std::ostream& err);

}  // namespace app
