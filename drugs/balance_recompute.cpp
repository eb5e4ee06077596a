#include "drugs/balance_recompute.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "core/network.h"
#include "core/tables.h"
#include "storage/data_files.h"
#include "util/platform.h"

namespace drugs {
namespace {

constexpr double kHour = 1.0 / 24.0;
constexpr double kQuarterHour = 0.25 / 24.0;

using Sums = std::vector<std::int64_t>;  // per drug 0..1500

bool IsDrugIndex(std::int64_t d) { return d >= 0 && d <= static_cast<std::int64_t>(storage::kMaxDrugs); }


struct Tally {
  Sums received = Sums(storage::kMaxDrugs + 1, 0);
  Sums dispensed = Sums(storage::kMaxDrugs + 1, 0);
  std::vector<std::int32_t> openTickets;
  std::vector<std::int32_t> openReceipts;
};

// Reads a little-endian field of a record image.
template <class T>
T Field(const std::uint8_t* record, std::size_t offset) {
  T v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

// Sums every line of every ticket and receipt; when `clean` is set the
// out-of-range quantities are first replaced in memory. This is the hot loop
// of the recomputation: it reads the record images directly.
template <bool clean>
Tally Count(core::App& app) {
  Tally t;
  std::int64_t* dispensed = t.dispensed.data();
  std::int64_t* received = t.received.data();
  constexpr std::size_t kTicketQuantities = 60;  // after 30 drug numbers of 2 bytes
  auto& tickets = app.tickets();
  for (std::size_t n = 1; n <= tickets.capacity(); ++n) {
    std::uint8_t* rec = tickets[n].bytes().data();
    bool hasLine = false;
    for (std::size_t i = 0; i < storage::TicketRecord::kLines; ++i) {
      auto q = Field<std::int32_t>(rec, kTicketQuantities + 4 * i);
      if constexpr (clean) {
        if (q < 0 || q > kLargestLineQuantity) {
          q = 1;
          std::memcpy(rec + kTicketQuantities + 4 * i, &q, sizeof q);
        }
      }
      auto d = Field<std::int16_t>(rec, 2 * i);
      hasLine |= d > 0;
      if (IsDrugIndex(d)) dispensed[d] += q;
    }
    if (hasLine && tickets[n].state() == 1) t.openTickets.push_back(static_cast<std::int32_t>(n));
  }
  constexpr std::size_t kReceiptDrugs = 4, kReceiptQuantities = 128;  // line 1 of each array
  auto& receipts = app.receipts();
  for (std::size_t n = 1; n <= receipts.capacity(); ++n) {
    std::uint8_t* rec = receipts[n].bytes().data();
    bool hasLine = false;
    for (std::size_t i = 0; i < storage::ReceiptRecord::kLines; ++i) {
      auto q = Field<std::int32_t>(rec, kReceiptQuantities + 4 * i);
      // A negative receipt quantity is a return and counts as it stands.
      if constexpr (clean) {
        if (q > kLargestLineQuantity) {
          q = 1;
          std::memcpy(rec + kReceiptQuantities + 4 * i, &q, sizeof q);
        }
      }
      auto d = Field<std::int32_t>(rec, kReceiptDrugs + 4 * i);
      hasLine |= d > 0;
      if (IsDrugIndex(d)) received[d] += q;
    }
    if (hasLine && receipts[n].receiptState() == 1) {
      t.openReceipts.push_back(static_cast<std::int32_t>(n));
    }
  }
  return t;
}

std::int32_t ToBalance(std::int64_t v) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

// Puts the computed balances into the drug table; returns how many changed.
int ApplyBalances(core::App& app, const Tally& t) {
  int changed = 0;
  auto& drugs = app.drugs();
  for (std::size_t d = 1; d <= drugs.capacity(); ++d) {
    std::int64_t computed = t.received[d] - t.dispensed[d] + drugs[d].openingBalance();
    if (computed != drugs[d].balance()) {
      drugs[d].setBalance(ToBalance(computed));
      ++changed;
    }
  }
  return changed;
}

// The quantity a line counts with: a typing slip counts as 1.
std::int32_t TicketQuantity(std::int32_t q) { return q < 0 || q > kLargestLineQuantity ? 1 : q; }
std::int32_t ReceiptQuantity(std::int32_t q) { return q > kLargestLineQuantity ? 1 : q; }

// Whether the record the file holds has the lines this run counted.
bool SameLines(const storage::TicketRecord& counted, const storage::TicketRecord& fresh) {
  for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
    if (counted.drugIndex(line) != fresh.drugIndex(line) ||
        counted.quantity(line) != TicketQuantity(fresh.quantity(line))) {
      return false;
    }
  }
  return true;
}
bool SameLines(const storage::ReceiptRecord& counted, const storage::ReceiptRecord& fresh) {
  for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
    if (counted.lineDrug(line) != fresh.lineDrug(line) ||
        counted.lineQuantity(line) != ReceiptQuantity(fresh.lineQuantity(line))) {
      return false;
    }
  }
  return true;
}

void KeepFirstFailure(storage::IoStatus& status, const core::Result& result) {
  if (result.failed() && status) status = storage::IoStatus::Failed(result.message());
}

}  // namespace

