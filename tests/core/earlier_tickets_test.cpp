// The 20-line ticket file of a data folder, converted at the first start
// before anything opens the ticket file.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/earlier_tickets.h"
#include "core/startup.h"
#include "storage/data_files.h"
#include "storage/ticket_record.h"
#include "tests/core/core_fixture.h"
#include "tests/support/legacy_files.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using testing_support::LegacyTicket;
using testing_support::SampleLegacyTicket;

class EarlierTicketsTest : public core_test::AppFixture {
 protected:
  fs::path Earlier() const { return DataFolder() / storage::kLegacyTicketFile; }
  fs::path Tickets() const { return DataFolder() / storage::kTicketFile; }

  void WriteEarlier() {
    testing_support::WriteLegacyFile(Earlier(), testing_support::kTwentyLineOffsets,
                                     {{1, first}, {3, third}}, 3);
  }

  void ExpectConverted(const App& run) {
    for (auto [n, sample] : {std::pair<std::size_t, LegacyTicket>{1, first}, {3, third}}) {
      const storage::TicketRecord& t = run.tickets()[n];
      for (int line = 1; line <= 20; ++line) {
        const auto i = static_cast<std::size_t>(line - 1);
        EXPECT_EQ(t.drugIndex(line), sample.drugs[i]) << n << ":" << line;
        EXPECT_EQ(t.quantity(line), static_cast<std::int32_t>(sample.quantities[i]));
      }
      EXPECT_EQ(t.drugIndex(21), 0);
      EXPECT_EQ(t.ticketDate(), sample.date);
      EXPECT_EQ(t.decisionNumber(), sample.decisionNumber);
      EXPECT_EQ(t.reservedB(), sample.reservedB);
    }
    EXPECT_TRUE(run.tickets()[2].IsEmpty());
  }

  // The converted tickets, read as the next start reads them.
  void ExpectConvertedOnFile() {
    testing_support::ScriptedInteraction nextSaid;
    App next(clock, platform, nextSaid);
    ASSERT_TRUE(RunStartupSequence(next));
    EXPECT_FALSE(next.ExitRequested());
    ExpectConverted(next);
  }

  const LegacyTicket first = SampleLegacyTicket(testing_support::kTwentyLineOffsets, 1);
  const LegacyTicket third = SampleLegacyTicket(testing_support::kTwentyLineOffsets, 3);
};

// A data folder holding only the 20-line file (read-only, as copied from
// a CD), or that file and an empty ticket file that a start left: the
// first start converts it, deletes it, says so and ends before reading
// anything else; the next start loads the converted tickets.
TEST_F(EarlierTicketsTest, TheFirstStartConvertsAndEnds) {
  for (bool emptyTicketFile : {false, true}) {
    SCOPED_TRACE(emptyTicketFile ? "an empty oottormo.vlk" : "no oottormo.vlk");
    testing_support::TempFolder root;
    testing_support::FakePlatform place(root.path());
    testing_support::ScriptedInteraction said;
    App run(clock, place, said);
    const fs::path earlier = run.DataFile(storage::kLegacyTicketFile);
    testing_support::WriteLegacyFile(earlier, testing_support::kTwentyLineOffsets,
                                     {{1, first}, {3, third}}, 3);
    ASSERT_EQ(::chmod(earlier.c_str(), 0444), 0);
    if (emptyTicketFile) std::ofstream(run.DataFile(storage::kTicketFile)).flush();

    ASSERT_TRUE(RunStartupSequence(run));

    EXPECT_TRUE(run.ExitRequested());
    ASSERT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(said.messages[0].text, kEarlierTicketsConverted);
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_FALSE(fs::exists(run.DataFile(storage::kSettingsFile)))
        << "the start ended before reading the settings";
    EXPECT_EQ(fs::file_size(run.DataFile(storage::kTicketFile)),
              storage::kMaxTickets * storage::TicketRecord::kLength);

    testing_support::ScriptedInteraction nextSaid;
    App next(clock, place, nextSaid);
    ASSERT_TRUE(RunStartupSequence(next));
    EXPECT_FALSE(next.ExitRequested());
    EXPECT_TRUE(nextSaid.messages.empty());
    ExpectConverted(next);
  }
}

// Both files present: nothing is converted and the 20-line file stays.
TEST_F(EarlierTicketsTest, ATicketFileThatHoldsRecordsIsNeverReplaced) {
  WriteEarlier();
  storage::TicketRecord mine;
  mine.setDrugIndex(1, 9);
  mine.setDrugIndex(2, 8);
  {
    std::ofstream out(Tickets(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(mine.bytes().data()), mine.kLength);
  }
  ASSERT_TRUE(RunStartupSequence(app));
  EXPECT_FALSE(app.ExitRequested());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(fs::exists(Earlier()));
  EXPECT_EQ(app.tickets()[1].drugIndex(1), 9);
  EXPECT_EQ(fs::file_size(Tickets()), storage::TicketRecord::kLength);

  const EarlierTickets again = ConvertEarlierTickets(app);
  EXPECT_EQ(again.outcome, EarlierTickets::Outcome::NotNeeded);
  EXPECT_NE(again.message.find("oottormo.vlk"), std::string::npos);
}

// A conversion that cannot write the ticket file (here: a file-size limit
// below its size) stops the start with the file's message and leaves the
// data folder as it was, so that the next start converts again.
TEST_F(EarlierTicketsTest, AFailedConversionKeepsTheFileAndStopsTheStart) {
  WriteEarlier();
  const auto before = ReadFile(storage::kLegacyTicketFile);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const storage::IoStatus status = RunStartupSequence(app);
    const bool reported = !status && status.message().find("oottormo.vlk") != std::string::npos &&
                          ui.messages.empty() && !app.ExitRequested();
    ::_exit(reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported by name";
  EXPECT_EQ(ReadFile(storage::kLegacyTicketFile), before);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(DataFolder())) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{storage::kLegacyTicketFile});

  ASSERT_TRUE(RunStartupSequence(app));
  EXPECT_TRUE(app.ExitRequested());
  ExpectConvertedOnFile();
}

}  // namespace
}  // namespace core
