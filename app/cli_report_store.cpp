/*
 * Backs the administration store commands: it parses days, a YYYYMM month or a drug number, loads
 * the data and writes grids as CSV. Form 118 works differently. It writes four figure rows from
 * the month's movement, computed up to the month's last day. It then writes the receipt and
 * dispensing lists from two grids, with each row tagged by its kind.
 */
#include "app/cli_report_store.h"

#include <charconv>
#include <cstdint>
#include <ostream>
#include <utility>

#include "app/dump.h"
#include "core/tables.h"
#include "reports/form118_idara.h"
#include "reports/form_report_idara_store.h"
#include "reports/month_movement.h"
#include "util/dates.h"
#include "util/grid.h"

namespace app {
namespace {

int Usage(std::string_view name, std::ostream& err) {
  err << "usage: " << ReportSynopsis(*FindReport(name)) << "\n";
  return 2;
}

bool ParseWhole(std::string_view text, std::int32_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Unlike from_chars alone, empty text is refused here; "12x" is refused because end stops before
  // the end of the text.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// A drug number argument: 0 (with the message) when it is not one.
std::int32_t DrugArgument(const std::string& text, std::string_view report, std::ostream& err,
                          int& status) {
  std::int32_t drug = 0;
  if (!ParseWhole(text, drug)) {
    status = Usage(report, err);
    return 0;
  }
  // 0 doubles as the failure value: callers return status when they get 0, which is 2 whether the
  // usage or the range message was written.
  if (!core::IsDrugNumber(drug)) {
    err << "not a drug number (1..1500): " << text << "\n";
    status = 2;
    return 0;
  }
  return drug;
}

// "YYYYMM" as the first day of that month; 0 when it is not one.
util::OleDate ParseYearMonth(std::string_view text) {
  std::int32_t year = 0, month = 0;
  // Exactly six characters are split as four and two: "202403" gives year 2024 and month 3, while
  // "202413" parses but MakeValidDate refuses it, so 0 is returned.
  if (text.size() != 6 || !ParseWhole(text.substr(0, 4), year) ||
      !ParseWhole(text.substr(4, 2), month)) {
    return 0;
  }
  return util::MakeValidDate(year, month, 1).value_or(0);
}

void WriteRows(std::string_view kind, const util::Grid& grid, std::ostream& out) {
  // Row 0 of the grid is left out, and each row gets kind as an extra first field, so a list row
  // has one more field than the grid has columns.
  for (int row = 1; row < grid.Rows(); ++row) {
    out << CsvField(kind);
    for (int col = 0; col < grid.Cols(); ++col) out << "," << CsvField(grid.Text(row, col));
    out << "\n";
  }
}

}  // namespace

int ReportStoreA(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  const util::OleDate from = ParseDay(args[0]);
  const util::OleDate to = ParseDay(args[1]);
  if (from == 0 || to == 0) return Usage("store-a", err);
  // Equal days pass as a one-day range.
  if (to < from) {
    err << "the end day " << args[1] << " is before the start day " << args[0] << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  reports::FillUseByClass(app, from, to, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportStoreB(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  // Any argument at all is refused, since the report takes none.
  if (!args.empty()) return Usage("store-b", err);
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  reports::FillFutureDated(app, app.Now(), grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportStoreC(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  int status = 0;
  const std::int32_t drug = DrugArgument(args[0], "store-c", err, status);
  if (drug == 0) return status;
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  reports::FillItemHistory(app, drug, app.Now(), grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportForm118(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  const util::OleDate month = ParseYearMonth(args[0]);
  if (month == 0) return Usage("form118", err);
  int status = 0;
  const std::int32_t drug = DrugArgument(args[1], "form118", err, status);
  if (drug == 0) return status;
  if (!LoadForReport(app, err)) return 1;

  const reports::MonthMovement movement =
      reports::ComputeMonthMovement(app, util::MonthLastDay(month));
  const reports::DrugMonthFigures& figures = movement[drug];
  using reports::Form118Idara;
  for (const auto& [caption, figure] :
       {std::pair{Form118Idara::kOpeningCaption, figures.opening},
        std::pair{Form118Idara::kReceivedCaption, figures.received},
        std::pair{Form118Idara::kDispensedCaption, figures.dispensed},
        std::pair{Form118Idara::kClosingCaption, figures.closing}}) {
    // The caption is followed by three empty fields, which puts the figure in the fifth field.
    out << CsvField(caption) << ",,,," << figure << "\n";
  }
  util::Grid receipts("Xxx1");
  util::Grid dispensed("Xxx2");
  reports::FillForm118Lists(app, drug, month, receipts, dispensed);
  WriteRows(reports::FormReportIdaraStore::kIncoming, receipts, out);
  WriteRows(reports::FormReportIdaraStore::kOutgoing, dispensed, out);
  return 0;
}

}  // namespace app
