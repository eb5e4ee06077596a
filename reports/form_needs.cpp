/*
 * Builds the three drug-attention lists of FormNeeds, FormRawakid and FormExpire. Each screen's
 * constructor lays out its grid through the matching Clear function, and its command calls the
 * matching Fill function. That function clears the grid again, walks drug numbers from LastDrug
 * down to 1, collects the qualifying rows in a vector and appends them in one call. Only the
 * stagnant list reads the tickets, and it counts every line before any row is built. The store
 * shortages take their store number from app_.chosenItemNo after the supplier dialog.
 */
#include "reports/form_needs.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/users.h"
#include "receipts/form_mrd.h"
#include "reports/rates_print.h"
#include "reports/ticket_lines.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

constexpr std::size_t kDrugSlots = storage::kMaxDrugs + 1;  // drug numbers 0..1500

// The last drug number the table holds, within 1..1500.
std::size_t LastDrug(const core::App& app) {
  // Capped at 1500 so that a larger table never indexes past the dispensed counts; a capacity of 0
  // makes every descending loop below run no times.
  return std::min(app.drugs().capacity(), kDrugSlots - 1);
}

// Each text becomes one cell whose second part is left default-constructed; the texts are moved,
// not copied.
util::GridRowCells RowOf(std::vector<std::string> texts) {
  util::GridRowCells row;
  row.reserve(texts.size());
  for (std::string& text : texts) row.push_back({std::move(text), {}});
  return row;
}

}  // namespace

// ---- shortages ----

void ClearShortageGrid(util::Grid& grid) {
  util::Grid::Batch batch(grid);
  grid.SetCols(4);
  // One row is left: the header row that GridSetHeaders fills.
  grid.SetRows(1);
  util::GridSetHeaders(grid, {FormNeeds::kNumberHeader, FormNeeds::kDrugHeader,
                              FormNeeds::kRequiredHeader, FormNeeds::kBalanceHeader});
  grid.SetColWidth(0, FormNeeds::kNumberWidth);
  grid.SetColWidth(1, FormNeeds::kDrugWidth);
  grid.SetColWidth(2, FormNeeds::kRequiredWidth);
  grid.SetColWidth(3, FormNeeds::kBalanceWidth);
  util::GridCenterAllColumns(grid);
}

// Calls ClearShortageGrid inside its own batch, so the header row is rewritten before any row is
// appended.
void FillShortages(const core::App& app, std::optional<std::int32_t> store, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  ClearShortageGrid(grid);
  const auto& drugs = app.drugs();
  std::vector<util::GridRowCells> rows;
  for (std::size_t d = LastDrug(app); d >= 1; --d) {
    const storage::DrugRecord& drug = drugs[d];
    if (!(drug.balance() < drug.minimumStock())) continue;
    if (store && drug.supplyStore() != *store) continue;
    // Worked in 64 bits; maximum 500 and balance 20 give 480, and a maximum below the balance
    // gives a negative figure.
    const std::int64_t required =
        static_cast<std::int64_t>(drug.maximumStock()) - static_cast<std::int64_t>(drug.balance());
    rows.push_back(RowOf({std::to_string(d), storage::CleanText(drug.drugName()),
                          std::to_string(required), std::to_string(drug.balance())}));
  }
  // Rows go in as built, so the grid lists drug numbers from highest to lowest.
  grid.AppendRows(std::move(rows));
}

FormNeeds::FormNeeds(core::App& app) : app_(app) { ClearShortageGrid(xxx); }

void FormNeeds::AllShortages() { FillShortages(app_, std::nullopt, xxx); }

void FormNeeds::StoreShortages() {
  receipts::FormMrd dialog(app_);
  app_.interaction().RunModal(dialog);
  // Only the send button closes the dialog with a supplier; closed any
  // other way, the number left from an earlier dialog means nothing here.
  if (!dialog.closed()) return;
  // The store number is read from app_.chosenItemNo once the dialog has closed with a supplier.
  FillShortages(app_, app_.chosenItemNo, xxx);
}

// ---- stagnant stock ----

void ClearStagnantGrid(util::Grid& grid) {
  util::Grid::Batch batch(grid);
  grid.SetCols(5);
  grid.SetRows(1);
  util::GridSetHeaders(grid, {"", FormRawakid::kDrugHeader, FormRawakid::kRateHeader,
                              FormRawakid::kCoverHeader, FormRawakid::kBalanceHeader});
  grid.SetColWidth(0, FormRawakid::kNumberWidth);
  grid.SetColWidth(1, FormRawakid::kDrugWidth);
  grid.SetColWidth(2, FormRawakid::kRateWidth);
  grid.SetColWidth(3, FormRawakid::kCoverWidth);
  grid.SetColWidth(4, FormRawakid::kBalanceWidth);
  util::GridCenterAllColumns(grid);
}

