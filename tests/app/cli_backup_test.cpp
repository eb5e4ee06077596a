// tormo-cli backup, verify-backup and restore on a small program folder.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "core/app.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"
#include "util/dates.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// The result of one in-process CLI run. The tests read status 0 as success, 1 as a refused or
// failed command, and compare the captured stdout and stderr text exactly or by search.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, because the
// unopened stream yields an empty range.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliBackupTest : public ::testing::Test {
 protected:
  // Builds the program folder through a throwaway core::App on the fake platform, then writes its
  // tables with StoreTables. Later CLI runs see only what reached the files, never this App's
  // memory. A ticket count of 1 leaves ticket 1 as the only ticket.
  CliBackupTest() {
    // A program folder with a drug, a supplier, a recipient and a ticket.
    FakePlatform platform{temp.path()};
    ScriptedInteraction interaction;
    core::App app{clock, platform, interaction};
    // The data folder must exist before StoreTables writes the table files into it.
    fs::create_directories(app.DataFolder());
    app.settings().setProgramType(1001);
    app.settings().setTicketCount(1);
    app.drugs()[3].setDrugName("PANADOL");
    app.drugs()[3].setBalance(40);
    app.suppliers()[1].setName("SUPPLIER");
    app.patients()[7].setName("PATIENT");
    app.tickets()[1].setState(1);
    app.tickets()[1].setPatientIndex(7);
    testing_support::StoreTables(app);
  }

  // The data files live under Files/DBI inside this folder, as the restore test reads them there.
  fs::path Program() const { return temp.path() / "program"; }
  // The archive name comes from the fixed clock: 2024-03-05 at 14:20 gives 240305 for the date and
  // 14 for the hour.
  fs::path Archive() const { return temp.path() / "Varavizid-Backup" / "XJ" / "XJ.240305.14.zip"; }

  // Takes args by value so that prepending --program-folder leaves the caller's vector alone. The
  // folder is also passed to RunCli as its second argument.
  CliRun Run(std::vector<std::string> args, const fs::path& folder) {
    std::ostringstream out, err;
    args.insert(args.begin(), {"--program-folder", folder.string()});
    int status = app::RunCli(args, folder, clock, out, err);
    return {status, out.str(), err.str()};
  }

  // The summary of check without the lines that name the folders.
  std::string Summary(const fs::path& folder) {
    // Drops every line containing "folder: ", so summaries of two different folders can be
    // compared for equality.
    const CliRun run = Run({"check"}, folder);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string summary, line;
    while (std::getline(lines, line)) {
      if (line.find("folder: ") == std::string::npos) summary += line + "\n";
    }
    return summary;
  }

  // Declared before clock. Members initialise in declaration order, and the constructor body
  // already uses temp.
  TempFolder temp;
  FakeClock clock{util::MakeDateTime(2024, 3, 5, 14, 20, 0)};
};

// A second backup with nobackup.txt present must fail with status 1, print nothing on stdout and
// name that file on stderr.
TEST_F(CliBackupTest, BackupWritesTheArchiveOfTheHourAndItsTwin) {
  const CliRun run = Run({"backup"}, Program());
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path twin = fs::path(Archive()).replace_extension(".dll");
  EXPECT_EQ(run.out, "archive: " + Archive().string() + "\ntwin: " + twin.string() + "\n");
  EXPECT_EQ(ReadAll(twin), ReadAll(Archive()));

  // An empty file is enough, because only its presence is tested.
  std::ofstream(Program() / "nobackup.txt") << "";
  const CliRun suppressed = Run({"backup"}, Program());
  EXPECT_EQ(suppressed.status, 1);
  EXPECT_EQ(suppressed.out, "");
  EXPECT_NE(suppressed.err.find("nobackup.txt"), std::string::npos) << suppressed.err;
}

