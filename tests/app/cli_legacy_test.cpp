// tormo-cli import-legacy and convert-earlier-tickets: what they print,
// and that they do what the menu and the start-up do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "tests/support/fakes.h"
#include "tests/support/legacy_files.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SampleLegacyTicket;

// Bytes per ticket record in oottormo.vlk, so ticket N starts at (N-1)*262: ticket 4 starts at 786
// and ticket 5 at 1048, which is what the refusal case below marks.
constexpr std::size_t kTicketLength = 262;

// What one call of app::RunCli leaves behind: its return status and the text it wrote to each of
// the two streams, kept apart so stdout and stderr are checked separately.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

class CliLegacy : public ::testing::Test {
 protected:
  // Every run is pointed at this folder by --program-folder, and each data file is looked for
  // under its Files/DBI.
  fs::path ProgramFolder() const { return temp / "pharmacy"; }
  fs::path DataFile(const std::string& name) const {
    return ProgramFolder() / "Files" / "DBI" / name;
  }
  // Parent folders are made first, and the file is truncated, so writing the same path again
  // replaces its bytes rather than appending to them.
  static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Returns the whole file as raw bytes; a missing file gives an empty string because the stream
  // fails before the first read.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The explicit --program-folder comes before the command, and every expectation below relies on
  // it; the folder given to RunCli as its second argument is never created by these tests.
  CliRun Run(std::vector<std::string> command) const {
    std::vector<std::string> args = {"--program-folder", ProgramFolder().string()};
    args.insert(args.end(), command.begin(), command.end());
    // A new fake clock for each run, so every run starts from the same time value.
    testing_support::FakeClock clock(45000.5);
    std::ostringstream out;
    std::ostringstream err;
    int status = app::RunCli(args, temp / "not-this-folder", clock, out, err);
    return {status, out.str(), err.str()};
  }

  testing_support::TempFolder temp;
};

TEST_F(CliLegacy, ImportsAKeloFolderAndSaysWhatItDid) {
  const fs::path source = temp / "Desktop" / "444" / "Files";
  const auto sample = SampleLegacyTicket(testing_support::kKeloOffsets, 1);
  // The source O99.vlk is laid out with the kelo offsets and holds one sample ticket as ticket 1.
  testing_support::WriteLegacyFile(source / "O99.vlk", testing_support::kKeloOffsets, {{1, sample}},
                                   1);
  Write(source / "DrugOP.vlk", "kelo drugs");

  const CliRun run = Run({"import-legacy", "kelo", source.string()});

  ASSERT_EQ(run.status, 0) << run.err;
  // The source path is printed with a trailing "/", and each copied side file is listed as "from
  // -> to".
  EXPECT_EQ(run.out, "imported: Kelo from " + source.string() + "/\n" +
                         "tickets: 1\n"
                         "copied: DrugOP.vlk -> DrugOP.vlk\n"
                         "program-type: 1001\n");
  EXPECT_EQ(Read(DataFile("DrugOP.vlk")), "kelo drugs");
  const std::string tickets = Read(DataFile("oottormo.vlk"));
  // The imported ticket file has room for 500000 tickets even though only one was imported.
  ASSERT_EQ(tickets.size(), 500000 * kTicketLength);
  // Bytes 18 and 19 lie inside ticket 1, which starts at 0; they are joined low byte first into a
  // signed 16-bit value and compared with the sample's tenth drug entry.
  EXPECT_EQ(static_cast<std::int16_t>(static_cast<std::uint8_t>(tickets[18]) |
                                      static_cast<std::uint8_t>(tickets[19]) << 8),
            sample.drugs[9]);

  // A separate check run reads the imported folder back, so the program type and ticket count must
  // have been stored and not just printed.
  const CliRun check = Run({"check"});
  ASSERT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("program-type: 1001\n"), std::string::npos);
  EXPECT_NE(check.out.find("tickets: 1\n"), std::string::npos);
}

