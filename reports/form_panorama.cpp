/*
 * Builds the two grids of the drug panorama and runs its screen. FillPanorama scans every ticket
 * or receipt record from the highest number down and gathers one row per matching line of the
 * chosen drug, then appends them in a single batch. FillPanoramaLines rebuilds the lower grid from
 * one record, with row k for line k. FormPanorama keeps the drug, the day range and the listing
 * mode. A listing must run before SelectCell does anything, because mode_ starts at None and only
 * List sets it.
 */
#include "reports/form_panorama.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/users.h"
#include "drugs/form_ds.h"
#include "reports/recipient_name.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

// Resets the upper grid to four columns; only the third caption changes between the dispensing and
// receipt listings.
void SetUpperHeaders(util::Grid& grid, std::string_view quantityHeader) {
  grid.SetCols(4);
  util::FlxSetColumnWdth(grid, FormPanorama::kColumnWidths);
  util::GridCenterAllColumns(grid);
  util::GridSetHeaders(grid, {FormPanorama::kTicketHeader, FormPanorama::kDateHeader,
                              quantityHeader, ""});
}

// Resets the lower grid to two columns: drug name and quantity.
void SetLowerHeaders(util::Grid& grid) {
  grid.SetCols(2);
  util::FlxSetColumnWdth(grid, FormPanorama::kLineWidths);
  util::GridCenterAllColumns(grid);
  util::GridSetHeaders(grid, {FormPanorama::kItemHeader, FormPanorama::kQuantityHeader});
}

std::string SupplierName(const core::App& app, double supplier) {
  if (!std::isfinite(supplier)) return {};
  const double number = storage::RoundHalfEven(supplier);
  if (number < 1 || number > static_cast<double>(app.suppliers().capacity())) return {};
  return storage::CleanText(app.suppliers()[static_cast<std::size_t>(number)].name());
}

// The highest ticket number to read: the table's capacity, but never above kMaxTickets.
std::size_t LastTicketRecord(const core::App& app) {
  return std::min(app.tickets().capacity(), storage::kMaxTickets);
}

// The same bound for receipts, capped at kMaxReceipts.
std::size_t LastReceiptRecord(const core::App& app) {
  return std::min(app.receipts().capacity(), storage::kMaxReceipts);
}

}  // namespace

void FillPanorama(const core::App& app, std::int32_t drug, util::OleDate from, util::OleDate to,
                  PanoramaListing listing, util::Grid& grid) {
  // The batch spans the caption reset and the appended rows.
  util::Grid::Batch batch(grid);
  const bool dispensed = listing == PanoramaListing::Dispensed;
  SetUpperHeaders(grid, dispensed ? FormPanorama::kDispensedHeader : FormPanorama::kReceivedHeader);
  grid.SetRows(1);
  // With no drug chosen, only the caption row is left.
  if (drug <= 0) return;
  const util::OleDate first = util::DateOnly(from);
  const util::OleDate last = util::DateOnly(to);
  std::vector<util::GridRowCells> rows;
  // The records and their lines are walked downward, so the rows come in
  // the order they are shown: the newest document and its later line first.
  if (dispensed) {
    const auto& drugs = app.drugs();
    // A drug number that names no drug record gives a limit of 0, so any line with a positive
    // quantity is highlighted.
    const std::int32_t limit =
        core::IsDrugNumber(drug) && drugs.Contains(static_cast<std::size_t>(drug))
            ? PanoramaLimit(drugs[static_cast<std::size_t>(drug)].normalOut())
            : PanoramaLimit(0);
    const auto& tickets = app.tickets();
    // When the bound is 0, the n >= 1 test fails at once, so the unsigned counter never wraps.
    for (std::size_t n = LastTicketRecord(app); n >= 1; --n) {
      const storage::TicketRecord& t = tickets[n];
      const util::OleDate day = util::DateOnly(t.ticketDate());
      // Both ends were reduced to whole days, so a ticket stamped late in the evening of the last
      // day still counts.
      if (!(day >= first && day <= last)) continue;  // an unreadable date too
      // Every line is checked, so one ticket with the drug on two lines gives two rows.
      for (int line = storage::TicketRecord::kLines; line >= 1; --line) {
        if (t.drugIndex(line) != drug) continue;
        const std::int32_t quantity = t.quantity(line);
        std::optional<util::Colour> colour;
        if (quantity > limit) colour = kPanoramaHighlight;
        rows.push_back({{std::to_string(n), colour},
                        {util::DateToYmdText(day), colour},
                        {std::to_string(quantity), colour},
                        {RecipientName(app, RecipientNumber(t.patientIndex())), colour}});
      }
    }
  } else {
    // Receipt rows get no colour; the limit applies only to dispensing.
    const auto& receipts = app.receipts();
    for (std::size_t n = LastReceiptRecord(app); n >= 1; --n) {
      const storage::ReceiptRecord& r = receipts[n];
      const util::OleDate day = util::DateOnly(r.receiptDate());
      if (!(day >= first && day <= last)) continue;  // an unreadable date too
      for (int line = storage::ReceiptRecord::kLines; line >= 1; --line) {
        if (r.lineDrug(line) != drug) continue;
        rows.push_back({{std::to_string(n), {}},
                        {util::DateToYmdText(day), {}},
                        {std::to_string(r.lineQuantity(line)), {}},
                        {SupplierName(app, r.supplier()), {}}});
      }
    }
  }
  // All rows are appended at once, after the caption row kept by SetRows(1).
  grid.AppendRows(std::move(rows));
}

