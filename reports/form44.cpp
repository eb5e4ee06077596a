/*
 * Builds the health form 44 register into a grid and runs the screen that shows and prints it.
 * FillForm44 lays out the captions, totals every ticket line of the month by drug and day in one
 * pass over the ticket records, then appends one row per drug whose month total is positive. The
 * Form44 screen keeps only the chosen month. Show and both print commands rebuild the grid XXX
 * from that month, and the print commands rebuild it first, so a printout follows the month on
 * Label1 even when the grid still shows an older one.
 */
#include "reports/form44.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "core/users.h"
#include "reports/month_movement.h"
#include "reports/recipient_name.h"
#include "storage/data_files.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

// Day columns 1..31. A shorter month still gets all of them, and its missing days show "-".
constexpr int kDays = 31;

// Column 32 gets an empty caption but no width or alignment here.
void SetForm44Headers(util::Grid& grid) {
  grid.SetCols(kForm44Cols);
  grid.SetColWidth(0, Form44::kNameWidth);
  grid.SetColAlignment(0, util::Grid::kAlignCentre);
  grid.SetText(0, 0, "");
  for (int day = 1; day <= kDays; ++day) {
    grid.SetColWidth(day, Form44::kDayWidth);
    grid.SetColAlignment(day, util::Grid::kAlignCentre);
    grid.SetText(0, day, std::to_string(day));
  }
  grid.SetText(0, kForm44NumberCol, "");
}

}  // namespace

void FillForm44(const core::App& app, util::OleDate month, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetForm44Headers(grid);
  grid.SetRows(1);

  // start is the month's first day at midnight. lastDay is 28..31, for example 30 for April.
  const util::OleDate start = util::MonthFirstDay(util::DateOnly(month));
  const int lastDay = util::ToCivil(util::MonthLastDay(start)).day;
  // The day totals of each drug: one pass over every ticket record.
  using DayTotals = std::array<std::int64_t, kDays + 1>;
  // One 32-slot array per drug index 0..kLastDrug. Slot 0 and drug 0 stay unused, so drug and day
  // index the arrays directly.
  std::vector<DayTotals> totals(MonthMovement::kLastDrug + 1);
  const auto& tickets = app.tickets();
  const std::size_t last = std::min(tickets.capacity(), storage::kMaxTickets);
  for (std::size_t n = 1; n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    // A ticket dated the 5th at any hour gives 5 - 1 + 1 = 5, its grid column.
    const double day = util::DateOnly(t.ticketDate()) - start + 1;
    if (!(day >= 1 && day <= lastDay)) continue;  // an unreadable date too
    const auto column = static_cast<std::size_t>(day);
    for (int k = 1; k <= storage::TicketRecord::kLines; ++k) {
      const std::int16_t drug = t.drugIndex(k);
      if (drug <= 0 || drug > MonthMovement::kLastDrug) continue;
      totals[static_cast<std::size_t>(drug)][column] += t.quantity(k);
    }
  }

  std::vector<util::GridRowCells> rows;
  for (int d = 1; d <= MonthMovement::kLastDrug; ++d) {
    const DayTotals& days = totals[static_cast<std::size_t>(d)];
    std::int64_t sum = 0;
    for (int day = 1; day <= kDays; ++day) sum += days[static_cast<std::size_t>(day)];
    // A drug whose month nets to 0 or less gets no row, even with non-zero days, for example +5 on
    // the 3rd and -5 on the 9th.
    if (sum <= 0) continue;
    util::GridRowCells cells(kForm44Cols);
    cells[0].text = DrugNameOf(app, d);
    for (int day = 1; day <= kDays; ++day) {
      const std::int64_t q = days[static_cast<std::size_t>(day)];
      cells[static_cast<std::size_t>(day)].text = q == 0 ? "-" : std::to_string(q);
    }
    cells[kForm44NumberCol].text = std::to_string(d);
    rows.push_back(std::move(cells));
  }
  grid.AppendRows(std::move(rows));
}

Form44::Form44(core::App& app) : app_(app) {
  SetForm44Headers(XXX);
  XXX.SetHeight(kGridHeight);
  month_ = util::DateOnly(app_.Now());
}

std::string Form44::Label1() const { return util::FormatMonthYear(month_); }

void Form44::ChooseMonth() {
  const util::OleDate day = core::AskDate(app_);
  // A result of 0 keeps the previous month.
  if (day != 0) month_ = util::DateOnly(day);
}

void Form44::Show() {
  util::BusyPointer busy(app_.platform());
  FillForm44(app_, month_, XXX);
}

void Form44::PrintPortrait() {
  // Rebuilding first makes the printout follow month_ even after ChooseMonth, which does not
  // refill the grid.
  Show();
  util::PrintDevice& device = app_.printer();
  app_.interaction().RunPrintout(device, [&] { PrintForm44Portrait(device, XXX); });
}

void Form44::PrintLandscape() {
  Show();
  util::PrintDevice& device = app_.printer();
  app_.interaction().RunPrintout(device, [&] { PrintForm44Landscape(device, XXX); });
}

void OpenForm44(core::App& app) {
  Form44 screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
