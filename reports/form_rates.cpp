/*
 * Computes each drug's total dispensed over a day range and its average per 30.5 days.
 * FillConsumption sums ticket quantities into an array indexed by drug number, then writes one
 * grid row per drug, with row d belonging to drug d. FormRates holds the range and clears the grid
 * whenever a day changes, so the figures shown always match the range labels. Run checks the order
 * of the two days before filling the grid.
 */
#include "reports/form_rates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/users.h"
#include "reports/rates_print.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/desktop.h"
#include "util/grid_export.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

constexpr std::size_t kDrugSlots = storage::kMaxDrugs + 1;  // drug numbers 0..1500

}  // namespace

// Resets the grid to the captions and FormRates::kRows rows. Shrinking to one row first empties
// any earlier figures.
void ClearConsumptionGrid(util::Grid& grid) {
  util::Grid::Batch batch(grid);
  grid.SetCols(4);
  grid.SetRows(1);
  grid.SetRows(FormRates::kRows);
  util::GridSetHeaders(
      grid, {"", FormRates::kDrugHeader, FormRates::kConsumedHeader, FormRates::kAverageHeader});
  grid.SetColWidth(0, FormRates::kNumberWidth);
  grid.SetColWidth(1, FormRates::kDrugWidth);
  grid.SetColWidth(2, FormRates::kConsumedWidth);
  grid.SetColWidth(3, FormRates::kAverageWidth);
  util::GridCenterAllColumns(grid);
}

void FillConsumption(const core::App& app, util::OleDate from, util::OleDate to, util::Grid& grid) {
  const double first = util::DateOnly(from);
  const double last = util::DateOnly(to);
  // Both ends are included, so 1 to 31 January gives 31 days.
  const double days = last - first + 1;

  std::array<std::int64_t, kDrugSlots> consumed{};
  std::array<bool, kDrugSlots> counted{};
  const auto& tickets = app.tickets();
  const std::int32_t count = app.settings().ticketCount();
  // The scan stops at ticketCount or at the first number the table does not contain, whichever
  // comes first.
  for (std::int32_t n = 1; n <= count && tickets.Contains(static_cast<std::size_t>(n)); ++n) {
    const storage::TicketRecord& t = tickets[static_cast<std::size_t>(n)];
    const double day = std::floor(t.ticketDate());
    if (!(day >= first && day <= last)) continue;
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      // Drug numbers outside 1..1500 are skipped, so they never index past the arrays.
      if (drug <= 0 || static_cast<std::size_t>(drug) >= kDrugSlots) continue;
      consumed[static_cast<std::size_t>(drug)] += t.quantity(line);
      // This flag separates a drug whose lines sum to 0, shown as "0", from a drug with no lines,
      // whose cell stays empty.
      counted[static_cast<std::size_t>(drug)] = true;
    }
  }

  util::Grid::Batch batch(grid);
  ClearConsumptionGrid(grid);
  // The negated test also catches a NaN day count.
  if (!(days >= 1)) return;  // no day in the range: nothing to average over
  const auto& drugs = app.drugs();
  for (std::size_t d = 1; d < kDrugSlots && static_cast<int>(d) < grid.Rows(); ++d) {
    // Stops at the first drug number the table lacks; rows beyond it stay blank.
    if (!drugs.Contains(d)) break;
    std::string name = storage::CleanText(drugs[d].drugName());
    // Drugs with an empty name leave their row blank.
    if (name.empty()) continue;
    // Scaled to a 30.5-day month and rounded half-even. For example, 100 units over 50 days gives
    // 61, and 61 units over 61 days gives 30.5, which rounds to 30.
    const double average = storage::RoundHalfEven(static_cast<double>(consumed[d]) / days * 30.5);
    grid.SetRow(static_cast<int>(d),
                {std::to_string(d), std::move(name),
                 counted[d] ? std::to_string(consumed[d]) : std::string(), NumberText(average)});
  }
}

FormRates::FormRates(core::App& app) : app_(app) {
  to_ = util::DateOnly(app_.Now());
  from_ = to_ - kOpeningDays;
  ClearConsumptionGrid(xxx);
}

std::string FormRates::LLLD1() const { return util::FormatDayMonthYear(from_); }
std::string FormRates::LLLD2() const { return util::FormatDayMonthYear(to_); }

// Returns false when the dialog is cancelled. A chosen day clears the grid so that old figures
// never sit under the new range.
bool FormRates::ChooseDay(util::OleDate& day) {
  const util::OleDate chosen = core::AskDate(app_);
  if (chosen == 0) return false;
  day = util::DateOnly(chosen);
  ClearConsumptionGrid(xxx);
  return true;
}

void FormRates::ChooseFrom() { ChooseDay(from_); }
void FormRates::ChooseTo() { ChooseDay(to_); }

void FormRates::Run() {
  if (util::DateOnly(to_) < util::DateOnly(from_)) {
    app_.interaction().ShowMessage(kEndBeforeStart, util::MessageIcon::Warning);
    return;
  }
  {
    // The busy pointer's scope ends before the finished message appears.
    util::BusyPointer busy(app_.platform());
    FillConsumption(app_, from_, to_, xxx);
  }
  app_.interaction().ShowMessage(kFinished);
}

void FormRates::SaveCsv() {
  util::Platform& platform = app_.platform();
  // The grid is saved as shown, blank rows included, to a fixed desktop file name.
  const std::filesystem::path file = util::DesktopFolder(platform) / std::string(kFileName);
  if (!app_.Report(util::GridSaveToCsv(platform, xxx, file))) return;
  app_.interaction().ShowMessage(kSaved);
}

void OpenAverageUse(core::App& app) {
  FormRates screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
