/*
 * Shows one drug's movement over the 24 months before the current one. DrugHistory builds the
 * month ends and lets CumulativeByMonth place each ticket and receipt line of the drug into the
 * stretch between two ends. It turns those stretches into running totals and derives each month's
 * opening, received, dispensed and closing figures from the drug's opening balance.
 * FillDrugHistory writes the figures newest month first, with the drug's current expiry on each
 * row. FormOneDrugHistory empties its grid, asks for a drug through the drug search and fills the
 * grid as of app_.Now().
 */
#include "reports/form_one_drug_history.h"

#include <cstddef>
#include <cstdio>

#include "drugs/form_ds.h"
#include "reports/recipient_name.h"
#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace reports {
namespace {

void SetHistoryHeaders(util::Grid& grid) {
  grid.SetCols(6);
  util::FlxSetColumnWdth(grid, FormOneDrugHistory::kColumnWidths);
  util::GridAlignTopCentre(grid);
  util::GridSetHeaders(grid, {FormOneDrugHistory::kMonthHeader, FormOneDrugHistory::kOpeningHeader,
                              FormOneDrugHistory::kReceivedHeader,
                              FormOneDrugHistory::kDispensedHeader,
                              FormOneDrugHistory::kClosingHeader, FormOneDrugHistory::kExpiryHeader});
}

// The 24 month ends and the day before the oldest month, newest first:
// ends[i] is the last day of month i (1..24), ends[25] the last day before
// month 24. ends[0] is not used.
using MonthEnds = std::array<util::OleDate, kHistoryMonths + 2>;

// The quantities dated on or before ends[j], for j = 1..25, from what fell
// into each stretch: bucket[j] holds the days after ends[j + 1] up to ends[j]
// (bucket[25] everything up to ends[25]).
class CumulativeByMonth {
 public:
  // Keeps ends by reference, so the array must outlive the object, as DrugHistory's local array
  // does.
  explicit CumulativeByMonth(const MonthEnds& ends) : ends_(ends) {}

  // Example: a day inside month 3 passes ends[2] and ends[3] but not ends[4], so j ends at 3; a
  // day on or before ends[25] reaches j = 25. A day after ends[1] would also land in bucket 1,
  // which is why callers skip such days.
  void Add(util::OleDate day, std::int64_t quantity) {
    // The stretch of the day: the last month end on or after it.
    int j = 1;
    while (j < kHistoryMonths + 1 && ends_[static_cast<std::size_t>(j + 1)] >= day) ++j;
    bucket_[static_cast<std::size_t>(j)] += quantity;
  }

  // The sums up to ends[j], j = 1..25.
  std::array<std::int64_t, kHistoryMonths + 2> UpTo() const {
    std::array<std::int64_t, kHistoryMonths + 2> sums{};
    // The sum runs from the oldest stretch to the newest, so sums[j] is buckets j..25; sums[0]
    // stays 0.
    std::int64_t running = 0;
    for (int j = kHistoryMonths + 1; j >= 1; --j) {
      running += bucket_[static_cast<std::size_t>(j)];
      sums[static_cast<std::size_t>(j)] = running;
    }
    return sums;
  }

 private:
  const MonthEnds& ends_;
  // Index 0 is never added to.
  std::array<std::int64_t, kHistoryMonths + 2> bucket_{};
};

}  // namespace