TEST_F(CliLegacy, RefusalsAndWrongSources) {
  struct Case {
    std::vector<std::string> command;
    int status;
    std::string err;
  };
  const std::string folder = (temp / "empty").string();
  fs::create_directories(folder);
  // A missing source file ends with status 1 and names the file and folder, while an unknown
  // source name ends with status 2 and lists the accepted names.
  const std::vector<Case> cases = {
      {{"import-legacy", "kelo", folder}, 1, "no O99.vlk in " + folder + "/\n"},
      {{"import-legacy", "store", folder}, 1, "no storeoot.vlk in " + folder + "/\n"},
      {{"import-legacy", "other", folder}, 2, "unknown source: other (kelo, bru or store)\n"},
  };
  for (const Case& c : cases) {
    // The trace names the source, so a failure shows which case it came from.
    SCOPED_TRACE(c.command[1]);
    const CliRun run = Run(c.command);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    // A refusal writes nothing to stdout.
    EXPECT_EQ(run.out, "");
  }
  // Tickets 4 and 5 in use: the working-copy refusal.
  std::string tickets(6 * kTicketLength, '\0');
  // A nonzero first byte marks tickets 4 (offset 786) and 5 (offset 1048) as in use, which makes
  // the existing file a working copy.
  tickets[3 * kTicketLength] = 1;
  tickets[4 * kTicketLength] = 1;
  Write(DataFile("oottormo.vlk"), tickets);
  // The bru source is well formed and holds no tickets, so the refusal can only come from the
  // tickets already in the data folder.
  testing_support::WriteLegacyFile(temp / "src" / "O99.vlk", testing_support::kBruOffsets, {}, 1);
  const CliRun refused = Run({"import-legacy", "bru", (temp / "src").string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "لا يمكن الاستيراد علي نسخة عاملة\n");
  // After the refusal the existing ticket file is byte for byte what was written before.
  EXPECT_EQ(Read(DataFile("oottormo.vlk")), tickets);
}

TEST_F(CliLegacy, ConvertsTheTwentyLineTicketFileOnce) {
  // With no qzd-a-oot.vlk, conversion is not an error: status 0 and one line saying why nothing
  // happened.
  const CliRun nothing = Run({"convert-earlier-tickets"});
  EXPECT_EQ(nothing.status, 0);
  EXPECT_EQ(nothing.out, "nothing converted: qzd-a-oot.vlk is not in the data folder\n");

  // A two-ticket source in the twenty-line layout is placed in the data folder itself, where the
  // conversion looks for it.
  testing_support::WriteLegacyFile(
      DataFile("qzd-a-oot.vlk"), testing_support::kTwentyLineOffsets,
      {{1, SampleLegacyTicket(testing_support::kTwentyLineOffsets, 1)},
       {2, SampleLegacyTicket(testing_support::kTwentyLineOffsets, 2)}},
      2);
  // A command that reads neither converts nor creates the ticket file.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"check"}, {"report", "daily", "2023-03-15"}}) {
    // While that file waits to be converted, each reading command stops with status 1 and names
    // convert-earlier-tickets, and neither file changes.
    const CliRun refused = Run(command);
    EXPECT_EQ(refused.status, 1) << command[0];
    EXPECT_NE(refused.err.find("convert-earlier-tickets"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::exists(DataFile("qzd-a-oot.vlk")));
    EXPECT_FALSE(fs::exists(DataFile("oottormo.vlk")));
  }
  // The conversion reports both tickets and removes the source file.
  const CliRun converted = Run({"convert-earlier-tickets"});
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.out, "tickets-converted: 2\n");
  EXPECT_FALSE(fs::exists(DataFile("qzd-a-oot.vlk")));

  // A second source file, this time with no tickets, is put back in the data folder.
  testing_support::WriteLegacyFile(DataFile("qzd-a-oot.vlk"), testing_support::kTwentyLineOffsets,
                                   {}, 1);
  // Now that oottormo.vlk holds tickets, a second conversion is skipped with status 0 and the new
  // source file is left in place.
  const CliRun again = Run({"convert-earlier-tickets"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "nothing converted: oottormo.vlk already holds tickets\n");
  EXPECT_TRUE(fs::exists(DataFile("qzd-a-oot.vlk")));
}

}  // namespace
