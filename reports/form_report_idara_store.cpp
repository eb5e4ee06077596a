/*
 * Builds the three administration-store reports into the one grid Xxx and runs the screen's
 * filters and its export. Each Fill function first gathers its rows by scanning the receipt and
 * ticket tables from number 1 up to a capped last number. Then, inside one grid batch, it sets the
 * columns, widths and headers, cuts the grid back to its header row, appends the rows and sorts
 * them. The screen's methods ask for their input (days, a drug, a text), set title_ and call a
 * Fill function on Xxx. Only title_, the grid and, around the drug search, app_.currentDrugNo are
 * written.
 */
#include "reports/form_report_idara_store.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/form_input_box.h"
#include "core/users.h"
#include "dispensing/ticket_table.h"
#include "drugs/drug_table.h"
#include "drugs/form_ds.h"
#include "reports/recipient_name.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/desktop.h"
#include "util/grid_export.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"
#include "util/platform.h"

namespace reports {
namespace {

using Form = FormReportIdaraStore;

// A day the day dialog gives back: below this nothing was chosen.
constexpr util::OleDate kNoDay = 1000;

// The last receipt number a scan visits is the smaller of the table's capacity and
// storage::kMaxReceipts, so neither bound is passed.
std::size_t LastReceipt(const core::App& app) {
  return std::min(app.receipts().capacity(), storage::kMaxReceipts);
}
std::size_t LastTicket(const core::App& app) {
  return std::min(app.tickets().capacity(), storage::kMaxTickets);
}

// A cell holding only text; its second member is left value-initialised, as the item history does
// for ticket rows with {}.
util::GridCell Plain(std::string text) { return {std::move(text), {}}; }

// The rows in the order they would have been put in at row 1 one by one:
// the last one put in ends up first.
void PlaceAsInsertedAtTop(util::Grid& grid, std::vector<util::GridRowCells> rows) {
  // Reversing and then appending gives rows a, b, c the order c, b, a, the order they would have
  // after repeated insertion at row 1. Rows with equal sort keys therefore start out in that
  // order.
  std::reverse(rows.begin(), rows.end());
  grid.AppendRows(std::move(rows));
}

void SetUpUseByClass(util::Grid& grid) {
  grid.SetCols(5);
  util::FlxSetColumnWdth(grid, Form::kUseByClassWidths);
  util::GridAlignTopCentre(grid);
  util::GridSetHeaders(
      grid, {"", Form::kItemHeader, Form::kUnitHeader, Form::kClassHeader, Form::kDispensedHeader});
}

void SetUpFutureDated(util::Grid& grid) {
  grid.SetCols(4);
  // The width of 0 on the second column keeps the whole-number date key out of sight, while it
  // still drives the sort.
  util::FlxSetColumnWdth(grid, Form::kFutureDatedWidths);
  util::GridCenterAllColumns(grid);
  util::GridSetHeaders(grid, {Form::kInvoiceHeader, "", Form::kDateHeader, Form::kKindHeader});
}

void SetUpItemHistory(util::Grid& grid) {
  grid.SetCols(6);
  util::FlxSetColumnWdth(grid, Form::kItemHistoryWidths);
  util::GridCenterAllColumns(grid);
  util::GridSetHeaders(grid, {Form::kInvoiceHeader, Form::kKindHeader, Form::kDateHeader,
                              Form::kQuantityHeader, "", ""});
}

}  // namespace

void FillUseByClass(const core::App& app, util::OleDate from, util::OleDate to, util::Grid& grid) {
  // The totals are indexed by drug number, from 0 to kMaxDrugs. AddDispensedInPeriod adds each
  // drug's dispensed quantity into its slot.
  std::vector<std::int64_t> totals(storage::kMaxDrugs + 1, 0);
  dispensing::AddDispensedInPeriod(app, from, to, totals);

  util::Grid::Batch batch(grid);
  SetUpUseByClass(grid);
  // Cutting the grid back to one row drops every body row of the previous report and keeps the
  // header.
  grid.SetRows(1);
  // There are kUseByClassRows - 1 = 1500 slots, and slot d - 1 belongs to drug d, so drug 7 fills
  // slot 6. The slots of unnamed drugs stay empty and are removed after appending.
  std::vector<util::GridRowCells> rows(Form::kUseByClassRows - 1);
  const auto& drugs = app.drugs();
  for (std::int32_t d = 1; d < Form::kUseByClassRows; ++d) {
    const std::string name = DrugNameOf(app, d);
    if (name.empty()) continue;
    const storage::DrugRecord& drug = drugs[static_cast<std::size_t>(d)];
    rows[static_cast<std::size_t>(d - 1)] = {
        Plain(std::to_string(d)), Plain(name),
        Plain(drugs::UnitText(std::to_string(drug.unitCode()))),
        Plain(std::string(drugs::TherapeuticGroupName(drug.therapeuticGroup()))),
        Plain(std::to_string(totals[static_cast<std::size_t>(d)]))};
  }
  grid.AppendRows(std::move(rows));
  util::GridRemoveBlankRows(grid);
  // This is a text sort ("AZ") on the class name. Drugs of one class keep no particular number
  // order beyond what the sort leaves.
  util::GridSortByColumn(grid, Form::kClassCol, "AZ");
}

std::string UseByClassTitle(util::OleDate from, util::OleDate to) {
  return "اجمالي المنصرف في فترة من  " + util::FormatDayMonthYear(from) + "  " + "الي " +
         util::FormatDayMonthYear(to) + "  " + "مرتبة حسب الفارماكولوجي ";
}

void FillFutureDated(const core::App& app, util::OleDate now, util::Grid& grid) {
  // Only calendar days are compared. A document dated later today is not counted, while one dated
  // at 00:00 tomorrow is.
  const util::OleDate today = util::DateOnly(now);
  std::vector<util::GridRowCells> rows;
  const auto add = [&rows](std::size_t number, double date, std::string_view kind) {
    // The second cell is the whole-number form of the date. It is the hidden key that the
    // descending "321" sort uses to put the latest day first.
    rows.push_back({Plain(std::to_string(number)), Plain(std::to_string(util::SafeLong(date))),
                    Plain(util::DateToYmdText(date)), Plain(std::string(kind))});
  };
  const auto& receipts = app.receipts();
  for (std::size_t n = 1, last = LastReceipt(app); n <= last; ++n) {
    const double date = receipts[n].receiptDate();
    if (util::DateOnly(date) > today) add(n, date, Form::kIncoming);
  }
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = LastTicket(app); n <= last; ++n) {
    const double date = tickets[n].ticketDate();
    if (util::DateOnly(date) > today) add(n, date, Form::kOutgoing);
  }