std::array<DrugHistoryMonth, kHistoryMonths> DrugHistory(const core::App& app, std::int32_t drug,
                                                         util::OleDate today) {
  MonthEnds ends{};
  // For a today in month M, ends[1] becomes the last day of M-1 and ends[24] the last day of M-24.
  const util::OleDate thisMonth = util::MonthFirstDay(util::DateOnly(today));
  for (int i = 1; i <= kHistoryMonths; ++i) {
    ends[static_cast<std::size_t>(i)] =
        util::DateOnly(util::MonthLastDay(util::AddMonths(thisMonth, -i)));
  }
  // The day before month 24's first day, which is where the oldest month's opening figures are
  // measured.
  ends[kHistoryMonths + 1] = util::MonthFirstDay(ends[kHistoryMonths]) - 1;

  std::array<DrugHistoryMonth, kHistoryMonths> months{};
  for (int i = 1; i <= kHistoryMonths; ++i) {
    months[static_cast<std::size_t>(i - 1)].monthEnd = ends[static_cast<std::size_t>(i)];
  }
  // Out of range, the months keep their month ends with all figures 0.
  if (drug < 1 || drug > MonthMovement::kLastDrug) return months;

  const util::OleDate newest = ends[1];
  CumulativeByMonth dispensed(ends);
  CumulativeByMonth received(ends);

  // The tickets the month movement counts: 1 to the ticket count.
  const auto& tickets = app.tickets();
  const std::int32_t count = app.settings().ticketCount();
  // The scan stops at the ticket count or at the first number the table does not contain,
  // whichever comes first.
  for (std::int32_t n = 1; n <= count && tickets.Contains(static_cast<std::size_t>(n)); ++n) {
    const storage::TicketRecord& t = tickets[static_cast<std::size_t>(n)];
    const util::OleDate day = util::DateOnly(t.ticketDate());
    if (!(day <= newest)) continue;  // an unreadable date counts nowhere
    for (int k = 1; k <= storage::TicketRecord::kLines; ++k) {
      if (t.drugIndex(k) == drug) dispensed.Add(day, t.quantity(k));
    }
  }

  // Every receipt record.
  const auto& receipts = app.receipts();
  for (std::size_t n = 1, last = receipts.capacity(); n <= last; ++n) {
    const storage::ReceiptRecord& r = receipts[n];
    const util::OleDate day = util::DateOnly(r.receiptDate());
    if (!(day <= newest)) continue;  // an unreadable date counts nowhere
    for (int k = 1; k <= storage::ReceiptRecord::kLines; ++k) {
      if (r.lineDrug(k) == drug) received.Add(day, r.lineQuantity(k));
    }
  }

  const auto& drugs = app.drugs();
  // A drug number the table does not hold starts from an opening balance of 0.
  const std::int64_t opening =
      drugs.Contains(static_cast<std::size_t>(drug)) ? drugs[static_cast<std::size_t>(drug)].openingBalance() : 0;
  const auto out = dispensed.UpTo();
  const auto in = received.UpTo();
  for (int i = 1; i <= kHistoryMonths; ++i) {
    const auto at = static_cast<std::size_t>(i);
    DrugMonthFigures& f = months[at - 1].figures;
    f.dispensedToMonthEnd = out[at];
    f.dispensedToPrevEnd = out[at + 1];
    f.receivedToMonthEnd = in[at];
    f.receivedToPrevEnd = in[at + 1];
    // Example: opening balance 100, and up to the previous end 50 received and 30 dispensed; with
    // 20 received and 10 dispensed within the month, opening is 120 and closing 130.
    f.opening = f.receivedToPrevEnd + opening - f.dispensedToPrevEnd;
    f.closing = f.receivedToMonthEnd + opening - f.dispensedToMonthEnd;
    f.received = f.receivedToMonthEnd - f.receivedToPrevEnd;
    f.dispensed = f.dispensedToMonthEnd - f.dispensedToPrevEnd;
  }
  return months;
}

void FillDrugHistory(const core::App& app, std::int32_t drug, util::OleDate today,
                     util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetHistoryHeaders(grid);
  grid.SetRows(1);
  // Dropping back to the header row first leaves kRows rows without earlier figures.
  grid.SetRows(FormOneDrugHistory::kRows);
  // A drug number of 0 or below leaves the grid blank apart from the headers.
  if (drug <= 0) return;
  const auto months = DrugHistory(app, drug, today);
  const auto& drugs = app.drugs();
  const bool known = drug <= MonthMovement::kLastDrug && drugs.Contains(static_cast<std::size_t>(drug));
  // One expiry text, taken from the drug's record now, is shown on every month row.
  const std::string expiry =
      util::FormatMonthYear(known ? drugs[static_cast<std::size_t>(drug)].expiryDate() : 0);
  for (int i = 1; i <= kHistoryMonths; ++i) {
    const DrugHistoryMonth& m = months[static_cast<std::size_t>(i - 1)];
    const util::CivilDateTime c = util::ToCivil(m.monthEnd);
    char month[16];
    // The month is labelled "YYYY-MM" from its month end.
    std::snprintf(month, sizeof month, "%04d-%02d", c.year, c.month);
    grid.SetRow(i, {month, std::to_string(m.figures.opening), std::to_string(m.figures.received),
                    std::to_string(m.figures.dispensed), std::to_string(m.figures.closing), expiry});
  }
}

FormOneDrugHistory::FormOneDrugHistory(core::App& app)
    : app_(app), label_(kChooseDrugCaption) {
  SetHistoryHeaders(Xxx);
  Xxx.SetRows(kRows);
}

void FormOneDrugHistory::ChooseDrug() {
  {
    util::Grid::Batch batch(Xxx);
    Xxx.SetRows(1);
    Xxx.SetRows(kRows);
  }
  const std::int32_t drug = drugs::OpenDrugSearch(app_);
  if (drug <= 0) return;
  label_ = DrugNameOf(app_, drug);
  util::BusyPointer busy(app_.platform());
  FillDrugHistory(app_, drug, app_.Now(), Xxx);
}

void OpenDrugHistory(core::App& app) {
  FormOneDrugHistory screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
