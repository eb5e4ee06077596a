// Ticket files with fewer lines per ticket converted into ticket records:
// each layout's fields at their offsets, the lines the layout does not
// hold, short files and the rounding of Single quantities.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "storage/legacy_tickets.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "tests/support/legacy_files.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using testing_support::LegacyOffsets;
using testing_support::LegacyTicket;

// Little-endian numbers read back from a ticket record's bytes by shifts.
template <class U>
U GetLe(const TicketRecord& t, std::size_t offset) {
  U bits = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) {
    bits |= static_cast<U>(static_cast<U>(t.bytes()[offset + i]) << (8 * i));
  }
  return bits;
}
std::int16_t Int16At(const TicketRecord& t, std::size_t o) {
  return static_cast<std::int16_t>(GetLe<std::uint16_t>(t, o));
}
std::int32_t Int32At(const TicketRecord& t, std::size_t o) {
  return static_cast<std::int32_t>(GetLe<std::uint32_t>(t, o));
}
double DoubleAt(const TicketRecord& t, std::size_t o) {
  return std::bit_cast<double>(GetLe<std::uint64_t>(t, o));
}

struct LayoutCase {
  const LegacyOffsets* offsets;
  const LegacyTicketLayout* layout;
};

// A ticket that held something on every line and in every field before.
TicketRecord FullTicket() {
  TicketRecord t;
  for (int line = 1; line <= 30; ++line) {
    t.setDrugIndex(line, static_cast<std::int16_t>(900 + line));
    t.setQuantity(line, 50000 + line);
  }
  t.setDecisionStart(11);
  t.setDecisionAmount(22);
  t.setDecisionNumber(33);
  t.setManualVoucherNo(44);
  t.setMonthSerial(55);
  t.setYearSerial(66);
  t.bytes()[226] = 0x5A;  // reserved bytes are carried too
  t.bytes()[261] = 0xA5;
  return t;
}

class LegacyLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Every field of a record lands at its ticket offset; lines beyond the
// layout's count, the fields it does not hold and the bytes after 226 keep
// what the ticket held.
TEST_P(LegacyLayouts, EveryFieldLandsAtItsTicketOffset) {
  const LegacyOffsets& offsets = *GetParam().offsets;
  const LegacyTicketLayout& layout = *GetParam().layout;
  ASSERT_EQ(layout.slotLength, offsets.slot);
  ASSERT_EQ(layout.lines, offsets.lines);

  testing_support::TempFolder temp;
  const fs::path file = temp / "legacy.vlk";
  const LegacyTicket first = testing_support::SampleLegacyTicket(offsets, 1);
  const LegacyTicket third = testing_support::SampleLegacyTicket(offsets, 3);
  testing_support::WriteLegacyFile(file, offsets, {{1, first}, {3, third}}, 4);

  TicketTable table(6);
  for (std::size_t n = 1; n <= 6; ++n) table[n] = FullTicket();
  bool present = false;
  int yields = 0;
  ASSERT_TRUE(ConvertLegacyTickets(
      file, layout, table, [&] { ++yields; }, &present));
  EXPECT_TRUE(present);
  EXPECT_GT(yields, 0);

  const TicketRecord before = FullTicket();
  for (auto [n, sample] : {std::pair<std::size_t, LegacyTicket>{1, first}, {3, third}}) {
    SCOPED_TRACE(std::string(offsets.name) + " record " + std::to_string(n));
    const TicketRecord& t = table[n];
    for (int line = 1; line <= 30; ++line) {
      const std::size_t i = static_cast<std::size_t>(line - 1);
      if (line <= offsets.lines) {
        EXPECT_EQ(Int16At(t, 2 * i), sample.drugs[i]) << "drug of line " << line;
        EXPECT_EQ(Int32At(t, 60 + 4 * i), static_cast<std::int32_t>(sample.quantities[i]))
            << "quantity of line " << line;
      } else {
        EXPECT_EQ(t.drugIndex(line), before.drugIndex(line)) << "line " << line << " kept";
        EXPECT_EQ(t.quantity(line), before.quantity(line)) << "line " << line << " kept";
      }
    }
    EXPECT_EQ(DoubleAt(t, 180), sample.date);
    EXPECT_EQ(Int16At(t, 188), sample.classification);
    EXPECT_EQ(DoubleAt(t, 190), sample.patient);
    EXPECT_EQ(Int16At(t, 198), sample.reservedA);
    EXPECT_EQ(Int16At(t, 200), sample.user);
    EXPECT_EQ(Int32At(t, 202), sample.reservedB);
    EXPECT_EQ(Int16At(t, 206), sample.state);
    EXPECT_EQ(Int16At(t, 208), sample.decisionDays);
    EXPECT_EQ(Int32At(t, 210), sample.reservedC);
    if (offsets.decisionStart) {
      EXPECT_EQ(Int32At(t, 214), sample.decisionStart);
      EXPECT_EQ(Int32At(t, 218), sample.decisionAmount);
      EXPECT_EQ(Int32At(t, 222), sample.decisionNumber);
    } else {
      EXPECT_EQ(t.decisionStart(), before.decisionStart());
      EXPECT_EQ(t.decisionAmount(), before.decisionAmount());
      EXPECT_EQ(t.decisionNumber(), before.decisionNumber());
    }
    // The accessors read the same fields.
    EXPECT_EQ(t.reservedA(), sample.reservedA);
    EXPECT_EQ(t.reservedB(), sample.reservedB);
    EXPECT_EQ(t.reservedC(), sample.reservedC);
    EXPECT_EQ(t.patientIndex(), sample.patient);
    EXPECT_TRUE(std::equal(t.bytes().begin() + 226, t.bytes().end(), before.bytes().begin() + 226))
        << "bytes 226..261 kept";
  }

  // Record 2 of the file is zero, and records 5 and 6 lie beyond its end:
  // they clear the fields the layout carries.
  for (std::size_t n : {2u, 5u, 6u}) {
    SCOPED_TRACE(std::string(offsets.name) + " empty record " + std::to_string(n));
    const TicketRecord& t = table[n];
    EXPECT_EQ(t.drugIndex(1), 0);
    EXPECT_EQ(t.quantity(offsets.lines), 0);
    EXPECT_EQ(t.drugIndex(offsets.lines + 1), before.drugIndex(offsets.lines + 1));
    EXPECT_EQ(t.ticketDate(), 0);
    EXPECT_EQ(t.state(), 0);
    EXPECT_EQ(t.reservedC(), 0);
    EXPECT_EQ(t.yearSerial(), before.yearSerial());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LegacyLayouts,
    ::testing::Values(LayoutCase{&testing_support::kKeloOffsets, &kKeloTickets},
                      LayoutCase{&testing_support::kBruOffsets, &kBruTickets},
                      LayoutCase{&testing_support::kTwentyLineOffsets, &kTwentyLineTickets},
                      LayoutCase{&testing_support::kStoreOffsets, &kStoreTickets}),
    [](const auto& info) {
      return std::string(info.param.layout->lines == 10   ? "Kelo"
                         : info.param.layout->lines == 7  ? "Bru"
                         : info.param.layout->lines == 20 ? "TwentyLines"
                                                          : "Store");
    });

TEST(LegacyQuantities, SinglesRoundHalvesToEven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::pair<float, std::int32_t>> cases = {
      {2.5f, 2},         {3.5f, 4},     {0.5f, 0},           {1.5f, 2},
      {-2.5f, -2},       {-3.5f, -4},   {2.4999f, 2},        {2.5001f, 3},
      {7.0f, 7},         {-12.0f, -12}, {1e10f, 2147483647}, {-1e10f, -2147483647 - 1},
      {inf, 2147483647}, {nan, 0},
  };
  for (const auto& [single, whole] : cases) {
    EXPECT_EQ(RoundQuantity(single), whole) << single;
  }

  // And through a store record.
  testing_support::TempFolder temp;
  LegacyTicket t;
  t.drugs = {1, 2, 3};
  t.quantities = {2.5f, 3.5f, -0.5f};
  testing_support::WriteLegacyFile(temp / "storeoot.vlk", testing_support::kStoreOffsets, {{1, t}},
                                   1);
  TicketTable table(1);
  ASSERT_TRUE(ConvertLegacyTickets(temp / "storeoot.vlk", kStoreTickets, table, {}));
  EXPECT_EQ(table[1].quantity(1), 2);
  EXPECT_EQ(table[1].quantity(2), 4);
  EXPECT_EQ(table[1].quantity(3), 0);
}

// A missing file reads as an empty one and is not created; a file cut
// inside a record reads the rest of that record as zeros.
TEST(LegacyFiles, MissingAndCutFiles) {
  testing_support::TempFolder temp;
  TicketTable table(2);
  table[1] = FullTicket();
  bool present = true;
  ASSERT_TRUE(ConvertLegacyTickets(temp / "none.vlk", kKeloTickets, table, {}, &present));
  EXPECT_FALSE(present);
  EXPECT_FALSE(fs::exists(temp / "none.vlk"));
  EXPECT_EQ(table[1].drugIndex(1), 0);
  EXPECT_EQ(table[1].drugIndex(11), 911);

  const LegacyTicket sample = testing_support::SampleLegacyTicket(testing_support::kKeloOffsets, 2);
  std::string bytes = testing_support::LegacyRecord(testing_support::kKeloOffsets, sample);
  bytes.resize(30);  // drug numbers and five quantities
  std::ofstream(temp / "cut.vlk", std::ios::binary) << bytes;
  ASSERT_TRUE(ConvertLegacyTickets(temp / "cut.vlk", kKeloTickets, table, {}, &present));
  EXPECT_TRUE(present);
  EXPECT_EQ(table[1].drugIndex(10), sample.drugs[9]);
  EXPECT_EQ(table[1].quantity(5), static_cast<std::int32_t>(sample.quantities[4]));
  EXPECT_EQ(table[1].quantity(6), 0);
  EXPECT_EQ(table[1].ticketDate(), 0);

  // Not a regular file: refused by name.
  fs::create_directories(temp / "folder.vlk");
  const IoStatus refused = ConvertLegacyTickets(temp / "folder.vlk", kKeloTickets, table, {});
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.message().find("folder.vlk"), std::string::npos);
}

}  // namespace
}  // namespace storage