  util::Grid::Batch batch(grid);
  SetUpFutureDated(grid);
  grid.SetRows(1);
  // Receipts are gathered before tickets, so after the reversal the tickets come first, the higher
  // numbers first.
  PlaceAsInsertedAtTop(grid, std::move(rows));
  util::GridSortByColumn(grid, Form::kFutureDatedKeyCol, "321");
}

void FillItemHistory(const core::App& app, std::int32_t drug, util::OleDate now, util::Grid& grid) {
  // The cut-off is today's day less 1095 days, and only dates strictly after it count. With now at
  // 45000.6, the cut-off is 43905: a receipt dated 43905.0 is left out and one dated 43905.1 is
  // kept.
  const double since = util::DateOnly(now) - Form::kItemHistoryDays;
  const util::Colour red = util::RedShade(Form::kIncomingShade);
  std::vector<util::GridRowCells> rows;
  const auto add = [&rows](std::size_t number, std::string_view kind, double date,
                           std::int32_t quantity, std::optional<util::Colour> colour) {
    rows.push_back({{std::to_string(number), colour},
                    {std::string(kind), colour},
                    {util::DateToYmdText(date), colour},
                    {std::to_string(quantity), colour},
                    {std::to_string(util::SafeLong(date)), colour},
                    {std::string(), colour}});
  };
  // A number outside the drug range skips both scans, so the grid is rebuilt with its headers and
  // no rows.
  if (core::IsDrugNumber(drug)) {
    const auto& receipts = app.receipts();
    for (std::size_t n = 1, last = LastReceipt(app); n <= last; ++n) {
      const storage::ReceiptRecord& r = receipts[n];
      const double date = r.receiptDate();
      // Written as a negation, this test also skips a date that is NaN, since any comparison with
      // NaN is false.
      if (!(date > since)) continue;
      // Every line is checked, so a drug on two lines of one receipt gives two rows.
      for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
        if (r.lineDrug(line) == drug) add(n, Form::kIncoming, date, r.lineQuantity(line), red);
      }
    }
    const auto& tickets = app.tickets();
    for (std::size_t n = 1, last = LastTicket(app); n <= last; ++n) {
      const storage::TicketRecord& t = tickets[n];
      const double date = t.ticketDate();
      if (!(date > since)) continue;
      for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
        if (t.drugIndex(line) == drug) add(n, Form::kOutgoing, date, t.quantity(line), {});
      }
    }
  }

  util::Grid::Batch batch(grid);
  SetUpItemHistory(grid);
  grid.SetRows(1);
  PlaceAsInsertedAtTop(grid, std::move(rows));
  util::GridSortByColumn(grid, Form::kItemHistoryKeyCol, "321");
}

