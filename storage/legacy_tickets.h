#pragma once
// Ticket files with fewer lines per ticket, converted into the ticket table:
// "O99.vlk" of Kelo (10 lines) and Bru (7 lines), "storeoot.vlk" of Store 3.0
// (30 lines, quantities as Single) and the data folder's own 20-line file
// "qzd-a-oot.vlk". Record n lies at byte (n - 1) * slot. Each record holds
// the drug numbers (Integer) of its lines from byte 0, then the quantities,
// then the fields of a ticket packed as in the ticket record:
//
//   +0 date (Date)          +8 classification     +10 recipient (Double)
//   +18 reservedA           +20 user              +22 reservedB (Long)
//   +26 state               +28 decision days     +30 reservedC (Long)
//   +34 decision start, +38 amount, +42 number (Long; not in the store file)

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "storage/fields.h"
#include "storage/record_file.h"
#include "storage/ticket_record.h"

namespace storage {

struct LegacyTicketLayout {
  std::size_t slotLength;  // bytes from one record to the next
  int lines;
  bool singleQuantities;  // Single quantities (rounded); otherwise Integer
  bool decision;          // decision start, amount and number are taken

  std::size_t QuantitiesAt() const { return 2 * static_cast<std::size_t>(lines); }
  std::size_t FieldsAt() const {
    return QuantitiesAt() + (singleQuantities ? 4u : 2u) * static_cast<std::size_t>(lines);
  }
  // The bytes of a record that are read.
  std::size_t UsedBytes() const { return FieldsAt() + (decision ? 46u : 34u); }
};

inline constexpr LegacyTicketLayout kKeloTickets{128, 10, false, true};
inline constexpr LegacyTicketLayout kBruTickets{128, 7, false, true};
inline constexpr LegacyTicketLayout kStoreTickets{226, 30, true, false};
inline constexpr LegacyTicketLayout kTwentyLineTickets{128, 20, false, true};

// A Single quantity as a whole number: halves go to the even neighbour; a
// value beyond the range of a Long is held at its end, and one that is not a
// number reads 0.
std::int32_t RoundQuantity(float quantity);

// Copies the fields of one record (UsedBytes of it; a shorter span reads
// zeros for the rest) into the ticket. Lines beyond the layout's count and
// the fields the layout does not hold keep what the ticket held.
void ApplyLegacyTicket(const LegacyTicketLayout& layout, ConstBytes legacy, TicketRecord& ticket);

// Converts records 1..capacity of the file into the same elements of the
// table, reading the file in blocks and calling yield after each. A file
// shorter than that gives zero records, which clear the fields they carry.
// A missing file converts as an empty one; *present tells whether it was
// there. A file that cannot be read stops the conversion part way: the
// caller converts into a table of its own and drops it then.
IoStatus ConvertLegacyTickets(const std::filesystem::path& file, const LegacyTicketLayout& layout,
                              TicketTable& table, const std::function<void()>& yield,
                              bool* present = nullptr);

}  // namespace storage
