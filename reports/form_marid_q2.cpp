/*
 * Computes per-patient spending and per-drug withdrawals over a period from the ticket table, and
 * drives a two-grid screen over them. Each scan helper walks the ticket records once per call.
 * FillPatientStatistics fills the upper grid with each named patient who spent more than 0,
 * splitting the sum by the 1.07 factor. A click on an upper row fills the lower grid with that
 * patient's drugs through FillPatientWithdrawals and keeps its totals. A click on the print cell
 * then prints the statement that the row's classification selects. Run needs both dates set and in
 * order, and a date change empties only the upper grid.
 */
#include "reports/form_marid_q2.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "core/form_input_box.h"
#include "core/users.h"
#include "dispensing/patients.h"
#include "dispensing/ticket_money.h"
#include "reports/patient_statements.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_export.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"

namespace reports {
namespace {

// The outside price is the inside price times 1.07, and dividing by it recovers the inside part:
// 107 gives 100 inside and a difference of 7.
constexpr double kOutsideFactor = 1.07;
// Seven upper columns and eight lower ones. The layout functions take the column count from these
// sizes.
constexpr std::array<int, 7> kUpperWidths = {800, 3100, 1400, 1400, 1400, 1350, 1200};
constexpr std::array<int, 8> kLowerWidths = {1000, 3100, 1000, 1100, 1100, 1100, 1100, 1100};

// Ticket records 1..500000 of the table.
std::size_t LastTicketRecord(const core::App& app) {
  return std::min(app.tickets().capacity(), storage::kMaxTickets);
}

// Inclusive at both ends on the date part only, so a ticket at any hour of `to` counts.
bool InPeriod(const storage::TicketRecord& t, util::OleDate from, util::OleDate to) {
  const util::OleDate day = util::DateOnly(t.ticketDate());
  return day >= from && day <= to;
}

// The patient of a ticket: its patientIndex when that is a whole number
// 1..30000, else -1.
int PatientSlot(const storage::TicketRecord& t) {
  const double p = t.patientIndex();
  if (!(p >= 1 && p <= static_cast<double>(storage::kMaxPatients))) return -1;
  const auto n = static_cast<int>(p);
  // A fractional index such as 12.5 gives -1, and so does NaN, which fails the range test.
  return static_cast<double>(n) == p ? n : -1;
}

// Rounded to two places, then written through the float form of ShortFloatText.
std::string DoubleText(double v) { return ShortFloatText(storage::Round2(v)); }

}  // namespace

std::string ShortFloatText(float v) {
  // NaN, infinities and zeros of either sign print as "0".
  if (!std::isfinite(v) || v == 0) return "0";
  std::array<char, 64> text{};
  const auto [end, ec] =
      std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc{}) return "0";
  return std::string(text.data(), end);
}

std::vector<float> PatientMoneyInPeriod(const core::App& app, util::OleDate from,
                                        util::OleDate to) {
  // Indexed by patient number, with slot 0 unused. One pass over all ticket records fills every
  // patient's sum at once.
  std::vector<float> money(storage::kMaxPatients + 1, 0.0f);
  const auto& tickets = app.tickets();
  const auto& drugs = app.drugs();
  for (std::size_t n = 1, last = LastTicketRecord(app); n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    const int p = PatientSlot(t);
    // Tickets without a valid patient slot, or outside the period, add nothing.
    if (p < 0 || !InPeriod(t, from, to)) continue;
    money[static_cast<std::size_t>(p)] += dispensing::TicketPatientTotal(t, drugs);
  }
  return money;
}

float PatientMoneyInPeriod(const core::App& app, std::int32_t patient, util::OleDate from,
                           util::OleDate to) {
  float money = 0;
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = LastTicketRecord(app); n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    // The single-patient form compares patientIndex with the number directly instead of going
    // through PatientSlot.
    if (t.patientIndex() != patient || !InPeriod(t, from, to)) continue;
    money += dispensing::TicketPatientTotal(t, app.drugs());
  }
  return money;
}

std::vector<float> PatientDrugQuantities(const core::App& app, std::int32_t patient,
                                         util::OleDate from, util::OleDate to) {
  std::vector<float> quantities(storage::kMaxDrugs + 1, 0.0f);
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = LastTicketRecord(app); n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    if (t.patientIndex() != patient || !InPeriod(t, from, to)) continue;
    for (int k = 1; k <= storage::TicketRecord::kLines; ++k) {
      const std::int16_t drug = t.drugIndex(k);
      // Negative and above-range drug indexes are skipped. Index 0 sums into slot 0, which
      // FillPatientDrugs and FillPatientWithdrawals never read.
      if (drug < 0 || static_cast<std::size_t>(drug) > storage::kMaxDrugs) continue;
      quantities[static_cast<std::size_t>(drug)] += static_cast<float>(t.quantity(k));
    }
  }
  return quantities;
}

