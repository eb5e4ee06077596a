#pragma once
// A month's movement of every drug: the balance at the start of the month,
// what came in and what went out during it, and the balance at its end,
// from the tickets, the receipts and the drugs' opening balances. The
// monthly ledger, a drug's history and the administration store's form 118
// read the same figures.
//
// Every ticket and every receipt dated up to the month's end counts,
// whatever its state, on top of the opening balance; the figures are exact
// whole numbers.

#include <cstdint>
#include <vector>

#include "core/app.h"
#include "util/clock.h"

namespace reports {

struct DrugMonthFigures {
  // Ticket quantities of the drug on tickets dated on or before the last
  // day of the previous month, and up to the month's last day.
  std::int64_t dispensedToPrevEnd = 0;
  std::int64_t dispensedToMonthEnd = 0;
  // Receipt quantities of the drug on receipts dated likewise.
  std::int64_t receivedToPrevEnd = 0;
  std::int64_t receivedToMonthEnd = 0;
  // The month: opening + received - dispensed = closing.
  std::int64_t opening = 0;
  std::int64_t received = 0;
  std::int64_t dispensed = 0;
  std::int64_t closing = 0;

  bool operator==(const DrugMonthFigures&) const = default;
};

class MonthMovement {
 public:
  static constexpr int kLastDrug = 1500;

  MonthMovement(util::OleDate monthEnd, util::OleDate previousMonthEnd)
      : monthEnd_(monthEnd), previousMonthEnd_(previousMonthEnd), drugs_(kLastDrug + 1) {}

  // The last day of the month, and the day before its first day.
  util::OleDate monthEnd() const { return monthEnd_; }
  util::OleDate previousMonthEnd() const { return previousMonthEnd_; }

  // The figures of drug 1..1500; drug 0 and numbers outside the table read
  // as all zeros.
  const DrugMonthFigures& operator[](int drug) const {
    return drug >= 1 && drug <= kLastDrug ? drugs_[static_cast<std::size_t>(drug)] : drugs_[0];
  }
  DrugMonthFigures& At(int drug) { return drugs_[static_cast<std::size_t>(drug)]; }

 private:
  util::OleDate monthEnd_;
  util::OleDate previousMonthEnd_;
  std::vector<DrugMonthFigures> drugs_;  // 0..1500, element 0 stays zero
};

// The movement of the calendar month of monthEnd (normally its last day):
// tickets 1..TicketCount and the whole receipt table, each counted by the
// whole-day part of its date, lines whose drug is not 1..1500 left out. The
// busy pointer shows while it runs.
MonthMovement ComputeMonthMovement(const core::App& app, util::OleDate monthEnd);

}  // namespace reports
