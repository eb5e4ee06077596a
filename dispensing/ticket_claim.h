#pragma once
// Taking a ticket for a write. Each workstation (and the command line)
// chooses a new ticket as the first free record of its own copy of the
// table, so two of them can choose the same one. Every write of a ticket
// therefore goes in under a lock of the ticket's record in the shared ticket
// file, after the record was read again; the first write of a ticket this
// run took as free passes over a ticket another workstation has given a line
// meanwhile, for the next free one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/held_record.h"

namespace dispensing {

// Tickets tried in one claim before it gives up.
inline constexpr int kClaimTickets = 100;

inline constexpr std::string_view kTicketNotClaimedMessage =
    "تعذر حجز التذكرة في ملف التذاكر المشترك، حاول اضافة الدواء مرة اخري";

// What a claim of a ticket came to.
struct TicketClaim {
  // The ticket to write to; 0 when the claim is refused.
  std::int32_t ticket = 0;
  // Another workstation took the ticket asked for; `ticket` is the one
  // taken instead.
  bool moved = false;
  // Refused because no free ticket is left.
  bool full = false;
  // Refused for another reason: the text to show (the record stayed locked,
  // or the ticket file could not be read).
  std::string message;
  // Held until the change is written; empty on a refusal.
  std::optional<core::HeldRecord> held;
};

// Before a change of ticket n is written: the record of n is taken in the
// ticket file (locked where the file system allows) and read again into the
// table; on a failed read the table keeps its record and the claim is
// refused with the file's message. With `fresh` (this run took n as free):
// while the record read holds a line, it is let go, the tickets around the
// first free one are read again and the next free ticket not yet tried is
// claimed the same way; the ticket claimed holds what the file holds, opened
// in memory (state 1) as New does. Refused (ticket 0, nothing held) for a
// number outside the ticket table, when every ticket is used, when a record
// stays locked by another workstation or cannot be read, and after
// kClaimTickets tickets.
TicketClaim ClaimTicket(core::App& app, std::int32_t n, bool fresh);
// A fresh ticket whose record another workstation holds (it is filling it)
// is passed over at once, as one that holds a line.
// ClaimFreshTicket: ClaimTicket(app, n, true).
TicketClaim ClaimFreshTicket(core::App& app, std::int32_t n);

// The first free ticket, as FirstFreeTicket finds it, passing over the
// tickets already tried; 0 when none is left.
std::int32_t NextFreeTicket(const core::App& app, const std::vector<std::int32_t>& tried);

// The hold a screen keeps on the record of the ticket (or order) it fills
// and shows, so that no other workstation takes it as free or saves it
// meanwhile. Shared by the ticket screen and the store screen.
class ShownTicketHold {
 public:
  explicit ShownTicketHold(core::App& app) : app_(app) {}

  bool Holds(std::int32_t n) const {
    return held_ && static_cast<std::int32_t>(held_->number()) == n;
  }
  explicit operator bool() const { return held_.has_value(); }
  void LetGo() { held_.reset(); }
  // Takes the record of ticket `shown` when it is open and not held yet.
  void HoldShown(std::int32_t shown);
  // After a change through a claim: the claim's hold becomes this one while
  // its ticket is shown and open; otherwise it is let go.
  void Keep(TicketClaim& claim, std::int32_t shown);
  // The claim's hold becomes this one.
  void Adopt(TicketClaim& claim) { held_ = std::move(claim.held); }
  // Whether another workstation holds the ticket's record now.
  bool HeldElsewhere(std::int32_t n);
  // Before ticket n is changed, when this hold holds n: the record is read
  // again through it and, when it may be written as it stands, the hold
  // goes to the claim and n is returned (a fresh ticket opened in memory);
  // 0 with the file's message when the read failed; -1 when the hold was
  // let go (or held another ticket) and n must be claimed afresh.
  std::int32_t Retake(std::int32_t n, bool fresh, TicketClaim& claim, std::string& notice);

 private:
  core::App& app_;
  std::optional<core::HeldRecord> held_;
};

// The user's notice that the line goes to another ticket than the one shown.
std::string TicketMovedMessage(std::int32_t taken, std::int32_t now);

}  // namespace dispensing