float PatientDrugQuantity(const core::App& app, std::int16_t drug, std::int32_t patient,
                          util::OleDate from, util::OleDate to) {
  float quantity = 0;
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = LastTicketRecord(app); n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    if (t.patientIndex() != patient || !InPeriod(t, from, to)) continue;
    for (int k = 1; k <= storage::TicketRecord::kLines; ++k) {
      // A drug on several lines of one ticket adds each of those lines.
      if (t.drugIndex(k) == drug) quantity += static_cast<float>(t.quantity(k));
    }
  }
  return quantity;
}

void SetPatientStatisticsLayout(util::Grid& grid) {
  grid.SetCols(static_cast<int>(kUpperWidths.size()));
  for (int col = 0; col < grid.Cols(); ++col) {
    grid.SetColWidth(col, kUpperWidths[static_cast<std::size_t>(col)]);
  }
  util::GridAlignTopCentre(grid);
}

void FillPatientStatistics(const core::App& app, util::OleDate from, util::OleDate to,
                           util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetPatientStatisticsLayout(grid);
  grid.SetRows(1);
  // One pass over the tickets yields every patient's money before the patient table is walked.
  const std::vector<float> money = PatientMoneyInPeriod(app, from, to);
  const auto& patients = app.patients();
  // Records past the table's capacity are not read, even though money has slots up to
  // kMaxPatients.
  const std::size_t last = std::min(patients.capacity(), storage::kMaxPatients);
  std::vector<std::string> row(7);
  // From the highest number down: the rows go in the order they are shown.
  for (std::size_t p = last; p >= 1; --p) {
    const float m = money[p];
    // Zero, negative and NaN sums get no row, and neither do records whose cleaned name is empty.
    if (!(m > 0)) continue;
    const storage::PatientRecord& record = patients[p];
    std::string name = storage::CleanText(record.name());
    if (name.empty()) continue;
    // Worked row: money of 214 gives 200 inside and a difference of 14.
    const double inside = static_cast<double>(m) / kOutsideFactor;
    row[0] = std::to_string(p);
    row[1] = std::move(name);
    row[2] = DoubleText(m);
    row[3] = DoubleText(inside);
    row[4] = DoubleText(static_cast<double>(m) - inside);
    row[5] = dispensing::ClassificationText(record.classification());
    // Column 6 carries the marker text that ClickUpper checks before printing.
    row[6] = std::string(FormMaridQ2::kPrintCell);
    grid.AppendRow(row);
  }
}

void SetPatientWithdrawalsLayout(util::Grid& grid) {
  grid.SetCols(static_cast<int>(kLowerWidths.size()));
  for (int col = 0; col < grid.Cols(); ++col) {
    grid.SetColWidth(col, kLowerWidths[static_cast<std::size_t>(col)]);
  }
  util::GridAlignTopCentre(grid);
}

WithdrawalTotals FillPatientWithdrawals(const core::App& app, std::int32_t patient,
                                        util::OleDate from, util::OleDate to, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetPatientWithdrawalsLayout(grid);
  grid.SetRows(1);
  const std::vector<float> quantities = PatientDrugQuantities(app, patient, from, to);
  const auto& drugs = app.drugs();
  const std::size_t last = std::min(drugs.capacity(), storage::kMaxDrugs);
  std::vector<std::string> row(8);
  for (std::size_t d = last; d >= 1; --d) {
    const float q = quantities[d];
    // Only positive quantities are listed here, unlike FillPatientDrugs, which keeps negative
    // ones.
    if (!(q > 0)) continue;
    std::string name = storage::CleanText(drugs[d].drugName());
    if (name.empty()) continue;
    const float price = drugs[d].tenderPrice();
    // Worked row: a quantity of 2 at price 50 gives an outside unit price of 53.5, value 100,
    // external 107 and a difference of 7.
    const double value = static_cast<double>(q) * static_cast<double>(price);
    row[0] = std::to_string(d);
    row[1] = std::move(name);
    row[2] = ShortFloatText(q);
    row[3] = ShortFloatText(price);
    row[4] = DoubleText(static_cast<double>(price) * kOutsideFactor);
    row[5] = DoubleText(value);
    row[6] = DoubleText(kOutsideFactor * value);
    // The difference comes from the rounded texts of columns 6 and 5, so it matches what the row
    // shows.
    row[7] = DoubleText(util::LeadingNumber(row[6]) - util::LeadingNumber(row[5]));
    grid.AppendRow(row);
  }
  WithdrawalTotals totals;
  // The totals are the column sums rounded again, and their difference is taken from the rounded
  // totals.
  totals.internal = storage::Round2(util::GridColumnSum(grid, 5));
  totals.external = storage::Round2(util::GridColumnSum(grid, 6));
  totals.difference =
      storage::Round2(static_cast<double>(totals.external) - static_cast<double>(totals.internal));
  return totals;
}

