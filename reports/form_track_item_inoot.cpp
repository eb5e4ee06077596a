/*
 * Builds the tracking grid for one drug on one day and drives the modal view that shows it.
 * FillItemTrack rebuilds the grid from the ticket table and places the matching lines newest
 * first. The constructor only lays out the grid and keeps the header texts. Activate fills the
 * grid for App's currentDrugNo and chosenDay, then pads it.
 */
#include "reports/form_track_item_inoot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "reports/recipient_name.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

void SetTrackHeaders(util::Grid& grid) {
  grid.SetCols(3);
  util::FlxSetColumnWdth(grid, FormTrackItemInoot::kColumnWidths);
  util::GridCenterAllColumns(grid);
  util::GridSetHeaders(grid,
                       {FormTrackItemInoot::kTicketHeader, FormTrackItemInoot::kQuantityHeader,
                        FormTrackItemInoot::kRecipientHeader});
}

}  // namespace

void FillItemTrack(const core::App& app, std::int32_t drug, util::OleDate day, util::OleDate from,
                   util::OleDate to, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetTrackHeaders(grid);
  grid.SetRows(1);
  // A drug number of 0 or below leaves only the caption row.
  if (drug <= 0) return;
  const double wanted = util::DateOnly(day);
  // The rows in ticket and line order; the newest ticket (and its later
  // line) goes to the top when they are placed.
  std::vector<util::GridRowCells> rows;
  // A day outside from..to adds no rows. The daily report passes the chosen day as both bounds, so
  // only that day passes.
  if (wanted >= from && wanted <= to) {
    const auto& tickets = app.tickets();
    // The scan stops at the table's capacity or at kMaxTickets, whichever is smaller, not at the
    // settings' ticket count.
    const std::size_t last = std::min(tickets.capacity(), storage::kMaxTickets);
    for (std::size_t n = 1; n <= last; ++n) {
      const storage::TicketRecord& t = tickets[n];
      if (t.drugIndex(1) <= 0 || std::trunc(t.ticketDate()) != wanted) continue;
      for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
        if (t.drugIndex(line) != drug) continue;
        rows.push_back({{std::to_string(n), {}},
                        {std::to_string(t.quantity(line)), {}},
                        {RecipientName(app, RecipientNumber(t.patientIndex())), {}}});
      }
    }
  }
  std::reverse(rows.begin(), rows.end());
  grid.AppendRows(std::move(rows));
}

FormTrackItemInoot::FormTrackItemInoot(core::App& app, util::OleDate from, util::OleDate to)
    : app_(app), from_(from), to_(to) {
  SetTrackHeaders(Xxx2);
  Xxx2.SetHeight(kGridHeight);
  drugName_ = DrugNameOf(app_, app_.currentDrugNo);
  date1_ = util::DateToYmdText(from_);
  date2_ = util::DateToYmdText(to_);
}

void FormTrackItemInoot::Activate() {
  if (app_.currentDrugNo <= 0) return;
  util::BusyPointer busy(app_.platform());
  util::Grid::Batch batch(Xxx2);
  FillItemTrack(app_, app_.currentDrugNo, app_.chosenDay, from_, to_, Xxx2);
  util::GridPadRows(Xxx2);
}

}  // namespace reports