FormReportIdaraStore::FormReportIdaraStore(core::App& app) : app_(app) {
  Xxx.SetCols(5);
  util::FlxSetColumnWdth(Xxx, kOpeningWidths);
  Xxx.SetHeight(kGridHeight);
}

void FormReportIdaraStore::UseByClass() {
  const util::OleDate from = core::AskDate(app_);
  // Any value below kNoDay means the dialog closed without a day. Returning here leaves the grid
  // and the title as they were.
  if (from < kNoDay) return;
  const util::OleDate to = core::AskDate(app_);
  if (to < kNoDay || to < from) return;
  util::BusyPointer busy(app_.platform());
  // This outer batch spans both the fill, which opens its own batch, and the padding with filler
  // rows.
  util::Grid::Batch batch(Xxx);
  title_ = UseByClassTitle(from, to);
  FillUseByClass(app_, from, to, Xxx);
  util::GridPadRows(Xxx);
}

void FormReportIdaraStore::FutureDated() {
  util::BusyPointer busy(app_.platform());
  title_ = std::string(kFutureDatedTitle);
  FillFutureDated(app_, app_.Now(), Xxx);
}

void FormReportIdaraStore::ItemHistory() {
  {
    // The emptied grid and the new title are shown before the search opens. A cancelled search
    // then leaves this empty report rather than the one shown before.
    util::Grid::Batch batch(Xxx);
    SetUpItemHistory(Xxx);
    Xxx.SetRows(1);
  }
  title_ = std::string(kItemHistoryTitle);
  // The search leaves the current drug alone when it closes without a
  // choice: that is no choice here, not the drug chosen last time.
  const std::int32_t before = app_.currentDrugNo;
  app_.currentDrugNo = 0;
  const std::int32_t drug = drugs::OpenDrugSearch(app_);
  if (drug == 0) {
    // Only a cancelled search restores the earlier drug. A chosen drug stays as the search left
    // app_.currentDrugNo.
    app_.currentDrugNo = before;
    return;
  }
  util::BusyPointer busy(app_.platform());
  FillItemHistory(app_, drug, app_.Now(), Xxx);
}

void FormReportIdaraStore::FilterKeep() {
  const std::string answer = core::AskInput(app_, std::string(kKeepTitle));
  util::GridFilterKeep(Xxx, answer);
}

void FormReportIdaraStore::FilterRemove() {
  const std::string answer = core::AskInput(app_, std::string(kRemoveTitle));
  util::GridFilterRemove(Xxx, answer);
}

void FormReportIdaraStore::SaveToCsv() {
  const std::string name = core::AskInput(app_, std::string(kFileNameTitle));
  // The name is cleaned before the test, so a name of blanks only counts as no name.
  if (storage::CleanText(name).empty()) {
    app_.interaction().ShowMessage(kNoFileName, util::MessageIcon::Warning);
    return;
  }
  // A failed check is reported through app_.Report and ends the export before anything is written.
  if (!app_.Report(util::CheckExportFileName(name))) return;
  util::Platform& platform = app_.platform();
  const std::filesystem::path folder = util::ExportFolder(platform);
  const std::filesystem::path file = folder / (name + ".csv");
  if (!app_.Report(util::GridSaveToCsv(platform, Xxx, file))) return;
  // With an empty folder, folder / "name.csv" is just the relative file name, so the file lands in
  // the current folder. The current folder is then opened below instead.
  if (!folder.empty()) {
    util::OpenFolderInExplorer(platform, folder.string());
    return;
  }
  // In network mode the file went to the current folder: that one opens.
  std::error_code ec;
  // The error_code overload does not throw. If the current folder cannot be read, nothing is
  // opened.
  const std::filesystem::path current = std::filesystem::current_path(ec);
  if (!ec) util::OpenFolderInExplorer(platform, current.string());
}

void FormReportIdaraStore::CopyColumnWidths() {
  util::GridCopyWidthsToClipboard(app_.platform(), app_.interaction(), Xxx);
}

void OpenVariousReports(core::App& app) {
  // The screen lives on the stack for as long as the modal run lasts.
  FormReportIdaraStore screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