FormMaridQ2::FormMaridQ2(core::App& app) : app_(app), okCaption_(kRunCaption) {
  // Opens on the whole previous calendar month.
  const util::DayRange previous = util::PreviousMonth(app_.Now());
  from_ = previous.first;
  to_ = previous.last;
  EmptyUpper();
  EmptyLower();
}

std::string FormMaridQ2::LLLDate1() const {
  return from_ < 1 ? std::string() : util::FormatDayMonthYear(from_);
}

std::string FormMaridQ2::LLLDate2() const {
  return to_ < 1 ? std::string() : util::FormatDayMonthYear(to_);
}

// Leaves totals_ alone; only EmptyLower resets them.
void FormMaridQ2::EmptyUpper() {
  util::Grid::Batch batch(XXX);
  SetPatientStatisticsLayout(XXX);
  XXX.SetRows(1);
  XXX.SetRows(kShownRows);
}

void FormMaridQ2::EmptyLower() {
  util::Grid::Batch batch(XXX2);
  SetPatientWithdrawalsLayout(XXX2);
  XXX2.SetRows(1);
  XXX2.SetRows(kShownRows);
  totals_ = {};
}

void FormMaridQ2::ClickDate1() {
  // The dialog's result is stored as is, and Run refuses a date below 1. Only the upper grid is
  // emptied, so the lower grid keeps the last clicked patient's rows.
  from_ = core::AskDate(app_);
  EmptyUpper();
}

void FormMaridQ2::ClickDate2() {
  to_ = core::AskDate(app_);
  EmptyUpper();
}

void FormMaridQ2::Run() {
  // Both dates must be set and in order; otherwise nothing changes.
  if (from_ < 1 || to_ < 1 || to_ < from_) return;
  // The button is disabled and the wait caption shown for the length of the fill, then both are
  // restored.
  okEnabled_ = false;
  waitShown_ = true;
  okCaption_ = std::string(kWaitCaption);
  {
    util::Grid::Batch batch(XXX);
    FillPatientStatistics(app_, from_, to_, XXX);
    // Pads to 30 rows only when there are fewer, so a long list gets no blank tail.
    if (XXX.Rows() < kShownRows) XXX.SetRows(kShownRows);
  }
  waitShown_ = false;
  okCaption_ = std::string(kRunCaption);
  okEnabled_ = true;
}

void FormMaridQ2::ClickUpper(int row, int col) {
  if (row < 0 || row >= XXX.Rows()) return;
  // The caption row and the blank padding rows read as a patient below 1 and clear the lower grid.
  const std::int32_t patient = util::SafeLong(std::string_view(XXX.Text(row, 0)));
  if (patient < 1) {
    EmptyLower();
    return;
  }
  {
    util::Grid::Batch batch(XXX2);
    totals_ = FillPatientWithdrawals(app_, patient, from_, to_, XXX2);
    // The drug rows stand above the 29 empty rows of the emptied grid.
    XXX2.SetRows(XXX2.Rows() + kShownRows - 1);
  }
  // Printing follows only when the clicked cell holds the marker, which FillPatientStatistics
  // writes in column 6.
  if (XXX.Text(row, col) != kPrintCell) return;
  const std::string& classification = XXX.Text(row, 5);
  const bool general = classification == dispensing::kClassificationGeneral;
  const bool kidney = classification == dispensing::kClassificationKidney;
  // Any other classification prints nothing, and the lower grid stays filled.
  if (!general && !kidney) return;
  // The totals are captured as text before the preview opens.
  const StatementTotals shown{TotalInternal(), TotalExternal(), Difference()};
  util::PrintDevice& device = app_.printer();
  app_.interaction().RunPrintout(device, [&] {
    if (general) {
      PrintPatientStatement(app_, device, patient, XXX2, shown);
    } else {
      PrintKidneyStatement(app_, device, patient, XXX2, shown);
    }
  });
}

void FormMaridQ2::SortByName() { util::GridSortByColumn(XXX, 1, "AZ"); }

void FormMaridQ2::SaveToExcel() {
  const std::string name = core::AskInput(app_, std::string(kFileNamePrompt));
  // An empty answer or the text "Cancel" returns without saving.
  if (name.empty() || name == "Cancel") return;
  const storage::IoStatus saved = util::GridSaveToExcel(app_.platform(), XXX, name);
  // A failure shows the status message as a warning. A success shows nothing.
  if (!saved) app_.interaction().ShowMessage(saved.message(), util::MessageIcon::Warning);
}

std::string FormMaridQ2::TotalInternal() const { return ShortFloatText(totals_.internal); }
std::string FormMaridQ2::TotalExternal() const { return ShortFloatText(totals_.external); }
std::string FormMaridQ2::Difference() const { return ShortFloatText(totals_.difference); }

void OpenDetailedStatistics(core::App& app) {
  FormMaridQ2 screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