void FillPanoramaLines(const core::App& app, PanoramaListing listing, std::int64_t number,
                       util::Grid& grid) {
  // Rebuilds the lower grid from one ticket or receipt; a number outside the table leaves its rows
  // empty.
  util::Grid::Batch batch(grid);
  SetLowerHeaders(grid);
  grid.SetRows(1);
  // Shrinking to the caption row before growing back to 31 empties the rows left by the previously
  // shown record.
  grid.SetRows(FormPanorama::kLineRows);
  // Numbers below 1 come from a caption row or unreadable text.
  if (number < 1) return;
  const auto n = static_cast<std::size_t>(number);
  if (listing == PanoramaListing::Dispensed) {
    if (n > LastTicketRecord(app)) return;
    const storage::TicketRecord& t = app.tickets()[n];
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      if (drug < 1) continue;
      // Grid row index equals the line number, so the grid keeps a line's position even when
      // earlier lines are unused.
      grid.SetRow(line, {DrugNameOf(app, drug), std::to_string(t.quantity(line))});
    }
  } else {
    if (n > LastReceiptRecord(app)) return;
    const storage::ReceiptRecord& r = app.receipts()[n];
    for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
      const std::int32_t drug = r.lineDrug(line);
      if (drug < 1) continue;
      grid.SetRow(line, {DrugNameOf(app, drug), std::to_string(r.lineQuantity(line))});
    }
  }
}

FormPanorama::FormPanorama(core::App& app) : app_(app) {
  SetUpperHeaders(Xxx, kDispensedHeader);
  Xxx.SetHeight(kGridHeight);
  SetLowerHeaders(xxx2);
  // The range starts kDaysBack whole days before today and ends today.
  const util::OleDate today = util::DateOnly(app_.Now());
  from_ = today - kDaysBack;
  to_ = today;
  // The screen opens on whatever drug the application has current.
  drug_ = app_.currentDrugNo;
  drugName_ = DrugNameOf(app_, drug_);
}

std::string FormPanorama::LLLdate1() const { return util::DateToYmdText(from_); }
std::string FormPanorama::LLLDate2() const { return util::DateToYmdText(to_); }

// Only the drug and its label change; the grids keep the previous listing until List runs again.
void FormPanorama::ChooseDrug() {
  drug_ = drugs::OpenDrugSearch(app_);
  drugName_ = DrugNameOf(app_, drug_);
}

void FormPanorama::ChooseFrom() {
  const util::OleDate day = core::AskDate(app_);
  // AskDate gives 0 when the dialog is cancelled, so the stored day is kept; a chosen day loses
  // its time part.
  if (day != 0) from_ = util::DateOnly(day);
}

void FormPanorama::ChooseTo() {
  const util::OleDate day = core::AskDate(app_);
  if (day != 0) to_ = util::DateOnly(day);
}

void FormPanorama::ListDispensed() { List(PanoramaListing::Dispensed); }
void FormPanorama::ListReceived() { List(PanoramaListing::Received); }

// Runs a dispensing or receipt listing into the upper grid; without a chosen drug it only shows a
// message.
void FormPanorama::List(PanoramaListing listing) {
  if (drug_ <= 0) {
    app_.interaction().ShowMessage(kChooseDrugFirst);
    return;
  }
  // The busy pointer shows over the ticket table's pass only.
  std::optional<util::BusyPointer> busy;
  // The pointer is released when busy goes out of scope at the end of List.
  if (listing == PanoramaListing::Dispensed) busy.emplace(app_.platform());
  util::Grid::Batch batch(Xxx);
  FillPanorama(app_, drug_, from_, to_, listing, Xxx);
  // Set after the fill, so SelectCell reads the row's document number from the matching table.
  mode_ = listing == PanoramaListing::Dispensed ? Mode::Tickets : Mode::Receipts;
  // Filler rows come only here on the screen; FillPanorama itself adds none.
  util::GridPadRows(Xxx);
}

void FormPanorama::SelectCell(int row, int col) {
  (void)col;
  if (mode_ == Mode::None) return;
  // A row below 1 reads the caption cell but still gives number 0, so the lower grid is emptied.
  const std::string& text = Xxx.Text(row < 1 ? 0 : row, 0);
  const std::int64_t number = row < 1 ? 0 : util::SafeLong(std::string_view(text));
  FillPanoramaLines(app_,
                    mode_ == Mode::Tickets ? PanoramaListing::Dispensed : PanoramaListing::Received,
                    number, xxx2);
}

void OpenDrugPanorama(core::App& app) {
  FormPanorama screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
