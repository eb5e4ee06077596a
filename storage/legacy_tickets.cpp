/*
 * Converts older ticket files into the ticket table, slot by slot. ConvertLegacyTickets reads the
 * file in blocks of 5000 records and gives each record's used bytes to ApplyLegacyTicket.
 * ApplyLegacyTicket decodes the drug numbers, quantities and ticket fields at the layout's
 * offsets. Single quantities are rounded through RoundQuantity. A ticket is assigned only when
 * something in it changed. yield is called after each block.
 */
#include "storage/legacy_tickets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace storage {

std::int32_t RoundQuantity(float quantity) {
  // A NaN quantity reads 0.
  if (std::isnan(quantity)) return 0;
  // nearbyint rounds in the default mode: to nearest, halves to even.
  const double whole = std::nearbyint(static_cast<double>(quantity));
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  // The clamp comes before the cast, because converting an out-of-range double to int32 is
  // undefined. For example, 3e10 gives 2147483647, 2.5 gives 2 and 3.5 gives 4.
  return static_cast<std::int32_t>(std::clamp(whole, kLow, kHigh));
}

void ApplyLegacyTicket(const LegacyTicketLayout& layout, ConstBytes legacy, TicketRecord& ticket) {
  // The ticket is decoded into a copy, so the comparison at the end can tell whether anything
  // changed.
  TicketRecord next = ticket;
  const std::size_t q = layout.QuantitiesAt();
  for (int line = 1; line <= layout.lines; ++line) {
    const auto i = static_cast<std::size_t>(line - 1);
    // Drug numbers sit at 2·(line − 1), and quantities start at QuantitiesAt. For Kelo's 10 lines,
    // quantities start at byte 20 and the fields at byte 40, and 86 bytes are read.
    next.setDrugIndex(line, ReadInteger(legacy, 2 * i));
    next.setQuantity(line, layout.singleQuantities ? RoundQuantity(ReadSingle(legacy, q + 4 * i))
                                                   : ReadInteger(legacy, q + 2 * i));
  }
  const std::size_t f = layout.FieldsAt();
  next.setTicketDate(ReadDate(legacy, f));
  next.setClassification(ReadInteger(legacy, f + 8));
  next.setPatientIndex(ReadDouble(legacy, f + 10));
  next.setReservedA(ReadInteger(legacy, f + 18));
  next.setUserNumber(ReadInteger(legacy, f + 20));
  next.setReservedB(ReadLong(legacy, f + 22));
  next.setState(ReadInteger(legacy, f + 26));
  next.setDecisionDays(ReadInteger(legacy, f + 28));
  next.setReservedC(ReadLong(legacy, f + 30));
  if (layout.decision) {
    next.setDecisionStart(ReadLong(legacy, f + 34));
    next.setDecisionAmount(ReadLong(legacy, f + 38));
    next.setDecisionNumber(ReadLong(legacy, f + 42));
  }
  // Records that stay as they were are not written: the pages of a table's
  // untouched records cost no memory.
  if (!(next == ticket)) ticket = next;
}

IoStatus ConvertLegacyTickets(const std::filesystem::path& file, const LegacyTicketLayout& layout,
                              TicketTable& table, const std::function<void()>& yield,
                              bool* present) {
  constexpr std::size_t kBlock = 5000;
  const std::size_t last = table.capacity();
  // Capped at the slot length so a record's span never runs into the next record.
  const std::size_t used = std::min(layout.UsedBytes(), layout.slotLength);
  std::vector<std::uint8_t> block(kBlock * layout.slotLength);
  bool there = false;
  for (std::size_t first = 1; first <= last; first += kBlock) {
    // The last block may be shorter; a capacity of 500000 gives exactly 100 full blocks.
    const std::size_t count = std::min(kBlock, last - first + 1);
    bool blockPresent = false;
    if (IoStatus s =
            ReadRecordsIfPresent(file, layout.slotLength, first, count, block, &blockPresent);
        !s) {
      // On a failed read the blocks before this one stay converted in the table.
      if (present) *present = blockPresent;
      return s;
    }
    // Whether the file is there is taken from the first block's read only.
    if (first == 1) there = blockPresent;
    for (std::size_t k = 0; k < count; ++k) {
      const ConstBytes legacy(block.data() + k * layout.slotLength, used);
      ApplyLegacyTicket(layout, legacy, table[first + k]);
    }
    if (yield) yield();
  }
  if (present) *present = there;
  return IoStatus::Ok();
}

}  // namespace storage