void FillStagnant(const core::App& app, util::Grid& grid) {
  const auto& tickets = app.tickets();
  // With no ticket 1 the start date is 0, so days then counts from that date's serial.
  const double firstDate = tickets.Contains(1) ? tickets[1].ticketDate() : 0;
  std::int64_t days = static_cast<std::int64_t>(util::DateSerialNumber(app.Now())) -
                      util::DateSerialNumber(firstDate);
  // Keeps the rate's divisor at least 1, also when ticket 1 is dated today or later.
  if (days < 1) days = 1;

  std::vector<std::int64_t> dispensed(kDrugSlots, 0);
  // Every line of every ticket is counted, whatever the ticket's date, so the rate covers the
  // whole span since ticket 1.
  ForEachTicketLine(app, [&](const TicketLine& at) {
    // A negative drug number turns into a huge size_t and is dropped as well.
    if (static_cast<std::size_t>(at.drug) < kDrugSlots) {
      dispensed[static_cast<std::size_t>(at.drug)] += at.quantity;
    }
  });

  util::Grid::Batch batch(grid);
  ClearStagnantGrid(grid);
  const auto& drugs = app.drugs();
  std::vector<util::GridRowCells> rows;
  for (std::size_t d = LastDrug(app); d >= 1; --d) {
    // The rate is kept in a 4-byte float: the cover of a drug never
    // dispensed is its balance over the float nearest 0.001.
    float rate =
        static_cast<float>(30.5 * static_cast<double>(dispensed[d]) / static_cast<double>(days));
    if (rate == 0) rate = 0.001f;
    const std::int32_t balance = drugs[d].balance();
    // Example: 600 dispensed over 365 days gives a rate of about 50.137 and a balance of 1000 a
    // cover of 19.9, so the row shows rate 50 and cover 19.9.
    const double cover = storage::RoundHalfEven(balance / static_cast<double>(rate), 1);
    // A cover of exactly 12.0 is not listed.
    if (!(cover > FormRawakid::kStagnantMonths)) continue;
    rows.push_back(RowOf({std::to_string(d), storage::CleanText(drugs[d].drugName()),
                          NumberText(storage::RoundHalfEven(rate)), NumberText(cover),
                          std::to_string(balance)}));
  }
  grid.AppendRows(std::move(rows));
}

FormRawakid::FormRawakid(core::App& app) : app_(app) { ClearStagnantGrid(xxx); }

void FormRawakid::Start() {
  // The busy pointer lasts for the ticket scan and the grid rebuild.
  util::BusyPointer busy(app_.platform());
  FillStagnant(app_, xxx);
}

// ---- expiry ----

void ClearExpiryGrid(util::Grid& grid) {
  util::Grid::Batch batch(grid);
  grid.SetCols(5);
  grid.SetRows(1);
  util::GridSetHeaders(grid, {FormExpire::kNumberHeader, FormExpire::kDrugHeader,
                              FormExpire::kBalanceHeader, FormExpire::kExpiryHeader, ""});
  grid.SetColWidth(0, FormExpire::kNumberWidth);
  grid.SetColWidth(1, FormExpire::kDrugWidth);
  grid.SetColWidth(2, FormExpire::kBalanceWidth);
  grid.SetColWidth(3, FormExpire::kExpiryWidth);
  // Column 4 is kept at width 0; it holds the day serial that FillExpiry sorts on.
  grid.SetColWidth(4, 0);
  // Only the four visible columns are centred.
  for (int col = 0; col <= 3; ++col) grid.SetColAlignment(col, util::Grid::kAlignCentre);
}

void FillExpiry(const core::App& app, util::OleDate before, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  ClearExpiryGrid(grid);
  const auto& drugs = app.drugs();
  std::vector<util::GridRowCells> rows;
  for (std::size_t d = LastDrug(app); d >= 1; --d) {
    const storage::DrugRecord& drug = drugs[d];
    const double expiry = drug.expiryDate();
    // A drug without an expiry date (0, or no real date) has nothing to expire.
    if (!(drug.balance() > 0) || !(expiry < before) || !(expiry >= FormExpire::kNoDate)) continue;
    rows.push_back(RowOf({std::to_string(d), storage::CleanText(drug.drugName()),
                          std::to_string(drug.balance()), util::FormatMonthYear(expiry),
                          std::to_string(util::DateSerialNumber(expiry))}));
  }
  grid.AppendRows(std::move(rows));
  grid.SetCurrentCol(4);
  grid.Sort(util::Grid::kSortNumericAscending);
}

FormExpire::FormExpire(core::App& app) : app_(app) { ClearExpiryGrid(xxx); }

void FormExpire::ChooseDate() {
  const util::OleDate chosen = core::AskDate(app_);
  // A date below kNoDate leaves both the caption and the grid as they were.
  if (chosen < kNoDate) return;
  command2_ = util::FormatMonthYear(chosen);
  FillExpiry(app_, chosen, xxx);
}

// Each screen is a local object that lives only for its modal run.
void OpenShortageReport(core::App& app) {
  FormNeeds screen(app);
  app.interaction().RunModal(screen);
}

void OpenStagnantReport(core::App& app) {
  FormRawakid screen(app);
  app.interaction().RunModal(screen);
}

void OpenExpiryDates(core::App& app) {
  FormExpire screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
