/*
 * Reads and edits the ticket table: validates ticket numbers, scans line slots, saves and unsaves
 * tickets while moving drug balances, and builds reports by scanning the table. Every edit goes
 * through core::UpdateTicket or core::UpdateDrug with a callback that re-checks the record as the
 * file holds it and returns false to leave it unchanged. Whole-table scans run up to the smaller
 * of the table capacity and kMaxTickets; scans of used tickets stop at the configured ticket
 * count. RefreshBeforeNewTicket and RefreshTicket reread ranges of tickets when the network is
 * active.
 */
#include "dispensing/ticket_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "core/future_dates.h"
#include "core/network.h"
#include "core/tables.h"
#include "core/users.h"
#include "storage/data_files.h"
#include "util/dates.h"
#include "util/platform.h"

namespace dispensing {
namespace {

using storage::TicketRecord;

constexpr int kLines = TicketRecord::kLines;

// Whether the number is a ticket of the table.
bool IsTicketOfTable(const core::App& app, std::int32_t ticket) {
  return core::IsTicketNumber(ticket) && app.tickets().Contains(static_cast<std::size_t>(ticket));
}

// The record of a valid ticket number; nothing for any other number.
const TicketRecord* Ticket(const core::App& app, std::int32_t ticket) {
  // Every lookup below goes through this check, so a number out of range or not in the table
  // yields null instead of an out-of-bounds index.
  return IsTicketOfTable(app, ticket) ? &app.tickets()[static_cast<std::size_t>(ticket)] : nullptr;
}
TicketRecord* Ticket(core::App& app, std::int32_t ticket) {
  return IsTicketOfTable(app, ticket) ? &app.tickets()[static_cast<std::size_t>(ticket)] : nullptr;
}

// The highest ticket number every scan of the whole table covers.
std::size_t LastTicket(const core::App& app) {
  return std::min(app.tickets().capacity(), storage::kMaxTickets);
}

// Records 1..TicketCount, within the table.
std::size_t UsedTickets(const core::App& app) {
  // A count below 1, including a negative one, means no used tickets; a count above the table is
  // cut to its size.
  std::int32_t count = app.settings().ticketCount();
  if (count < 1) return 0;
  return std::min(static_cast<std::size_t>(count), LastTicket(app));
}

bool IsDrugOfTable(const core::App& app, std::int32_t drug) {
  return core::IsDrugNumber(drug) && app.drugs().Contains(static_cast<std::size_t>(drug));
}

bool SameDay(double a, double b) { return util::DateOnly(a) == util::DateOnly(b); }

std::string RefusedNumber(std::int32_t ticket) {
  return "رقم التذكرة غير صحيح: " + std::to_string(ticket);
}

std::int32_t ClampToLong(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A recipient number as text: whole numbers without a decimal part.
std::string NumberText(double v) {
  // Whole values below 1e15 print without a decimal part (12.0 gives "12"); others use the
  // shortest form from to_chars (12.5 gives "12.5"), and a conversion error gives an empty string.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
    return std::to_string(static_cast<long long>(v));
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}


}  // namespace

std::int32_t FirstFreeTicket(const core::App& app) {
  const auto& tickets = app.tickets();
  // The first empty record within the used tickets; 0 when every used record holds data.
  for (std::size_t n = 1, last = UsedTickets(app); n <= last; ++n) {
    if (tickets[n].IsEmpty()) return static_cast<std::int32_t>(n);
  }
  return 0;
}

std::int32_t LastBrowsableTicket(const core::App& app) {
  const std::int32_t free = FirstFreeTicket(app);
  // Without a gap the limit is the smaller of the ticket count and the table capacity; with one it
  // is the ticket before the gap, for example 50 when 51 is free, or 0 when ticket 1 is free.
  if (free != 0) return free - 1;
  const std::int32_t count = app.settings().ticketCount();
  const auto capacity = static_cast<std::int32_t>(app.tickets().capacity());
  return count < capacity ? count : capacity;
}

bool IsEmptyTicket(const core::App& app, std::int32_t ticket) {
  const TicketRecord* t = Ticket(app, ticket);
  return t != nullptr && t->IsEmpty();
}

int LineCount(const TicketRecord& t) {
  int count = 0;
  for (int line = 1; line <= kLines; ++line) {
    // Counts filled slots anywhere among the lines, not just a leading run.
    if (t.drugIndex(line) > 0) ++count;
  }
  return count;
}
int LineCount(const core::App& app, std::int32_t ticket) {
  const TicketRecord* t = Ticket(app, ticket);
  return t == nullptr ? 0 : LineCount(*t);
}

int FirstEmptyLine(const core::App& app, std::int32_t ticket) {
  const TicketRecord* t = Ticket(app, ticket);
  if (t == nullptr) return 0;
  for (int line = 1; line <= kLines; ++line) {
    // Only index 0 counts as empty; a negative index is passed over.
    if (t->drugIndex(line) == 0) return line;
  }
  return 0;
}

int LineOfDrug(const core::App& app, std::int32_t drug, std::int32_t ticket) {
  const TicketRecord* t = Ticket(app, ticket);
  if (t == nullptr) return 0;
  // Searches from the last line, so a drug on several lines gives its last line, and drug 0 gives
  // the last empty line.
  for (int line = kLines; line >= 1; --line) {
    if (t->drugIndex(line) == drug) return line;
  }
  return 0;
}

int FirstLineOfDrug(const core::App& app, std::int32_t ticket, std::int32_t drug) {
  const TicketRecord* t = Ticket(app, ticket);
  // Drug 0 is refused here, so an empty slot never matches.
  if (t == nullptr || drug == 0) return 0;
  for (int line = 1; line <= kLines; ++line) {
    if (t->drugIndex(line) == drug) return line;
  }
  return 0;
}

Result ToggleSaved(core::App& app, std::int32_t ticket) {
  TicketRecord* t = Ticket(app, ticket);
  if (t == nullptr) return Result::Refused(RefusedNumber(ticket));

  // Documents of the anchor day and before are closed (a ticket without a
  // readable date counts as closed too).
  auto closed = [&app](const TicketRecord& r) { return core::InClosedPeriod(app, r.ticketDate()); };
  // The check on the in-memory record refuses early; the same check runs again on the file's
  // record inside the update.
  if (closed(*t)) {
    app.interaction().ShowMessage(kAnchorDateMessage, util::MessageIcon::Warning);
    return Result::Refused(std::string(kAnchorDateMessage));
  }
  // A ticket without lines cannot be saved or unsaved and is refused without a message.
  if (LineCount(app, ticket) == 0) return Result::Refused();

  // A saved ticket (-1) is unsaved; any other state with lines counts as open
  // and is saved. The ticket is taken as the file holds it now: the balances
  // move by its lines there, and only when it is not already in the state
  // asked for (another workstation, or the hourly recomputation, may have
  // saved it meanwhile).
  const bool saving = t->state() != -1;
  bool anchored = false;
  TicketRecord moved;
  Result written = core::UpdateTicket(app, ticket, [&](TicketRecord& fresh) {
    if (closed(fresh)) {
      anchored = true;
      return false;
    }
    // Returning false leaves the record unchanged when it lost its lines or already has the
    // requested state.
    if (LineCount(fresh) == 0 || (fresh.state() == -1) == saving) return false;
    fresh.setState(saving ? std::int16_t{-1} : std::int16_t{1});
    // The updated record is copied so the balances move by the lines that were actually written,
    // not by the in-memory copy.
    moved = fresh;
    return true;
  });
  if (anchored) {
    app.interaction().ShowMessage(kAnchorDateMessage, util::MessageIcon::Warning);
    return Result::Refused(std::string(kAnchorDateMessage));
  }
  if (!written.done()) {
    // Already in the state asked for: nothing left to move.
    if (written.refused() && (t->state() == -1) == saving && LineCount(app, ticket) > 0) {
      return Result::Done();
    }
    return written;
  }
  // Saving subtracts each line's quantity from its drug's balance and unsaving adds it back: a
  // quantity of 5 takes a balance of 100 to 95 and back.
  return MoveBalances(app, moved, saving ? -1 : 1);
}

Result MoveBalances(core::App& app, const TicketRecord& ticket, int sign) {
  Result first = Result::Done();
  for (int line = 1; line <= kLines; ++line) {
    const std::int32_t drug = ticket.drugIndex(line);
    // Lines with an invalid drug index move no balance.
    if (!IsDrugOfTable(app, drug)) continue;
    // The product is taken in 64 bits and the new balance is clamped to the 32-bit range, so a
    // huge quantity saturates instead of wrapping.
    const std::int64_t quantity = std::int64_t{ticket.quantity(line)} * sign;
    Result moved = core::UpdateDrug(app, drug, [&](storage::DrugRecord& d) {
      d.setBalance(ClampToLong(d.balance() + quantity));
      return true;
    });
    // Keeps the first failure but still updates the remaining lines.
    if (moved.failed() && first.done()) first = moved;
  }
  return first;
}

Result RemoveLine(core::App& app, std::int32_t ticket, int line) {
  TicketRecord* t = Ticket(app, ticket);
  if (t == nullptr) return Result::Refused(RefusedNumber(ticket));
  // Saved tickets and tickets with fewer than two lines are refused, so a ticket never loses its
  // last line; the range check uses the in-memory record only.
  if (line < 1 || line > kLines || t->state() == -1 || LineCount(app, ticket) < 2) {
    return Result::Refused();
  }
  // The line of the ticket as the file holds it.
  return core::UpdateTicket(app, ticket, [&](TicketRecord& fresh) {
    if (fresh.state() == -1 || LineCount(fresh) < 2) return false;
    for (int i = line; i < kLines; ++i) {
      fresh.setDrugIndex(i, fresh.drugIndex(i + 1));
      fresh.setQuantity(i, fresh.quantity(i + 1));
    }
    fresh.setDrugIndex(kLines, 0);
    fresh.setQuantity(kLines, 0);
    return true;
  });
}

std::int32_t DailySerial(const core::App& app, std::int32_t ticket) {
  const TicketRecord* t = Ticket(app, ticket);
  if (t == nullptr) return 0;
  const double day = t->ticketDate();
  std::int32_t serial = 0;
  // The position of the ticket among same-day tickets, looking back at most 2000 numbers: if
  // tickets 10, 11 and 12 share a date and 9 does not, ticket 12 gets 3.
  for (std::int32_t n = std::max(1, ticket - 2000); n <= ticket; ++n) {
    if (SameDay(app.tickets()[static_cast<std::size_t>(n)].ticketDate(), day)) ++serial;
  }
  return serial;
}

UnsavedTickets UnsavedTicketsReport(const core::App& app, util::OleDate day) {
  // The busy pointer stays up for the whole scan and goes away when the function returns.
  util::BusyPointer busy(app.platform());
  const double midnight = util::DateOnly(day);
  UnsavedTickets report;
  std::string list;
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = UsedTickets(app); n <= last; ++n) {
    const TicketRecord& t = tickets[n];
    // Open tickets (state 1) dated at or before midnight of the day, so a ticket from later that
    // same day is left out; the negated test also skips unreadable dates.
    if (t.state() != 1 || !(t.ticketDate() <= midnight)) continue;
    if (LineCount(app, static_cast<std::int32_t>(n)) == 0) continue;
    if (report.count > 0) list += " - ";
    list += std::to_string(n);
    ++report.count;
  }
  if (report.count == 0) {
    report.text = kNoUnsavedTickets;
  } else {
    report.text.append(kUnsavedCountTitle).append(kLineBreak);
    report.text.append(std::to_string(report.count)).append(kLineBreak);
    report.text.append(kUnsavedNumbersTitle).append(kLineBreak);
    report.text += list;
  }
  return report;
}

std::string DrugDayList(const core::App& app, util::OleDate day, std::int32_t drug) {
  if (!IsDrugOfTable(app, drug)) return {};
  std::string entries;
  const auto& tickets = app.tickets();
  // This scan runs over the whole table, not only the used tickets.
  for (std::size_t n = 1, last = LastTicket(app); n <= last; ++n) {
    const TicketRecord& t = tickets[n];
    if (!SameDay(t.ticketDate(), day)) continue;
    for (int line = 1; line <= kLines; ++line) {
      if (t.drugIndex(line) != drug) continue;
      // Each matching line adds "quantity:recipient"; a drug on two lines of one ticket appears
      // twice.
      entries += "   " + std::to_string(t.quantity(line)) + ":" + NumberText(t.patientIndex());
    }
  }
  if (entries.empty()) return {};
  std::string text = app.drugs()[static_cast<std::size_t>(drug)].drugName();
  text.append(kLineBreak).append(entries).append(kLineBreak);
  return text;
}

void AddDispensedInPeriod(const core::App& app, util::OleDate from, util::OleDate to,
                          std::span<std::int64_t> totals) {
  const auto& tickets = app.tickets();
  // The range is inclusive at both ends and compares full date-times, so `to` must cover the day's
  // last moment for that day to count.
  for (std::size_t n = 1, last = LastTicket(app); n <= last; ++n) {
    const TicketRecord& t = tickets[n];
    const double date = t.ticketDate();
    if (t.IsEmpty() || !(date >= from && date <= to)) continue;
    for (int line = 1; line <= kLines; ++line) {
      std::int32_t drug = t.drugIndex(line);
      // Drug numbers beyond the caller's totals span are skipped, so the span's size bounds which
      // drugs are added up.
      if (!core::IsDrugNumber(drug) || static_cast<std::size_t>(drug) >= totals.size()) continue;
      totals[static_cast<std::size_t>(drug)] += t.quantity(line);
    }
  }
}

// The first ticket by number that uses the drug, which is not necessarily its earliest date; 0
// when none is found.
util::OleDate FirstDispensingDate(const core::App& app, std::int32_t drug) {
  if (!core::IsDrugNumber(drug)) return 0;
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = LastTicket(app); n <= last; ++n) {
    const TicketRecord& t = tickets[n];
    const double day = util::DateOnly(t.ticketDate());
    if (t.IsEmpty() || !(day > 0)) continue;
    for (int line = 1; line <= kLines; ++line) {
      if (t.drugIndex(line) == drug) return day;
    }
  }
  return 0;
}

