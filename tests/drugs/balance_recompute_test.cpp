/*
 * Checks drugs::RecomputeBalances and drugs::NetworkRecomputeBalances against a core::App built on
 * fakes. Each test fills drugs, tickets and receipts in memory and usually writes them to the data
 * folder with Store(). It then runs a recompute and compares the balances in memory and the raw
 * bytes on disk. A balance is rebuilt as the opening balance plus receipt quantities minus ticket
 * quantities, and documents in state 1 come out in state -1. The fake clock counts in days and is
 * moved in fractions of a day, which is how the hourly and fifteen-minute limits are reached.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/tables.h"
#include "drugs/balance_recompute.h"
#include "storage/data_files.h"
#include "storage/drug_record.h"
#include "storage/record_file.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"
#include "util/files.h"

namespace {

class Recompute : public ::testing::Test {
 protected:
  // Members are built in declaration order, so folder exists before platform takes its path, and
  // clock, platform and ui exist before app is handed them. The data folder is made up front so
  // Store() and the recompute have somewhere to write.
  Recompute() : platform(folder.path()), app(clock, platform, ui) {
    std::filesystem::create_directories(DataFolder());
  }
  // The data files sit in Files/DBI under the fake platform's program folder.
  std::filesystem::path DataFolder() const { return platform.programFolder / "Files" / "DBI"; }
  // Reads a whole data file as raw bytes so tests can pick fields out at fixed offsets. A file
  // that cannot be opened yields an empty vector.
  std::vector<char> ReadFile(const char* name) const {
    std::ifstream in(DataFolder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Fills ticket n with one line per pair, numbering lines from 1 in list order, then sets its
  // state and a fixed date. Drug numbers are narrowed to std::int16_t.
  void Ticket(std::size_t n, std::int16_t state, std::initializer_list<std::pair<int, int>> lines) {
    int line = 0;
    for (auto [drug, q] : lines) {
      app.tickets()[n].setDrugIndex(++line, static_cast<std::int16_t>(drug));
      app.tickets()[n].setQuantity(line, q);
    }
    app.tickets()[n].setState(state);
    app.tickets()[n].setTicketDate(46000.25);
  }
  // The receipt counterpart of Ticket; receipt line drugs are passed on without narrowing.
  void Receipt(std::size_t n, std::int16_t state, std::initializer_list<std::pair<int, int>> lines) {
    int line = 0;
    for (auto [drug, q] : lines) {
      app.receipts()[n].setLineDrug(++line, drug);
      app.receipts()[n].setLineQuantity(line, q);
    }
    app.receipts()[n].setReceiptState(state);
    app.receipts()[n].setReceiptDate(46000.2);
  }

  // The tables as set up so far into their files, as a loaded run finds them.
  void Store() { testing_support::StoreTables(app); }

  testing_support::TempFolder folder;
  testing_support::FakeClock clock{46000.5};
  testing_support::FakePlatform platform;
  testing_support::ScriptedInteraction ui;
  core::App app;
};

TEST_F(Recompute, BalanceIsOpeningPlusReceiptsMinusTicketsAndOpenDocumentsAreClosed) {
  app.drugs()[7].setDrugName("باراسيتامول");
  app.drugs()[7].setOpeningBalance(100);
  app.drugs()[7].setBalance(3);
  Receipt(1, 1, {{7, 50}});
  Receipt(2, -1, {{7, 30}});
  Ticket(1, 1, {{7, 20}});
  Ticket(2, -1, {{7, 5}});
  app.settings().setCurrentUser(4);
  Store();

  auto result = drugs::RecomputeBalances(app);
  ASSERT_TRUE(result.status) << result.status.message();
  EXPECT_FALSE(result.skipped);
  // The stale balance of 3 makes drug 7 the one changed record.
  EXPECT_EQ(result.changed, 1);
  // 100 opening + 50 + 30 received - 20 - 5 ticketed = 155: documents count whether open (1) or
  // already closed (-1).
  EXPECT_EQ(app.drugs()[7].balance(), 155);
  EXPECT_EQ(app.receipts()[1].receiptState(), -1);
  EXPECT_EQ(app.tickets()[1].state(), -1);

  // The closed documents and the changed drug are on disk, stamped with the user.
  auto tickets = ReadFile(storage::kTicketFile);
  // Ticket 1 is the first 262-byte record, with its state at byte 206 and, at byte 200, the user
  // from settings().setCurrentUser.
  ASSERT_EQ(tickets.size(), 2u * 262u);
  std::int16_t state = 0, user = 0;
  std::memcpy(&state, tickets.data() + 206, 2);
  std::memcpy(&user, tickets.data() + 200, 2);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(user, 4);
  auto receipts = ReadFile(storage::kReceiptFile);
  ASSERT_EQ(receipts.size(), 2u * 544u);
  // Receipt 1's state sits at byte 526 of its 544-byte record.
  std::memcpy(&state, receipts.data() + 526, 2);
  EXPECT_EQ(state, -1);
  auto drugFile = ReadFile(storage::kDrugFile);
  ASSERT_GE(drugFile.size(), 7u * 143u);
  std::int32_t balance = 0;
  // Drug n starts at (n - 1) * 143, so drug 7's four-byte balance is read from 858 + 43 = 901.
  std::memcpy(&balance, drugFile.data() + 6 * 143 + 43, 4);
  EXPECT_EQ(balance, 155);
}

TEST_F(Recompute, RunsAtMostOnceAnHourUnlessForced) {
  app.drugs()[1].setOpeningBalance(10);
  Store();
  // The first run sets drug 1's balance to its opening balance of 10.
  EXPECT_EQ(drugs::RecomputeBalances(app).changed, 1);

  app.drugs()[1].setOpeningBalance(20);
  Store();
  // With the clock in days, 59.0 / 1440 is 59 minutes, still inside the hour, so the run is
  // skipped and the new opening balance of 20 is ignored.
  clock.Advance(59.0 / 1440);
  auto again = drugs::RecomputeBalances(app);
  EXPECT_TRUE(again.skipped);
  EXPECT_EQ(app.drugs()[1].balance(), 10);

  // Forcing ignores the hour and takes the stored opening balance of 20.
  EXPECT_EQ(drugs::RecomputeBalances(app, /*force=*/true).changed, 1);
  EXPECT_EQ(app.drugs()[1].balance(), 20);

  app.drugs()[1].setOpeningBalance(30);
  Store();
  // 61 minutes after the forced run is past the hour, so the hour is counted from the last run,
  // forced or not.
  clock.Advance(61.0 / 1440);  // an hour after the forced run
  EXPECT_FALSE(drugs::RecomputeBalances(app).skipped);
  EXPECT_EQ(app.drugs()[1].balance(), 30);
}

