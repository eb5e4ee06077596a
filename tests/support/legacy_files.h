#pragma once
// Ticket files with fewer lines per ticket, built byte by byte for the
// tests of their conversion: numbers are put at their offsets as
// little-endian bytes by shifts, not through the library's field writers,
// so that a test checks the offsets of each layout independently.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The offsets of one layout, as its table gives them.
struct LegacyOffsets {
  const char* name;
  std::size_t slot;
  int lines;
  std::size_t quantities;
  bool singleQuantities;
  std::size_t date, classification, patient, reservedA, user, reservedB, state, decisionDays,
      reservedC;
  std::optional<std::size_t> decisionStart, decisionAmount, decisionNumber;
};

inline const LegacyOffsets kKeloOffsets{
    "Kelo O99.vlk", 128, 10, 20, false, 40, 48, 50, 58, 60, 62, 66, 68, 70, 74, 78, 82};
inline const LegacyOffsets kBruOffsets{
    "Bru O99.vlk", 128, 7, 14, false, 28, 36, 38, 46, 48, 50, 54, 56, 58, 62, 66, 70};
inline const LegacyOffsets kTwentyLineOffsets{
    "qzd-a-oot.vlk", 128, 20, 40, false, 80, 88, 90, 98, 100, 102, 106, 108, 110, 114, 118, 122};
inline const LegacyOffsets kStoreOffsets{"storeoot.vlk",
                                         226,
                                         30,
                                         60,
                                         true,
                                         180,
                                         188,
                                         190,
                                         198,
                                         200,
                                         202,
                                         206,
                                         208,
                                         210,
                                         std::nullopt,
                                         std::nullopt,
                                         std::nullopt};

struct LegacyTicket {
  std::vector<std::int16_t> drugs;
  std::vector<float> quantities;  // whole numbers for the Integer layouts
  double date = 0;
  std::int16_t classification = 0;
  double patient = 0;
  std::int16_t reservedA = 0;
  std::int16_t user = 0;
  std::int32_t reservedB = 0;
  std::int16_t state = 0;
  std::int16_t decisionDays = 0;
  std::int32_t reservedC = 0;
  std::int32_t decisionStart = 0;
  std::int32_t decisionAmount = 0;
  std::int32_t decisionNumber = 0;
};

template <class U>
void PutLe(std::string& bytes, std::size_t offset, U bits) {
  for (std::size_t i = 0; i < sizeof(U); ++i) {
    bytes.at(offset + i) = static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
}
inline void PutInteger(std::string& b, std::size_t o, std::int16_t v) {
  PutLe(b, o, static_cast<std::uint16_t>(v));
}
inline void PutLong(std::string& b, std::size_t o, std::int32_t v) {
  PutLe(b, o, static_cast<std::uint32_t>(v));
}
inline void PutSingle(std::string& b, std::size_t o, float v) {
  PutLe(b, o, std::bit_cast<std::uint32_t>(v));
}
inline void PutDouble(std::string& b, std::size_t o, double v) {
  PutLe(b, o, std::bit_cast<std::uint64_t>(v));
}

// A ticket whose every field holds a value of its own, negative ones
// among them; `seed` makes the tickets of one file differ.
inline LegacyTicket SampleLegacyTicket(const LegacyOffsets& layout, int seed) {
  LegacyTicket t;
  for (int line = 1; line <= layout.lines; ++line) {
    t.drugs.push_back(static_cast<std::int16_t>(line == 2 ? -7 - seed : seed * 40 + line));
    const int q = seed * 100 + line;
    t.quantities.push_back(static_cast<float>(line % 2 == 1 ? -q : q));
  }
  t.date = 45000.25 + seed;
  t.classification = static_cast<std::int16_t>(seed % 2 == 0 ? 66 : -3);
  t.patient = 1234.0 + seed;
  t.reservedA = static_cast<std::int16_t>(-11 - seed);
  t.user = static_cast<std::int16_t>(seed % 9 + 1);
  t.reservedB = -123456789 + seed;
  t.state = -1;
  t.decisionDays = static_cast<std::int16_t>(180 + seed);
  t.reservedC = 987654321 - seed;
  t.decisionStart = 45100 + seed;
  t.decisionAmount = -5000 - seed;
  t.decisionNumber = 777000 + seed;
  return t;
}

// The image of one record: the slot's length, unused bytes zero.
inline std::string LegacyRecord(const LegacyOffsets& layout, const LegacyTicket& t) {
  std::string b(layout.slot, '\0');
  for (std::size_t i = 0; i < t.drugs.size(); ++i) PutInteger(b, 2 * i, t.drugs[i]);
  for (std::size_t i = 0; i < t.quantities.size(); ++i) {
    if (layout.singleQuantities) {
      PutSingle(b, layout.quantities + 4 * i, t.quantities[i]);
    } else {
      PutInteger(b, layout.quantities + 2 * i, static_cast<std::int16_t>(t.quantities[i]));
    }
  }
  PutDouble(b, layout.date, t.date);
  PutInteger(b, layout.classification, t.classification);
  PutDouble(b, layout.patient, t.patient);
  PutInteger(b, layout.reservedA, t.reservedA);
  PutInteger(b, layout.user, t.user);
  PutLong(b, layout.reservedB, t.reservedB);
  PutInteger(b, layout.state, t.state);
  PutInteger(b, layout.decisionDays, t.decisionDays);
  PutLong(b, layout.reservedC, t.reservedC);
  if (layout.decisionStart) PutLong(b, *layout.decisionStart, t.decisionStart);
  if (layout.decisionAmount) PutLong(b, *layout.decisionAmount, t.decisionAmount);
  if (layout.decisionNumber) PutLong(b, *layout.decisionNumber, t.decisionNumber);
  return b;
}

// A file of `records` slots; the tickets given fill their slots, the
// others are zero.
inline void WriteLegacyFile(const std::filesystem::path& file, const LegacyOffsets& layout,
                            const std::map<std::size_t, LegacyTicket>& tickets,
                            std::size_t records) {
  std::filesystem::create_directories(file.parent_path());
  std::string bytes(records * layout.slot, '\0');
  for (const auto& [n, t] : tickets) {
    bytes.replace((n - 1) * layout.slot, layout.slot, LegacyRecord(layout, t));
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
