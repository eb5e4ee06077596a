/*
 * Fills the two lists of a drug's month screen: receipt lines and ticket lines of one drug dated
 * within one month, each with its number, date, supplier or recipient name and quantity.
 * Form118Idara keeps the chosen month in monthDay_, also stores it in the app's chosenDay, and
 * computes the month's movement figures once for each month chosen. Choosing a drug by its row in
 * names_ looks the drug up by name, refills both grids and shows that drug's opening, received,
 * dispensed and closing figures. The constructor shows a month before any drug can be chosen,
 * because ChooseDrug reads both monthDay_ and movement_.
 */
#include "reports/form118_idara.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/users.h"
#include "drugs/drug_table.h"
#include "reports/recipient_name.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

// A day the day dialog gives back: below this nothing was chosen.
constexpr util::OleDate kNoDay = 1000;

// The receipt's supplier as the list names it, trimmed; empty for a number
// outside the list.
std::string SupplierName(const core::App& app, double supplier) {
  if (!std::isfinite(supplier)) return {};
  // A fractional number is rounded half to even, so 2.5 names supplier 2 and 3.5 names supplier 4.
  const double number = storage::RoundHalfEven(supplier);
  // The bound is the smaller of the table's capacity and the list's limit.
  const double last =
      static_cast<double>(std::min(app.suppliers().capacity(), storage::kMaxSuppliers));
  if (number < 1 || number > last) return {};
  return storage::CleanText(app.suppliers()[static_cast<std::size_t>(number)].name());
}

util::GridRowCells Row(std::size_t number, double date, std::string name, std::int32_t quantity) {
  return {{std::to_string(number), {}},
          {util::DateToYmdText(date), {}},
          {std::move(name), {}},
          {std::to_string(quantity), {}}};
}

// The rows as they stand once each was put in at row 1 in turn.
void PlaceAsInsertedAtTop(util::Grid& grid, std::vector<util::GridRowCells> rows) {
  util::Grid::Batch batch(grid);
  SetUpForm118Grid(grid);
  grid.SetRows(1);
  // Reversing and then appending gives the same order as inserting each row at row 1: rows
  // collected as A, B, C show as C, B, A.
  std::reverse(rows.begin(), rows.end());
  grid.AppendRows(std::move(rows));
}

}  // namespace

void SetUpForm118Grid(util::Grid& grid) {
  grid.SetCols(4);
  util::FlxSetColumnWdth(grid, Form118Idara::kGridWidths);
  util::GridCenterAllColumns(grid);
}

void FillForm118Lists(const core::App& app, std::int32_t drug, util::OleDate month,
                      util::Grid& receipts, util::Grid& dispensed) {
  const util::OleDate first = util::MonthFirstDay(month);
  const util::OleDate last = util::MonthLastDay(month);
  // Whole days are compared, so the month's first and last days are both included.
  const auto inMonth = [first, last](double date) {
    const util::OleDate day = util::DateOnly(date);
    return day >= first && day <= last;
  };

  std::vector<util::GridRowCells> received;
  std::vector<util::GridRowCells> handedOut;
  // For a number that is not a drug, both grids are still set up, just with no rows.
  if (core::IsDrugNumber(drug)) {
    const auto& receiptTable = app.receipts();
    for (std::size_t n = 1, end = std::min(receiptTable.capacity(), storage::kMaxReceipts);
         n <= end; ++n) {
      const storage::ReceiptRecord& r = receiptTable[n];
      if (!inMonth(r.receiptDate())) continue;
      for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
        // Lines with quantity 0 are skipped; a drug on several lines of one receipt gives several
        // rows.
        if (r.lineDrug(line) != drug || r.lineQuantity(line) == 0) continue;
        received.push_back(
            Row(n, r.receiptDate(), SupplierName(app, r.supplier()), r.lineQuantity(line)));
      }
    }
    const auto& tickets = app.tickets();
    for (std::size_t n = 1, end = std::min(tickets.capacity(), storage::kMaxTickets); n <= end;
         ++n) {
      const storage::TicketRecord& t = tickets[n];
      if (!inMonth(t.ticketDate())) continue;
      for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
        if (t.drugIndex(line) != drug || t.quantity(line) == 0) continue;
        handedOut.push_back(Row(n, t.ticketDate(),
                                RecipientName(app, RecipientNumber(t.patientIndex())),
                                t.quantity(line)));
      }
    }
  }
  PlaceAsInsertedAtTop(receipts, std::move(received));
  PlaceAsInsertedAtTop(dispensed, std::move(handedOut));
}

Form118Idara::Form118Idara(core::App& app) : app_(app), movement_(0, 0) {
  ShowMonth(util::AddMonths(app_.Now(), -1));
  SetUpForm118Grid(Xxx1);
  SetUpForm118Grid(Xxx2);
  const auto& drugs = app_.drugs();
  // names_ keeps only non-empty names, so a row index in ChooseDrug is not a drug number;
  // FindDrugByName maps it back.
  for (std::size_t d = 1; d <= std::min(drugs.capacity(), storage::kMaxDrugs); ++d) {
    std::string name = storage::CleanText(drugs[d].drugName());
    if (!name.empty()) names_.push_back(std::move(name));
  }
}

void Form118Idara::ShowMonth(util::OleDate day) {
  app_.chosenDay = day;
  monthDay_ = day;
  month_ = util::FormatYearMonth(day);
  // The figures run up to the month's last day, and ChooseDrug reuses them for every drug without
  // recomputing.
  movement_ = ComputeMonthMovement(app_, util::MonthLastDay(day));
}

void Form118Idara::ChooseMonth() {
  const util::OleDate day = core::AskDate(app_);
  // A cancelled dialog keeps the month and figures already shown.
  if (day < kNoDay) return;
  ShowMonth(day);
}

void Form118Idara::ChooseDrug(int row) {
  // A row outside names_ changes nothing, and the previous figures stay.
  if (row < 0 || row >= static_cast<int>(names_.size())) return;
  opening_.clear();
  received_.clear();
  dispensed_.clear();
  closing_.clear();
  const std::int32_t drug = drugs::FindDrugByName(app_, names_[static_cast<std::size_t>(row)]);
  util::Grid::Batch batch1(Xxx1);
  util::Grid::Batch batch2(Xxx2);
  // When no drug matches the name, the grids are cut to the caption row, then grown to
  // kEmptiedRows, and the four figures stay empty.
  if (drug == 0) {
    for (util::Grid* grid : {&Xxx1, &Xxx2}) {
      grid->SetRows(1);
      grid->SetRows(kEmptiedRows);
    }
    return;
  }
  util::BusyPointer busy(app_.platform());
  FillForm118Lists(app_, drug, monthDay_, Xxx1, Xxx2);
  // This pads each grid past its filled rows; with no rows found, Rows() is 1 and the grid ends at
  // kEmptiedRows, the same as the unmatched case.
  for (util::Grid* grid : {&Xxx1, &Xxx2}) grid->SetRows(grid->Rows() + kEmptiedRows - 1);
  // movement_ is indexed by drug number.
  const DrugMonthFigures& figures = movement_[drug];
  opening_ = std::to_string(figures.opening);
  received_ = std::to_string(figures.received);
  dispensed_ = std::to_string(figures.dispensed);
  closing_ = std::to_string(figures.closing);
}

void OpenForm118(core::App& app) {
  Form118Idara screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