TEST_F(Recompute, OnlyTheDrugsWhoseBalanceChangedAreWritten) {
  app.drugs()[1].setOpeningBalance(10);
  app.drugs()[1].setBalance(10);
  app.drugs()[2].setOpeningBalance(5);
  app.drugs()[2].setBalance(99);
  Store();
  // Another workstation's change to drug 1 after this run loaded it: the
  // recomputation leaves that record as the file holds it.
  storage::DrugRecord elsewhere = app.drugs()[1];
  elsewhere.setDrugName("اسم جديد");
  // Writes record 1 alone, at 143 bytes a record, as another workstation would.
  ASSERT_TRUE(storage::WriteRecord(DataFolder() / storage::kDrugFile, 143, 1, elsewhere.bytes()));

  // Drug 1's balance already equals its opening balance and drug 2's 99 does not, so only record 2
  // is rewritten and record 1 keeps the other workstation's name.
  auto result = drugs::RecomputeBalances(app);
  EXPECT_EQ(result.changed, 1);
  storage::DrugTable stored(1500);
  ASSERT_TRUE(stored.Load(DataFolder() / storage::kDrugFile));
  EXPECT_EQ(stored[1], elsewhere);
  EXPECT_EQ(stored[2].balance(), 5);
  EXPECT_EQ(ReadFile(storage::kDrugFile).size(), 2u * 143u) << "no whole-file write";
}

