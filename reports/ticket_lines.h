#pragma once
// The pass every report makes over the tickets: each line that names a
// drug, of tickets 1 to the ticket count, in order.

#include <cstdint>

#include "core/app.h"
#include "storage/ticket_record.h"

namespace reports {

struct TicketLine {
  std::int32_t ticket = 0;
  const storage::TicketRecord* record = nullptr;
  int line = 0;
  std::int16_t drug = 0;
  std::int32_t quantity = 0;
};

// Calls fn(const TicketLine&) for every line with a drug number above 0.
template <class Fn>
void ForEachTicketLine(const core::App& app, Fn&& fn) {
  const auto& tickets = app.tickets();
  const std::int32_t count = app.settings().ticketCount();
  TicketLine at;
  for (std::int32_t n = 1; n <= count && tickets.Contains(static_cast<std::size_t>(n)); ++n) {
    const storage::TicketRecord& t = tickets[static_cast<std::size_t>(n)];
    at.ticket = n;
    at.record = &t;
    for (int k = 1; k <= storage::TicketRecord::kLines; ++k) {
      const std::int16_t drug = t.drugIndex(k);
      if (drug <= 0) continue;
      at.line = k;
      at.drug = drug;
      at.quantity = t.quantity(k);
      fn(at);
    }
  }
}

// The plain pass: the sum of the quantities of every ticket line. The
// report benchmarks are measured against it.
std::int64_t SumOfTicketLineQuantities(const core::App& app);

}  // namespace reports
