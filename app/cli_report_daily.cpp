/*
 * Runs the daily reports as CSV and the daily report's printout. Each command parses its day (and,
 * for track, the drug number), returns the usage with status 2 on bad input, loads the data, fills
 * a grid, and writes or prints it.
 */
#include "app/cli_report_daily.h"

#include <charconv>
#include <ostream>

#include "core/tables.h"
#include "reports/form_patient_drugs.h"
#include "reports/form_track_item_inoot.h"
#include "reports/form_yaomy.h"
#include "util/dates.h"
#include "util/grid.h"

namespace app {
namespace {

// FindReport's result is dereferenced, so name must be a registered report.
int Usage(std::string_view name, std::ostream& err) {
  err << "usage: " << ReportSynopsis(*FindReport(name)) << "\n";
  return 2;
}

}  // namespace

int ReportDaily(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
  const util::OleDate day = ParseDay(args[0]);
  // Only a zero day is refused here, unlike the handover commands, which refuse any day of zero or
  // less.
  if (day == 0) return Usage("daily", err);
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("xxx");
  reports::FillDailyReport(app, day, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportDayTable(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
  const util::OleDate day = ParseDay(args[0]);
  if (day == 0) return Usage("day-table", err);
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  reports::PlaceDayTable(reports::BuildDayTable(app, day), grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportTrack(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
  const std::string& number = args[0];
  std::int32_t drug = 0;
  // The whole text must parse as a number, so "12x" leaves end short and gives the usage. The day
  // is parsed too before either is checked.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), drug);
  const util::OleDate day = ParseDay(args[1]);
  if (ec != std::errc() || end != number.data() + number.size() || day == 0) {
    return Usage("track", err);
  }
  // The drug number is checked before loading, so an invalid number is a command-line error
  // (status 2).
  if (!core::IsDrugNumber(drug)) {
    err << "not a drug number (1..1500): " << number << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx2");
  // The same single day is passed for every one of the tracking's three day arguments.
  reports::FillItemTrack(app, drug, day, day, day, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int PrintDaily(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
               std::ostream& err) {
  const util::OleDate day = ParseDay(args[0]);
  if (day == 0) {
    err << "usage: " << PrintSynopsis(*FindPrintout("daily")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("xxx");
  reports::FillDailyReport(app, day, grid);
  // The day is formatted as the heading, and the rows are taken from the filled grid, so the
  // printout matches the CSV report.
  reports::PrintDailyReport(device(), util::FormatDayMonthYear(day), reports::DailyRowsOf(grid));
  return 0;
}

}  // namespace app