TEST_F(Recompute, OutOfRangeQuantitiesCountAsOneButReturnsCountAsTheyStand) {
  struct Case {
    bool onTicket;
    int quantity;
    int expectedBalance;  // opening balance 1000
  };
  // On a ticket, 7000000 or a negative quantity counts as 1 while 6000000 is taken whole. On a
  // receipt, 7000000 counts as 1 but -40 and 6000000 are taken as they stand, so a negative
  // receipt line lowers the balance.
  const Case cases[] = {
      {true, 7000000, 999},   // a slip: counts as 1
      {true, -4, 999},        // a negative ticket quantity counts as 1
      {true, 6000000, 1000 - 6000000},
      {false, -40, 960},      // a return on a receipt
      {false, 7000000, 1001},
      {false, 6000000, 6001000},
  };
  for (const auto& c : cases) {
    // Each pass empties ticket 1 and receipt 1 so only this case's line counts.
    app.tickets()[1] = {};
    app.receipts()[1] = {};
    app.drugs()[2].setOpeningBalance(1000);
    if (c.onTicket) {
      Ticket(1, -1, {{2, c.quantity}});
    } else {
      Receipt(1, -1, {{2, c.quantity}});
    }
    Store();
    // Forced, because the clock never moves between passes and every run after the first would be
    // skipped.
    ASSERT_TRUE(drugs::RecomputeBalances(app, true).status);
    EXPECT_EQ(app.drugs()[2].balance(), c.expectedBalance) << c.onTicket << " " << c.quantity;
  }
}

TEST_F(Recompute, SumsAreExactBeyondSinglePrecision) {
  // 16777217 cannot be held by a 4-byte float.
  app.drugs()[3].setOpeningBalance(16777216);
  Receipt(1, -1, {{3, 1}});
  Ticket(1, -1, {{3, 3}});
  Ticket(2, -1, {{3, 1}});
  Receipt(2, -1, {{3, 5000000}, {4, 1}});
  Store();
  ASSERT_TRUE(drugs::RecomputeBalances(app, true).status);
  // 16777216 + 1 + 5000000 - 3 - 1 = 21777213; in a float, 16777216 + 1 would round back to
  // 16777216. Drug 4's line on receipt 2 does not touch drug 3.
  EXPECT_EQ(app.drugs()[3].balance(), 16777216 + 1 + 5000000 - 4);
}

TEST_F(Recompute, DamagedDrugNumbersAreSkipped) {
  Ticket(1, -1, {{9999, 5}, {-3, 5}, {1, 2}});
  Receipt(1, -1, {{1501, 5}, {-1, 5}, {1, 7}});
  // Lines naming 9999, -3, 1501 or -1 are passed over; only drug 1's lines count, 0 + 7 - 2 = 5.
  // Nothing was stored, and the run still succeeds.
  ASSERT_TRUE(drugs::RecomputeBalances(app, true).status);
  EXPECT_EQ(app.drugs()[1].balance(), 5);
}

TEST_F(Recompute, NetworkVariantRunsOnlyWhenActiveEveryFifteenMinutesAndWritesNothing) {
  app.drugs()[5].setOpeningBalance(40);
  Ticket(1, 1, {{5, 10}});
  // Without network.txt in the data folder, the network variant does nothing and returns false.
  EXPECT_FALSE(drugs::NetworkRecomputeBalances(app));  // no stamp: not active

  ASSERT_TRUE(util::WriteTextFile(DataFolder() / "network.txt", "45999"));
  EXPECT_TRUE(drugs::NetworkRecomputeBalances(app));
  // With the stamp it runs: 40 - 10 = 30 and ticket 1 is closed, but only in memory, since none of
  // the three data files exists afterwards.
  EXPECT_EQ(app.drugs()[5].balance(), 30);
  EXPECT_EQ(app.tickets()[1].state(), -1);
  for (const char* file : {storage::kTicketFile, storage::kDrugFile, storage::kReceiptFile}) {
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / file)) << file;
  }

  app.drugs()[5].setOpeningBalance(50);
  // 14 minutes later it declines and the balance stays 30 despite the new opening balance of 50.
  clock.Advance(14.0 / 1440);
  EXPECT_FALSE(drugs::NetworkRecomputeBalances(app));
  EXPECT_EQ(app.drugs()[5].balance(), 30);
  clock.Advance(1.0 / 1440);
  // At 15 minutes it runs again, 50 - 10 = 40, still counting ticket 1 although that ticket is now
  // closed.
  EXPECT_TRUE(drugs::NetworkRecomputeBalances(app));
  EXPECT_EQ(app.drugs()[5].balance(), 40);
}

}  // namespace
