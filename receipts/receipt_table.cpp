#include "receipts/receipt_table.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "core/future_dates.h"
#include "core/tables.h"
#include "storage/receipt_record.h"

namespace receipts {
namespace {

using storage::ReceiptRecord;

constexpr int kLines = ReceiptRecord::kLines;

std::size_t Index(std::int32_t n) { return static_cast<std::size_t>(n); }

// The refusal message carries the rejected receipt number.
core::Result NotAReceipt(std::int32_t receipt) {
  return core::Result::Refused("رقم الطلبية غير صحيح: " + std::to_string(receipt));
}

// Saturates to the 32-bit range; 2147483000 plus 1000 gives 2147483647 rather than wrapping.
std::int32_t ClampToLong(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Returns 0 when every slot up to the table's capacity is taken.
std::int32_t FirstFreeReceipt(const core::App& app) {
  const auto& table = app.receipts();
  for (std::size_t n = 1; n <= table.capacity(); ++n) {
    if (table[n].IsFree()) return static_cast<std::int32_t>(n);
  }
  return 0;
}

std::int32_t ReceiptLineCount(const ReceiptRecord& rec) {
  std::int32_t count = 0;
  for (int k = 1; k <= kLines; ++k) {
    // Every line with a drug above 0 counts, wherever it sits, so gaps do not end the count.
    if (rec.lineDrug(k) > 0) ++count;
  }
  return count;
}
std::int32_t ReceiptLineCount(const core::App& app, std::int32_t receipt) {
  return core::IsReceiptNumber(receipt) ? ReceiptLineCount(app.receipts()[Index(receipt)]) : 0;
}

// 0 means every line holds a drug or some non-zero value.
std::int32_t FirstEmptyReceiptLine(const ReceiptRecord& rec) {
  for (int k = 1; k <= kLines; ++k) {
    if (rec.lineDrug(k) == 0) return k;
  }
  return 0;
}
std::int32_t FirstEmptyReceiptLine(const core::App& app, std::int32_t receipt) {
  return core::IsReceiptNumber(receipt) ? FirstEmptyReceiptLine(app.receipts()[Index(receipt)])
                                        : 0;
}

std::int32_t ReceiptLineOfDrug(const ReceiptRecord& rec, std::int32_t drug) {
  std::int32_t found = 0;
  for (int k = 1; k <= kLines; ++k) {
    // The last matching line wins, because later matches overwrite earlier ones; 0 when none
    // matches.
    if (rec.lineDrug(k) == drug) found = k;
  }
  return found;
}
std::int32_t ReceiptLineOfDrug(const core::App& app, std::int32_t drug, std::int32_t receipt) {
  return core::IsReceiptNumber(receipt) ? ReceiptLineOfDrug(app.receipts()[Index(receipt)], drug)
                                        : 0;
}

core::Result ToggleSent(core::App& app, std::int32_t receipt) {
  if (!core::IsReceiptNumber(receipt)) return NotAReceipt(receipt);
  // The state is read from memory; the update below acts only if the stored record still has this
  // state.
  const int state = app.receipts()[Index(receipt)].receiptState();

  // The receipt goes first, as the file holds it: when it cannot be written,
  // or the file already holds it in the state asked for, no balance moves.
  ReceiptRecord moved;
  core::Result written = core::UpdateReceipt(app, receipt, [&](ReceiptRecord& fresh) {
    // Returning false leaves the record unwritten when its state changed since it was read.
    if (fresh.receiptState() != state) return false;
    fresh.setReceiptState(static_cast<std::int16_t>(-state));
    moved = fresh;
    return true;
  });
  if (!written.done()) {
    // A refusal whose in-memory record already shows the asked state counts as done, and no
    // balance moves.
    if (written.refused() && app.receipts()[Index(receipt)].receiptState() == -state) {
      return core::Result::Done();
    }
    return written;
  }

  core::Result first = core::Result::Done();
  for (int k = 1; k <= kLines; ++k) {
    const std::int32_t drug = moved.lineDrug(k);
    if (!core::IsDrugNumber(drug)) continue;
    // The old state sets the sign: from 1, quantity 50 adds 50 to the balance; from -1 it takes 50
    // away.
    const std::int64_t quantity = std::int64_t{moved.lineQuantity(k)} * state;
    const double expiry = moved.lineExpiry(k);
    // A return (a quantity of 0 or below) brings no stock with an expiry:
    // the drug keeps its own.
    const bool bringsStock = moved.lineQuantity(k) > 0;
    core::Result result = core::UpdateDrug(app, drug, [&](storage::DrugRecord& d) {
      d.setBalance(ClampToLong(d.balance() + quantity));
      if (bringsStock) d.setExpiryDate(expiry);
      return true;
    });
    // Only the first failure is returned; the remaining lines still move their balances.
    if (result.failed() && first.done()) first = result;
  }
  return first;
}

core::Result RemoveReceiptLine(core::App& app, std::int32_t receipt, std::int32_t line) {
  if (!core::IsReceiptNumber(receipt)) return NotAReceipt(receipt);
  if (line < 1 || line > kLines) return core::Result::Refused();
  ReceiptRecord& rec = app.receipts()[Index(receipt)];
  // A sent receipt (state -1) or one with fewer than two lines keeps its lines; the update repeats
  // this test on the stored record.
  if (rec.receiptState() == -1 || ReceiptLineCount(app, receipt) < 2) {
    return core::Result::Refused();
  }
  return core::UpdateReceipt(app, receipt, [&](ReceiptRecord& fresh) {
    if (fresh.receiptState() == -1 || ReceiptLineCount(fresh) < 2) return false;
    for (int i = line; i < kLines; ++i) {
      fresh.setLineDrug(i, fresh.lineDrug(i + 1));
      fresh.setLineQuantity(i, fresh.lineQuantity(i + 1));
      fresh.setLineExpiry(i, fresh.lineExpiry(i + 1));
    }
    fresh.setLineDrug(kLines, 0);
    fresh.setLineQuantity(kLines, 0);
    fresh.setLineExpiry(kLines, 0);
    return true;
  });
}

core::Result FixFutureReceiptDates(core::App& app) {
  const util::OleDate now = app.Now();
  auto& table = app.receipts();
  return core::RepairFutureDates(
      app, table.capacity(), [&](std::size_t n) { return table[n].receiptDate(); },
      [&](std::size_t n, double date) {
        return core::UpdateReceipt(app, static_cast<std::int32_t>(n), [&](ReceiptRecord& rec) {
          // A date that is no longer later than the time read at the start is left alone and not
          // written.
          if (!(rec.receiptDate() > now)) return false;
          rec.setReceiptDate(date);
          return true;
        });
      });
}

}  // namespace receipts