TEST_F(CliBackupTest, VerifyBackupChecksEveryEntryAndLoadsTheRecordFiles) {
  ASSERT_EQ(Run({"backup"}, Program()).status, 0);

  // Run against a folder that does not exist, to show that verify-backup works from the archive
  // path alone.
  const CliRun good = Run({"verify-backup", Archive().string()}, temp.path() / "elsewhere");
  ASSERT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("DrugOP.vlk: crc "), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("loads as drugs (1 in use)"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("loads as patients (1 in use)"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("archive: ok, "), std::string::npos) << good.out;
  // It needs no program folder and makes none.
  EXPECT_FALSE(fs::exists(temp.path() / "elsewhere" / "Files"));

  // A damaged byte in the data of the first entry.
  std::string bytes = ReadAll(Archive());
  // XOR with a nonzero mask always changes the byte, so the stored CRC of that entry no longer
  // matches its data. The whole archive is then written back in binary mode.
  bytes[60] = static_cast<char>(bytes[60] ^ 0x5A);
  std::ofstream(Archive(), std::ios::binary) << bytes;
  const CliRun bad = Run({"verify-backup", Archive().string()}, Program());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("BAD"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("archive: FAILED"), std::string::npos) << bad.out;

  // A path that does not exist gives status 1 and "cannot open" on stderr.
  const CliRun missing = Run({"verify-backup", (temp.path() / "none.zip").string()}, Program());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST_F(CliBackupTest, RestoreMakesAProgramFolderThatChecksAsTheOriginal) {
  ASSERT_EQ(Run({"backup"}, Program()).status, 0);
  const fs::path restored = temp.path() / "restored";

  const CliRun run = Run({"restore", Archive().string()}, restored);

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Summary(restored), Summary(Program()));
  for (const char* file : {"DrugOP.vlk", "PIOP.vlk", "oottormo.vlk", "nfqpatient.vlk"}) {
    EXPECT_EQ(ReadAll(restored / "Files" / "DBI" / file), ReadAll(Program() / "Files" / "DBI" / file))
        << file;
  }

  // Never over a data folder: the live data stays as it is.
  const std::string live = ReadAll(Program() / "Files" / "DBI" / "DrugOP.vlk");
  // Writing into the restored drug file turns the restored folder into a live data folder, so the
  // second restore must be refused and leave both folders' files byte for byte as they were.
  std::ofstream(restored / "Files" / "DBI" / "DrugOP.vlk", std::ios::binary) << "live data";
  const CliRun again = Run({"restore", Archive().string()}, restored);
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("refused"), std::string::npos) << again.err;
  EXPECT_EQ(ReadAll(restored / "Files" / "DBI" / "DrugOP.vlk"), "live data");
  EXPECT_EQ(ReadAll(Program() / "Files" / "DBI" / "DrugOP.vlk"), live);
}

TEST_F(CliBackupTest, RestoreRefusesAnArchiveWithNamesOutsideTheDataFolder) {
  const fs::path evil = temp.path() / "evil.zip";
  int error = 0;
  zip_t* zip = zip_open(evil.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  static const char kText[] = "escaped";
  for (const char* name : {"PIOP.vlk", "../../outside.txt"}) {
    // freep 0 tells libzip not to free kText. Being static, the buffer outlives zip_close, where
    // libzip actually reads the data. Taking sizeof minus 1 leaves out the terminating NUL.
    zip_source_t* source = zip_source_buffer(zip, kText, sizeof kText - 1, 0);
    // ZIP_FL_ENC_RAW stores the name bytes exactly as given, including the "..". A negative return
    // means the add failed.
    ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_ENC_RAW), 0);
  }
  // zip_close is where the archive is written to disk; 0 means success.
  ASSERT_EQ(zip_close(zip), 0);
  const fs::path restored = temp.path() / "restored";

  const CliRun run = Run({"restore", evil.string()}, restored);

  // restored/Files must exist for fs::is_empty, which throws on a missing path. The restore
  // therefore creates Files but leaves nothing in it after refusing.
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(temp.path() / "outside.txt"));
  EXPECT_FALSE(fs::exists(restored / "outside.txt"));
  EXPECT_FALSE(fs::exists(restored / "Files" / "DBI"));
  // Nothing of the attempt is left beside the data folder's place.
  EXPECT_TRUE(fs::is_empty(restored / "Files"));
}

}  // namespace
