/*
 * Sums the quantities of every drug line that ForEachTicketLine visits.
 */
#include "reports/ticket_lines.h"

namespace reports {

std::int64_t SumOfTicketLineQuantities(const core::App& app) {
  std::int64_t sum = 0;
  ForEachTicketLine(app, [&sum](const TicketLine& line) { sum += line.quantity; });
  return sum;
}

}  // namespace reports