float MonthlyAverageUse(const core::App& app, std::int32_t recipient, std::int32_t drug) {
  const double now = app.Now();
  double start = FirstDispensingDate(app, drug);
  // A missing first date (0) makes start equal to now, so the day count below becomes 1.
  if (start < 1000) start = now;
  // Looks back at most one year.
  if (now - start > 365) start = now - 365;
  const double today = util::DateOnly(now);

  std::int64_t sum = 0;
  if (core::IsDrugNumber(drug)) {
    const auto& tickets = app.tickets();
    for (std::size_t n = 1, last = LastTicket(app); n <= last; ++n) {
      const TicketRecord& t = tickets[n];
      const double date = t.ticketDate();
      // Days before today only; today's tickets are left out.
      if (t.patientIndex() != recipient || !(date >= start && date < today)) continue;
      for (int line = kLines; line >= 1; --line) {
        if (t.drugIndex(line) == drug) {
          sum += t.quantity(line);
          // Only one line per ticket counts, the last one holding the drug.
          break;
        }
      }
    }
  }
  double days = std::trunc(now - start);
  if (days <= 0) days = 1;
  // Quantity per day times 30, truncated: 60 units over 90 days gives 20.
  return static_cast<float>(std::trunc(static_cast<double>(sum) / days * 30));
}

