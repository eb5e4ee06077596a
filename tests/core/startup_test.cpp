/*
 * Tests the start-up sequence, settings storage and program-type checks through the fixture's app,
 * clock, platform and ui. The start-up tests cover creating the data folder with empty tables,
 * reading stored records, stopping with a message that names an unreadable or non-regular file,
 * and removing temporary files. Tests that need a second load build another core::App over the
 * same clock, platform and ui, so it reads the files the first one wrote.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "core/settings.h"
#include "core/startup.h"
#include "storage/settings_record.h"
#include "tests/core/core_fixture.h"

namespace {

using core_test::AppFixture;

TEST(LoadingAnimation, GrowsOneCharacterPerTickAndStartsAgainAfter27) {
  core::LoadingAnimation animation;
  // This text is 26 characters long, including four trailing spaces. Ticks 1 to 26 return ever
  // longer prefixes of it, tick 27 returns the empty string, and tick 28 starts over with "L".
  const std::string full = "Loading ...please wait    ";
  for (int tick = 1; tick <= 26; ++tick) {
    EXPECT_EQ(animation.Tick(), full.substr(0, static_cast<std::size_t>(tick))) << tick;
  }
  EXPECT_EQ(animation.Tick(), "");
  EXPECT_EQ(animation.Tick(), "L");
}

using StartupSequence = AppFixture;

TEST_F(StartupSequence, NewProgramFolderGetsDataFolderAndBlankTables) {
  // The test relies on the data folder not existing yet, so that start-up has to create it.
  ASSERT_FALSE(std::filesystem::exists(platform.programFolder / "Files"));
  ASSERT_TRUE(core::RunStartupSequence(app));

  EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
  // Both tables must exist as zero-byte files after start-up.
  for (const char* name : {"PIOP.vlk", "oottormo.vlk"}) {
    ASSERT_TRUE(std::filesystem::exists(DataFolder() / name)) << name;
    EXPECT_EQ(std::filesystem::file_size(DataFolder() / name), 0u) << name;
  }
  // These are the values expected when no settings record exists.
  EXPECT_EQ(app.settings().programType(), 0);
  EXPECT_EQ(app.settings().ticketCount(), 20000);
  // The platform's yield counter must have gone up during start-up.
  EXPECT_GT(platform.yields, 0);
}

TEST_F(StartupSequence, FromNetworkPathCreatesNoFolder) {
  // When the program runs from a network path, no folder is created, yet the default ticket count
  // still applies.
  platform.network = true;
  ASSERT_TRUE(core::RunStartupSequence(app));
  EXPECT_FALSE(std::filesystem::exists(platform.programFolder / "Files"));
  EXPECT_EQ(app.settings().ticketCount(), 20000);
}

TEST_F(StartupSequence, LoadsStoredSettingsAndTicketsAndLogsNobodyIn) {
  std::filesystem::create_directories(DataFolder());
  storage::SettingsTable settings(1);
  settings[1].setProgramType(1001);
  // The user is stored as 5 but is expected to be 0 after loading, so loading logs nobody in.
  settings[1].setCurrentUser(5);
  settings[1].setHospitalName("مستشفي الحميات");
  ASSERT_TRUE(settings.SaveRecord(DataFolder() / "PIOP.vlk", 1));
  // The table holds 30 slots but only three records are written. The loaded count for "tickets"
  // must be 3, not 30.
  storage::TicketTable tickets(30);
  for (std::size_t n = 1; n <= 3; ++n) {
    tickets[n].setDrugIndex(1, static_cast<std::int16_t>(n));
    tickets[n].setState(1);
    ASSERT_TRUE(tickets.SaveRecord(DataFolder() / "oottormo.vlk", n));
  }

  ASSERT_TRUE(core::RunStartupSequence(app));
  EXPECT_EQ(app.settings().programType(), 1001);
  EXPECT_EQ(app.settings().currentUser(), 0);
  EXPECT_EQ(app.settings().hospitalName(), "مستشفي الحميات");
  EXPECT_EQ(app.tickets()[3].drugIndex(1), 3);
  auto counts = core::LoadedTableCounts(app);
  ASSERT_GE(counts.size(), 2u);
  EXPECT_EQ(counts[1], (std::pair<std::string, long>{"tickets", 3}));
}

TEST_F(StartupSequence, AnUnreadableFileStopsWithItsMessage) {
  std::filesystem::create_directories(DataFolder() / "PIOP.vlk");  // a folder cannot be read
  auto status = core::RunStartupSequence(app);
  EXPECT_FALSE(status);
  // The failure message must name the file that could not be read.
  EXPECT_NE(status.message().find("PIOP.vlk"), std::string::npos);
}

// A FIFO in place of a table file (nothing writes it) would hold a plain
// open for ever: the start-up stops at once with the file's name instead.
TEST_F(StartupSequence, AFileThatIsNotARegularFileStopsItWithoutWaiting) {
  // Each file name gets its own round with a clean folder and a new App, so that only one FIFO is
  // ever present.
  for (const char* name : {"PIOP.vlk", "oottormo.vlk", "In99.vlk", "nfqpatient.vlk"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    ASSERT_EQ(::mkfifo((DataFolder() / name).c_str(), 0644), 0);
    core::App run(clock, platform, ui);

    auto status = core::RunStartupSequence(run);

    EXPECT_FALSE(status);
    EXPECT_NE(status.message().find(name), std::string::npos) << status.message();
    // The FIFO must still be there after the failure, so start-up neither removes it nor replaces
    // it.
    EXPECT_EQ(std::filesystem::status(DataFolder() / name).type(),
              std::filesystem::file_type::fifo);
  }
}

TEST_F(StartupSequence, RemovesTheTemporaryFilesOfInterruptedWrites) {
  std::filesystem::create_directories(DataFolder());
  // Both names with temporary suffixes must be removed. The real table file and the unrelated file
  // must stay.
  for (const char* name :
       {".DrugOP.vlk.tormo-tmp-Q7x2Lp", "Mrd99.vlk.tmp-4242", "DrugOP.vlk", "notes.txt"}) {
    std::ofstream(DataFolder() / name) << "x";
  }

  ASSERT_TRUE(core::RunStartupSequence(app));

  EXPECT_FALSE(std::filesystem::exists(DataFolder() / ".DrugOP.vlk.tormo-tmp-Q7x2Lp"));
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Mrd99.vlk.tmp-4242"));
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "notes.txt"));
  // DrugOP.vlk must still hold its one byte, so it is left untouched rather than truncated.
  EXPECT_EQ(std::filesystem::file_size(DataFolder() / "DrugOP.vlk"), 1u);
}

using Settings = AppFixture;

TEST_F(Settings, SaveWritesRecordOneAndLoadKeepsEverythingButTheUser) {
  std::filesystem::create_directories(DataFolder());
  app.settings().setProgramType(1004);
  app.settings().setCurrentUser(3);
  app.settings().setUserPassword(9, 1234);
  ASSERT_TRUE(core::SaveSettings(app));

  auto bytes = ReadFile("PIOP.vlk");
  // A settings record is 252 bytes long. The program type is a 16-bit value at offset 218, read
  // here in host byte order.
  ASSERT_EQ(bytes.size(), 252u);
  std::int16_t type = 0;
  std::memcpy(&type, bytes.data() + 218, 2);
  EXPECT_EQ(type, 1004);

  core::App again(clock, platform, ui);
  ASSERT_TRUE(core::LoadSettings(again));
  EXPECT_EQ(again.settings().programType(), 1004);
  // The password survives the save and reload, while the current user goes back to 0.
  EXPECT_EQ(again.settings().userPassword(9), 1234);
  EXPECT_EQ(again.settings().currentUser(), 0);
  EXPECT_TRUE(core::IsAdministrationStore(again));
  EXPECT_FALSE(core::IsStateExpense(again));
}

TEST_F(Settings, ProgramTypeTests) {
  struct Case {
    std::int16_t type;
    bool state, outpatient, hospital, administration;
  };
  // Each type from 1001 to 1004 turns on exactly one check, and type 0 turns on none.
  for (const auto& c : {Case{0, false, false, false, false}, Case{1001, true, false, false, false},
                        Case{1002, false, true, false, false}, Case{1003, false, false, true, false},
                        Case{1004, false, false, false, true}}) {
    app.settings().setProgramType(c.type);
    EXPECT_EQ(core::IsStateExpense(app), c.state) << c.type;
    EXPECT_EQ(core::IsOutpatient(app), c.outpatient) << c.type;
    EXPECT_EQ(core::IsHospitalStore(app), c.hospital) << c.type;
    EXPECT_EQ(core::IsAdministrationStore(app), c.administration) << c.type;
  }
}

}  // namespace