RecomputeResult RecomputeBalances(core::App& app, bool force) {
  RecomputeResult result;
  util::OleDate now = app.Now();
  if (!force && now - app.lastBalanceRecompute < kHour) {
    result.skipped = true;
    return result;
  }
  app.lastBalanceRecompute = now;

  util::BusyPointer busy(app.platform());
  Tally tally = Count<true>(app);
  // The lines of a counted document come out of the sums again; those the
  // file holds go in instead (a document another workstation changed).
  auto recount = [&](std::int32_t drug, std::int64_t quantity, Sums& sums) {
    if (IsDrugIndex(drug)) sums[static_cast<std::size_t>(drug)] += quantity;
  };

  // First the open documents, each as the file holds it: marked sent or
  // saved when it still holds the lines counted. One whose lines changed,
  // or that another workstation is filling (it holds its record), stays
  // open and is left out of the balances, as open documents are between
  // two recomputations; it is counted next time. One saved elsewhere
  // meanwhile counts with the lines the file holds.
  for (std::int32_t r : tally.openReceipts) {
    const storage::ReceiptRecord counted = app.receipts()[static_cast<std::size_t>(r)];
    bool marked = false;
    const core::Result sent = core::UpdateReceipt(app, r, [&](storage::ReceiptRecord& fresh) {
      if (fresh.receiptState() != 1 || !SameLines(counted, fresh)) return false;
      for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
        fresh.setLineQuantity(line, counted.lineQuantity(line));
      }
      fresh.setReceiptState(-1);
      marked = true;
      return true;
    });
    KeepFirstFailure(result.status, sent);
    if (marked && sent.done()) continue;
    const storage::ReceiptRecord& now = app.receipts()[static_cast<std::size_t>(r)];
    for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
      recount(counted.lineDrug(line), -std::int64_t{counted.lineQuantity(line)}, tally.received);
      if (sent.failed() || now.receiptState() != -1) continue;
      recount(now.lineDrug(line), ReceiptQuantity(now.lineQuantity(line)), tally.received);
    }
  }
  for (std::int32_t n : tally.openTickets) {
    const storage::TicketRecord counted = app.tickets()[static_cast<std::size_t>(n)];
    bool marked = false;
    bool held = false;
    const core::Result saved = core::UpdateTicket(
        app, n,
        [&](storage::TicketRecord& fresh) {
          if (fresh.state() != 1 || !SameLines(counted, fresh)) return false;
          for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
            fresh.setQuantity(line, counted.quantity(line));
          }
          fresh.setState(-1);
          marked = true;
          return true;
        },
        &held);
    if (!held) KeepFirstFailure(result.status, saved);
    if (marked && saved.done()) continue;
    const storage::TicketRecord& now = app.tickets()[static_cast<std::size_t>(n)];
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      recount(counted.drugIndex(line), -std::int64_t{counted.quantity(line)}, tally.dispensed);
      if (held || saved.failed() || now.state() != -1) continue;
      recount(now.drugIndex(line), TicketQuantity(now.quantity(line)), tally.dispensed);
    }
  }

  // Then each balance, rebuilt on the opening balance the drug file holds
  // now (another workstation may have set one meanwhile); only the drugs
  // whose balance in the file differs are written, one record each.
  if (storage::IoStatus read = core::RereadDrugs(app); !read) {
    result.status = read;
    return result;
  }
  auto& drugs = app.drugs();
  for (std::size_t d = 1; d <= drugs.capacity(); ++d) {
    const std::int64_t moves = tally.received[d] - tally.dispensed[d];
    if (ToBalance(moves + drugs[d].openingBalance()) == drugs[d].balance()) continue;
    core::Result written =
        core::UpdateDrug(app, static_cast<std::int32_t>(d), [&](storage::DrugRecord& rec) {
          const std::int32_t computed = ToBalance(moves + rec.openingBalance());
          if (computed == rec.balance()) return false;
          rec.setBalance(computed);
          return true;
        });
    if (written.done()) ++result.changed;
    KeepFirstFailure(result.status, written);
  }
  return result;
}

bool NetworkRecomputeBalances(core::App& app) {
  if (!core::NetworkActive(app)) return false;
  util::OleDate now = app.Now();
  if (now - app.lastNetworkRecompute < kQuarterHour) return false;
  app.lastNetworkRecompute = now;

  util::BusyPointer busy(app.platform());
  Tally tally = Count<false>(app);
  ApplyBalances(app, tally);
  for (std::int32_t r : tally.openReceipts) app.receipts()[static_cast<std::size_t>(r)].setReceiptState(-1);
  for (std::int32_t n : tally.openTickets) app.tickets()[static_cast<std::size_t>(n)].setState(-1);
  return true;
}

}  // namespace drugs
