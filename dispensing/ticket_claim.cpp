#include "dispensing/ticket_claim.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/network.h"
#include "core/tables.h"
#include "dispensing/ticket_table.h"
#include "storage/data_files.h"
#include "storage/ticket_record.h"

namespace dispensing {
namespace {

using storage::TicketRecord;

bool IsTicketOfTable(const core::App& app, std::int32_t n) {
  return core::IsTicketNumber(n) && app.tickets().Contains(static_cast<std::size_t>(n));
}

}  // namespace

// One found taken may read free again after a later reread of the tickets
// around it: the tickets tried are passed over.
std::int32_t NextFreeTicket(const core::App& app, const std::vector<std::int32_t>& tried) {
  auto wasTried = [&](std::int32_t n) {
    return std::find(tried.begin(), tried.end(), n) != tried.end();
  };
  const std::int32_t first = FirstFreeTicket(app);
  if (first == 0 || !wasTried(first)) return first;
  const auto last = static_cast<std::int32_t>(
      std::min({static_cast<std::size_t>(std::max(app.settings().ticketCount(), 0)),
                app.tickets().capacity(), storage::kMaxTickets}));
  for (std::int32_t n = first + 1; n <= last; ++n) {
    if (IsEmptyTicket(app, n) && !wasTried(n)) return n;
  }
  return 0;
}

namespace {

TicketClaim Refused(std::string message) {
  TicketClaim claim;
  claim.message = std::move(message);
  return claim;
}

}  // namespace

TicketClaim ClaimTicket(core::App& app, std::int32_t n, bool fresh) {
  if (!IsTicketOfTable(app, n)) return TicketClaim{};

  const std::filesystem::path file = app.DataFile(storage::kTicketFile);
  std::vector<std::int32_t> tried;
  std::int32_t candidate = n;
  for (int round = 0; round < kClaimTickets; ++round) {
    const auto index = static_cast<std::size_t>(candidate);
    std::string failure;
    storage::LockFailure why = storage::LockFailure::kNone;
    // A free ticket another workstation holds is being filled there: it is
    // passed over at once. A ticket with lines may be held for a moment by
    // another workstation's write: that is waited for.
    std::optional<core::HeldRecord> held = core::HeldRecord::Take(
        app, file, TicketRecord::kLength, index, failure, fresh ? 1 : core::kRecordLockAttempts,
        &why);
    if (!held && !(fresh && why == storage::LockFailure::kBusy)) {
      return Refused(failure.empty() ? std::string(kTicketNotClaimedMessage) : failure);
    }
    // Read again through the lock; a failed read leaves the table as it was.
    TicketRecord& record = app.tickets()[index];
    if (held) {
      if (storage::IoStatus read = held->Read(record.bytes()); !read) {
        return Refused(read.message());
      }
    }
    if (held && (!fresh || record.IsEmpty())) {
      // A fresh ticket is open in memory only: it reaches the file with the
      // change written now.
      if (fresh && record.state() == 0) record.setState(1);
      TicketClaim claim;
      claim.ticket = candidate;
      claim.moved = candidate != n;
      claim.held = std::move(held);
      return claim;
    }
    // Another workstation has given it a line, or is filling it.
    held.reset();
    tried.push_back(candidate);
    // The tickets around the first free one (around this one when none is).
    const std::int32_t free = FirstFreeTicket(app);
    const std::int32_t around = free == 0 ? candidate : free;
    if (storage::IoStatus read = core::RereadTickets(app, std::max(1, around - 20), around + 100);
        !read) {
      return Refused(read.message());
    }
    candidate = NextFreeTicket(app, tried);
    if (candidate == 0) {
      TicketClaim claim;
      claim.full = true;
      return claim;
    }
  }
  return Refused(std::string(kTicketNotClaimedMessage));
}

TicketClaim ClaimFreshTicket(core::App& app, std::int32_t n) { return ClaimTicket(app, n, true); }

std::string TicketMovedMessage(std::int32_t taken, std::int32_t now) {
  return "التذكرة رقم " + std::to_string(taken) +
         " استخدمها جهاز اخر علي الشبكة، لذلك سيضاف الدواء الي التذكرة رقم " + std::to_string(now);
}

void ShownTicketHold::HoldShown(std::int32_t shown) {
  if (!core::IsTicketNumber(shown) ||
      app_.tickets()[static_cast<std::size_t>(shown)].state() == -1 || Holds(shown)) {
    return;
  }
  std::string failure;
  held_ = core::HeldRecord::Take(app_, app_.DataFile(storage::kTicketFile),
                                 storage::TicketRecord::kLength,
                                 static_cast<std::size_t>(shown), failure, 1);
}

void ShownTicketHold::Keep(TicketClaim& claim, std::int32_t shown) {
  if (claim.held && claim.ticket == shown && core::IsTicketNumber(shown) &&
      app_.tickets()[static_cast<std::size_t>(shown)].state() != -1) {
    held_ = std::move(claim.held);
  }
  claim.held.reset();
}

bool ShownTicketHold::HeldElsewhere(std::int32_t n) {
  if (!core::IsTicketNumber(n) || Holds(n)) return false;
  const storage::LockAttempt probe = app_.recordLocker().Lock(
      app_.DataFile(storage::kTicketFile),
      (static_cast<std::size_t>(n) - 1) * storage::TicketRecord::kLength,
      storage::TicketRecord::kLength, 1);
  return probe.failure == storage::LockFailure::kBusy;
}

std::int32_t ShownTicketHold::Retake(std::int32_t n, bool fresh, TicketClaim& claim,
                                     std::string& notice) {
  if (!Holds(n)) return -1;
  claim = TicketClaim{};
  storage::TicketRecord& record = app_.tickets()[static_cast<std::size_t>(n)];
  if (storage::IoStatus read = held_->Read(record.bytes()); !read) {
    notice = read.message();
    return 0;
  }
  // Without record locks another workstation may still have written it.
  if (!fresh || record.IsEmpty() || held_->locked()) {
    if (fresh && record.state() == 0) record.setState(1);
    claim.ticket = n;
    claim.held = std::move(held_);
    held_.reset();
    return n;
  }
  LetGo();
  return -1;
}

}  // namespace dispensing