Result FixFutureDates(core::App& app) {
  const double now = app.Now();
  return core::RepairFutureDates(
      app, LastTicket(app), [&](std::size_t n) { return app.tickets()[n].ticketDate(); },
      [&](std::size_t n, double date) {
        // Only the date of the record as the file holds it.
        return core::UpdateTicket(app, static_cast<std::int32_t>(n), [&](TicketRecord& t) {
          // A date that is no longer in the future on the file's record is left alone.
          if (!(t.ticketDate() > now)) return false;
          t.setTicketDate(date);
          return true;
        });
      });
}

Result RefreshBeforeNewTicket(core::App& app) {
  if (!core::NetworkActive(app)) return Result::Done();
  const std::int32_t f = FirstFreeTicket(app);
  // Rereads from 20 tickets before the first free one (at least 1) to 100 after it; with no free
  // ticket (0) that is 1 to 100.
  return Result::From(core::RereadTickets(app, std::max(1, f - 20), f + 100));
}

Result RefreshTicket(core::App& app, std::int32_t ticket) {
  if (Ticket(app, ticket) == nullptr) return Result::Refused(RefusedNumber(ticket));
  // An invalid number is refused, while ticket 1 and work without the network succeed without a
  // reread.
  if (ticket <= 1 || !core::NetworkActive(app)) return Result::Done();
  return Result::From(core::RereadTickets(app, ticket, ticket));
}

}  // namespace dispensing
