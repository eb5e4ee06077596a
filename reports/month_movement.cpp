/*
 * Builds the month's movement of every drug for the calendar month of monthEnd in one pass over
 * the tickets, one over the receipts and one over the drugs. The first two passes sum each drug's
 * quantities twice: up to the previous month's end and up to the month's last day. The last pass
 * turns those sums and the drug's opening balance into the month's opening, received, dispensed
 * and closing figures. The busy pointer object lives for the whole computation.
 */
#include "reports/month_movement.h"

#include <cstddef>

#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/platform.h"

namespace reports {
namespace {

bool IsDrug(std::int32_t drug) { return drug >= 1 && drug <= MonthMovement::kLastDrug; }

}  // namespace

MonthMovement ComputeMonthMovement(const core::App& app, util::OleDate monthEnd) {
  util::BusyPointer busy(app.platform());
  // Dates are compared by their whole-day part, so a document stamped at any hour of the month's
  // last day still counts.
  const util::OleDate lastDay = util::DateOnly(monthEnd);
  const util::OleDate previousEnd = util::MonthFirstDay(monthEnd) - 1;
  MonthMovement movement(monthEnd, previousEnd);

  // One pass over the tickets: a ticket up to the previous month's end
  // counts in both totals, one of the month itself only in the second.
  const auto& tickets = app.tickets();
  const std::int32_t count = app.settings().ticketCount();
  // The scan stops at the first ticket number the table does not contain, even if that number is
  // below the ticket count.
  for (std::int32_t n = 1; n <= count && tickets.Contains(static_cast<std::size_t>(n)); ++n) {
    const storage::TicketRecord& t = tickets[static_cast<std::size_t>(n)];
    const util::OleDate day = util::DateOnly(t.ticketDate());
    if (day > lastDay) continue;
    const bool beforeMonth = day <= previousEnd;
    for (int k = 1; k <= storage::TicketRecord::kLines; ++k) {
      const std::int16_t drug = t.drugIndex(k);
      // IsDrug guards At, which indexes the vector without a range check.
      if (!IsDrug(drug)) continue;
      DrugMonthFigures& f = movement.At(drug);
      const std::int32_t quantity = t.quantity(k);
      f.dispensedToMonthEnd += quantity;
      if (beforeMonth) f.dispensedToPrevEnd += quantity;
    }
  }

  // One pass over every receipt record, the same way.
  const auto& receipts = app.receipts();
  for (std::size_t n = 1, last = receipts.capacity(); n <= last; ++n) {
    const storage::ReceiptRecord& r = receipts[n];
    const util::OleDate day = util::DateOnly(r.receiptDate());
    if (day > lastDay) continue;
    const bool beforeMonth = day <= previousEnd;
    for (int k = 1; k <= storage::ReceiptRecord::kLines; ++k) {
      const std::int32_t drug = r.lineDrug(k);
      if (!IsDrug(drug)) continue;
      DrugMonthFigures& f = movement.At(drug);
      const std::int32_t quantity = r.lineQuantity(k);
      f.receivedToMonthEnd += quantity;
      if (beforeMonth) f.receivedToPrevEnd += quantity;
    }
  }

  // One pass over the drugs.
  const auto& drugs = app.drugs();
  for (int d = 1; d <= MonthMovement::kLastDrug; ++d) {
    // A drug number missing from the drug table counts with an opening balance of 0.
    const std::int64_t opening =
        drugs.Contains(static_cast<std::size_t>(d)) ? drugs[static_cast<std::size_t>(d)].openingBalance() : 0;
    DrugMonthFigures& f = movement.At(d);
    // Example: opening balance 100, 30 received and 20 dispensed before the month gives an opening
    // of 110. With 50 received and 45 dispensed up to its end, the closing is 105, received 20 and
    // dispensed 25 (110 + 20 - 25 = 105).
    f.opening = f.receivedToPrevEnd + opening - f.dispensedToPrevEnd;
    f.closing = f.receivedToMonthEnd + opening - f.dispensedToMonthEnd;
    f.received = f.receivedToMonthEnd - f.receivedToPrevEnd;
    f.dispensed = f.dispensedToMonthEnd - f.dispensedToPrevEnd;
  }
  return movement;
}

}  // namespace reports
