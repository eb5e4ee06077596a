// tormo-cli against data folders written byte by byte, as another program
// writing the same record files would leave them.

#include "app/cli.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakeClock;
using testing_support::TempFolder;

// Byte sizes of one settings record and one ticket record; WriteTickets puts record n at (n - 1)
// times the ticket size, so record 3 starts at byte 524.
constexpr std::size_t kSettingsLength = 252;
constexpr std::size_t kTicketLength = 262;

// One record image, filled field by field at the file's offsets.
class RecordBytes {
 public:
  // Every byte starts at zero, so any field never set reads back as zero and an untouched record
  // is blank.
  explicit RecordBytes(std::size_t length) : bytes_(length, '\0') {}

  // Each setter copies the value's raw bytes at the offset and returns the record, so calls chain;
  // the offset is not checked, so a field must fit inside the length.
  RecordBytes& Int16(std::size_t offset, std::int16_t v) { return Put(offset, &v, sizeof v); }
  RecordBytes& Int32(std::size_t offset, std::int32_t v) { return Put(offset, &v, sizeof v); }
  RecordBytes& Float(std::size_t offset, float v) { return Put(offset, &v, sizeof v); }
  RecordBytes& Double(std::size_t offset, double v) { return Put(offset, &v, sizeof v); }
  // A fixed text of width characters: the code-page bytes, padded with spaces.
  RecordBytes& Text(std::size_t offset, std::size_t width, std::initializer_list<unsigned char> text) {
    // The whole width is filled with spaces before the bytes overwrite its start, so a shorter
    // text keeps trailing spaces as padding.
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), width, ' ');
    std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
  }
  // The same space padding, for a text given as an ASCII string.
  RecordBytes& Text(std::size_t offset, std::size_t width, const std::string& ascii) {
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), width, ' ');
    std::copy(ascii.begin(), ascii.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  RecordBytes& Put(std::size_t offset, const void* v, std::size_t n) {
    std::memcpy(bytes_.data() + offset, v, n);  // the files are little-endian, as is this machine
    return *this;
  }
  std::string bytes_;
};

// Exit status, with the captured standard output and error text of one run.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Every run sees the same fixed clock, so output that depends on the current time stays the same
// from run to run. RunCli uses defaultFolder when no --program-folder option is given.
CliRun RunTormoCli(const std::vector<std::string>& args, const fs::path& defaultFolder) {
  FakeClock clock(45000.5);
  std::ostringstream out;
  std::ostringstream err;
  int status = app::RunCli(args, defaultFolder, clock, out, err);
  return {status, out.str(), err.str()};
}

// The "key: value" lines of check.
std::map<std::string, std::string> Summary(const std::string& out) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(out);
  // Lines without ": " are skipped, and a key seen twice keeps its last value.
  for (std::string line; std::getline(lines, line);) {
    auto colon = line.find(": ");
    if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return fields;
}

// Opened in binary mode so that comparisons with the written images see every byte as it is.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own temporary folder, and the program folder inside it starts out absent.
class CliTest : public ::testing::Test {
 protected:
  fs::path ProgramFolder() const { return temp / "pharmacy"; }
  // The data files sit two folders below the program folder, in Files/DBI.
  fs::path DataFolder() const { return ProgramFolder() / "Files" / "DBI"; }
  fs::path DataFile(const std::string& name) const { return DataFolder() / name; }

  void MakeDataFolder() const { fs::create_directories(DataFolder()); }

  // The data folder is created first, so a test can write into a fresh program folder; truncation
  // drops any earlier content.
  void WriteFile(const std::string& name, const std::string& bytes) const {
    MakeDataFolder();
    std::ofstream f(DataFile(name), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good());
  }

  // Writes only the given records of the ticket file; the gaps before them
  // stay holes of the file.
  void WriteTickets(const std::map<std::size_t, RecordBytes>& records) const {
    MakeDataFolder();
    std::ofstream f(DataFile("oottormo.vlk"), std::ios::binary | std::ios::trunc);
    for (const auto& [n, record] : records) {
      // Seeking past the end before a write leaves the skipped range unwritten, and it reads back
      // as zeros; the map's ascending keys make the file grow one record at a time.
      f.seekp(static_cast<std::streamoff>((n - 1) * kTicketLength));
      f.write(record.bytes().data(), static_cast<std::streamsize>(record.bytes().size()));
    }
    ASSERT_TRUE(f.good());
  }

  // The folder option comes before the command, so each command runs on ProgramFolder. The default
  // folder is a different path, so a test can check that it was never created.
  CliRun RunOnFolder(std::vector<std::string> command) const {
    std::vector<std::string> args = {"--program-folder", ProgramFolder().string()};
    args.insert(args.end(), command.begin(), command.end());
    return RunTormoCli(args, temp / "not-this-folder");
  }

  TempFolder temp;
};

// Drug numbers go at offsets 0 and 2, a quantity of 10 at offset 60 for the first line, and a date
// at 180; the recompute test relies on that quantity of 10.
RecordBytes UsedTicket(std::int16_t line1, std::int16_t line2 = 0) {
  RecordBytes r(kTicketLength);
  r.Int16(0, line1).Int16(2, line2).Int32(60, 10).Double(180, 45000.0);
  return r;
}

// The program folder is absent, so check has to create the data folder and both files, each of
// them empty.
TEST_F(CliTest, CheckOnANewFolderCreatesTheEmptyDataFiles) {
  ASSERT_FALSE(fs::exists(ProgramFolder()));

  auto run = RunOnFolder({"check"});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_directory(DataFolder()));
  for (const char* name : {"PIOP.vlk", "oottormo.vlk"}) {
    ASSERT_TRUE(fs::is_regular_file(DataFile(name))) << name;
    EXPECT_EQ(fs::file_size(DataFile(name)), 0u) << name;
  }
  // An empty settings file still reports one settings record, program type 0 and the base ticket
  // count of 20000, with no tickets.
  auto summary = Summary(run.out);
  EXPECT_EQ(summary["program-type"], "0");
  EXPECT_EQ(summary["ticket-count"], "20000");
  EXPECT_EQ(summary["settings"], "1");
  EXPECT_EQ(summary["tickets"], "0");
}

TEST_F(CliTest, CheckUsesTheDefaultProgramFolderWithoutTheOption) {
  auto run = RunTormoCli({"check"}, ProgramFolder());

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(DataFile("PIOP.vlk")));
  EXPECT_EQ(Summary(run.out)["program-type"], "0");
}

TEST_F(CliTest, CheckReadsFilesWrittenByAnotherProgramWithoutChangingThem) {
  // Program type 1002 at offset 218 and current user 5 at offset 16; all other bytes stay zero.
  std::string settings = RecordBytes(kSettingsLength).Int16(218, 1002).Int16(16, 5).bytes();
  WriteFile("PIOP.vlk", settings);
  RecordBytes unused(kTicketLength);
  unused.Int16(0, 5).Int16(2, -5).Double(180, 45000.0);  // lines that cancel out: not a ticket
  // Record 2 is a ticket through its second line alone; record 4 is not, so check must report 3.
  WriteTickets({{1, UsedTicket(7)}, {2, UsedTicket(0, 4)}, {3, UsedTicket(1, 2)}, {4, unused}});
  // The snapshot is taken before the run so the file can be compared byte for byte afterwards.
  std::string tickets = ReadAll(DataFile("oottormo.vlk"));

  auto run = RunOnFolder({"check"});

  ASSERT_EQ(run.status, 0) << run.err;
  auto summary = Summary(run.out);
  EXPECT_EQ(summary["program-type"], "1002");
  EXPECT_EQ(summary["ticket-count"], "20000");
  EXPECT_EQ(summary["settings"], "1");
  EXPECT_EQ(summary["tickets"], "3");
  // check only reads: the stored user is still logged in on disk.
  EXPECT_EQ(ReadAll(DataFile("PIOP.vlk")), settings);
  EXPECT_EQ(ReadAll(DataFile("oottormo.vlk")), tickets);
}

// One sparse ticket file: the record numbers written as used, and the ticket-count and tickets
// values that check must print.
struct TicketFileCase {
  std::string name;
  std::vector<std::size_t> used;
  std::string ticketCount;
  std::string tickets;
};

// Lets gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const TicketFileCase& c, std::ostream* os) { *os << c.name; }

class CliTicketCount : public CliTest, public ::testing::WithParamInterface<TicketFileCase> {};

TEST_P(CliTicketCount, ProbesTheTicketFileForItsCount) {
  // Each listed record becomes a used ticket, and the records between them stay zero-filled holes.
  std::map<std::size_t, RecordBytes> records;
  for (std::size_t n : GetParam().used) records.emplace(n, UsedTicket(1));
  WriteTickets(records);

  auto run = RunOnFolder({"check"});

  ASSERT_EQ(run.status, 0) << run.err;
  auto summary = Summary(run.out);
  EXPECT_EQ(summary["ticket-count"], GetParam().ticketCount);
  EXPECT_EQ(summary["tickets"], GetParam().tickets);
}

// Across the cases, a used record 20000 raises the count to 60000, a used record 60000 after it
// raises it to 120000, and all six used probe records give 500000. A used record 60000 behind an
// unused record 20000 neither raises the count nor counts as a ticket, so only records within the
// count are counted.
INSTANTIATE_TEST_SUITE_P(
    SparseFiles, CliTicketCount,
    ::testing::Values(
        TicketFileCase{"Empty", {}, "20000", "0"},
        TicketFileCase{"UpToRecord19999", {1, 2, 19999}, "20000", "3"},
        TicketFileCase{"Record20000", {20000}, "60000", "1"},
        TicketFileCase{"Records20000And60000", {20000, 60000}, "120000", "2"},
        TicketFileCase{"Records60000Without20000", {60000}, "20000", "0"},
        TicketFileCase{"EveryProbe",
                       {20000, 60000, 120000, 200000, 300000, 420000},
                       "500000",
                       "6"}),
    [](const ::testing::TestParamInfo<TicketFileCase>& info) { return info.param.name; });

TEST_F(CliTest, DumpSettingsPrintsEveryFieldInRecordOrder) {
  RecordBytes r(kSettingsLength);
  // Document number, ticket count and current user fill the leading fields.
  r.Int32(0, 123456).Int32(4, 120000).Int16(16, 5);
  for (int user = 1; user <= 9; ++user) {
    // The password of user n goes at 18 + 2(n - 1), so user 9 sits at 34; it is overwritten with
    // -7 below, which checks that negative values print signed.
    r.Int16(18 + 2 * static_cast<std::size_t>(user - 1), static_cast<std::int16_t>(user * 111));
  }
  // The date at 36 holds 45000.75 and must print as 2023-03-15 18:00:00, so the fraction becomes
  // the time of day.
  r.Int16(18 + 2 * 8, -7)
      .Double(36, 45000.75)
      .Text(44, 30, {0xC7, 0xC8, 0xC8})                            // ابب
      .Text(74, 30, "Ward 3, East")
      .Float(104, 1.5f)
      .Int16(108, 2)
      .Text(110, 100, "HP \"Desk\"")
      .Float(210, 0.25f)
      .Float(214, -0.5f)
      .Int16(218, 1004)
      .Text(220, 30, {0xC7, 0xE1, 0xDE, 0xC7, 0xE5, 0xD1, 0xC9})  // القاهرة
      .Int16(250, 3);
  // Only the settings file is written; dump settings needs no other data file.
  WriteFile("PIOP.vlk", r.bytes());

  auto run = RunOnFolder({"dump", "settings"});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Texts holding a comma or a quote are put in quotes, with inner quotes doubled; space padding
  // is dropped, and code-page bytes come out as the text in the comments above.
  EXPECT_EQ(run.out,
            "lastDocumentNo,123456\n"
            "TicketCount,120000\n"
            "CurrentUser,5\n"
            "userPassword[1],111\n"
            "userPassword[2],222\n"
            "userPassword[3],333\n"
            "userPassword[4],444\n"
            "userPassword[5],555\n"
            "userPassword[6],666\n"
            "userPassword[7],777\n"
            "userPassword[8],888\n"
            "userPassword[9],-7\n"
            "AnchorDate,2023-03-15 18:00:00\n"
            "hospitalName,ابب\n"
            "departmentName,\"Ward 3, East\"\n"
            "ticketMargin,1.5\n"
            "ticketLayout,2\n"
            "printerName,\"HP \"\"Desk\"\"\"\n"
            "printTop,0.25\n"
            "printLeft,-0.5\n"
            "ProgramType,1004\n"
            "governorate,القاهرة\n"
            "printPages,3\n");
}

TEST_F(CliTest, DumpSettingsOfABlankRecordPrintsZerosAndEmptyTexts) {
  // An all-zero record of the full settings length.
  WriteFile("PIOP.vlk", RecordBytes(kSettingsLength).bytes());

  auto run = RunOnFolder({"dump", "settings"});

  ASSERT_EQ(run.status, 0) << run.err;
  std::string expected = "lastDocumentNo,0\nTicketCount,0\nCurrentUser,0\n";
  for (int user = 1; user <= 9; ++user) expected += "userPassword[" + std::to_string(user) + "],0\n";
  // A zero date prints as an empty field, not as a calendar date, and zero-filled texts print
  // empty.
  expected +=
      "AnchorDate,\nhospitalName,\ndepartmentName,\nticketMargin,0\nticketLayout,0\n"
      "printerName,\nprintTop,0\nprintLeft,0\nProgramType,0\ngovernorate,\nprintPages,0\n";
  EXPECT_EQ(run.out, expected);
}

struct UsageCase {
  std::string name;
  std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CliUsage : public ::testing::TestWithParam<UsageCase> {
 protected:
  // Passed as the default program folder; no data files are set up for these command lines.
  TempFolder temp;
};

TEST_P(CliUsage, FailsWithOneLineOnErrAndNothingOnOut) {
  auto run = RunTormoCli(GetParam().args, temp.path());

  // Any nonzero status is accepted here. Exactly one newline, placed last, makes the message a
  // single line.
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.back(), '\n');
}

// Covers a missing table, an unknown table, an extra argument to check, and the folder option
// without its value, whether alone or after the command.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, CliUsage,
    ::testing::Values(UsageCase{"DumpWithoutTable", {"dump"}},
                      UsageCase{"DumpOfAnUnknownTable", {"dump", "prescriptions"}},
                      UsageCase{"CheckWithArgument", {"check", "now"}},
                      UsageCase{"FolderOptionWithoutFolder", {"--program-folder"}},
                      UsageCase{"FolderOptionLast", {"check", "--program-folder"}}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// Every command's usage, one a line, as --help prints it.
const std::string kEveryUsage =
    "usage: tormo-cli [--program-folder DIR] check\n"
    "       tormo-cli [--program-folder DIR] dump "
    "settings|drugs|tickets|receipts|suppliers|patients|hospitals\n"
    "       tormo-cli [--program-folder DIR] recompute\n"
    "       tormo-cli [--program-folder DIR] import-drugs FILE\n"
    "       tormo-cli [--program-folder DIR] set-opening-balance DRUG QUANTITY MM-YYYY\n"
    "       tormo-cli [--program-folder DIR] report NAME ARGUMENTS...\n"
    "       tormo-cli [--program-folder DIR] print NAME ARGUMENTS... --pdf FILE\n"
    "       tormo-cli [--program-folder DIR] backup\n"
    "       tormo-cli [--program-folder DIR] verify-backup ARCHIVE\n"
    "       tormo-cli [--program-folder DIR] tafqit AMOUNT [UNIT FRACTION]\n"
    "       tormo-cli [--program-folder DIR] import-legacy kelo|bru|store FOLDER (the folder "
    "holding O99.vlk or storeoot.vlk)\n"
    "       tormo-cli [--program-folder DIR] convert-earlier-tickets\n"
    "       tormo-cli [--program-folder DIR] restore ARCHIVE\n"
    "       tormo-cli [--program-folder DIR] dispense RECIPIENT DRUG:QUANTITY... [--save] "
    "[--user N] [--permit N] [--requirement DRUG:N]...\n";

// Help is given as an option, as a command, and as an option after a folder; each form prints the
// same text to out and exits 0.
TEST_F(CliTest, HelpPrintsEveryCommandsUsageAndTouchesNothing) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"help"}, {"--program-folder", ProgramFolder().string(), "--help"}}) {
    SCOPED_TRACE(args.back());
    auto run = RunTormoCli(args, ProgramFolder());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kEveryUsage);
    EXPECT_EQ(run.err, "");
  }
  // help report (print) lists every report (printout) with its arguments.
  auto reports = RunTormoCli({"help", "report"}, ProgramFolder());
  EXPECT_EQ(reports.status, 0);
  // rfind with a start of 0 can only match at position 0, so this checks that the listing begins
  // with this report's usage line.
  EXPECT_EQ(reports.out.rfind("usage: tormo-cli [--program-folder DIR] report recipient-history N\n", 0),
            0u)
      << reports.out;
  auto printouts = RunTormoCli({"help", "print"}, ProgramFolder());
  EXPECT_EQ(printouts.status, 0);
  EXPECT_EQ(printouts.out.rfind("usage: tormo-cli [--program-folder DIR] print ticket N --layout "
                                "4001|4002|4003|4005|4006|30 --pdf FILE\n",
                                0),
            0u)
      << printouts.out;
  // Help never creates the program folder, even when the option names it.
  EXPECT_FALSE(fs::exists(ProgramFolder()));
}

TEST_F(CliTest, AnUnknownOrMissingCommandShowsEveryUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // An unknown command is named on a line of its own before the full usage, and "Check" shows the
  // match is case-sensitive. With no command at all, whether or not the folder option is given,
  // only the usage appears.
  const Case cases[] = {
      {{"repair"}, "unknown command: repair\n" + kEveryUsage},
      {{"--program-folder", ProgramFolder().string(), "Check"},
       "unknown command: Check\n" + kEveryUsage},
      {{}, kEveryUsage},
      {{"--program-folder", ProgramFolder().string()}, kEveryUsage},
  };
  for (const Case& c : cases) {
    auto run = RunTormoCli(c.args, ProgramFolder());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(fs::exists(ProgramFolder()));
}

TEST_F(CliTest, AKnownCommandWithWrongArgumentsShowsItsOwnUsage) {
  struct Case {
    std::vector<std::string> command;
    std::string usage;  // after "usage: tormo-cli [--program-folder DIR] "
  };
  // Each wrong command line maps to the usage of that command alone; report and print show the
  // line for the named report or printout.
  const Case cases[] = {
      {{"check", "now"}, "check"},
      {{"recompute", "all"}, "recompute"},
      {{"dump"}, "dump settings|drugs|tickets|receipts|suppliers|patients|hospitals"},
      {{"dump", "drugs", "tickets"},
       "dump settings|drugs|tickets|receipts|suppliers|patients|hospitals"},
      {{"import-drugs"}, "import-drugs FILE"},
      {{"set-opening-balance", "1", "10"}, "set-opening-balance DRUG QUANTITY MM-YYYY"},
      {{"report", "recipient-history"}, "report recipient-history N"},
      {{"print", "ticket", "3"},
       "print ticket N --layout 4001|4002|4003|4005|4006|30 --pdf FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command[0]);
    auto run = RunOnFolder(c.command);
    // Status 2 marks a refused command line, unlike the status 1 that an unusable folder gives
    // below.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "usage: tormo-cli [--program-folder DIR] " + c.usage + "\n");
  }
  // Nothing was made for a command that did not run.
  EXPECT_FALSE(fs::exists(ProgramFolder()));
}

struct BadFolderCase {
  std::string name;
  std::function<fs::path(const fs::path& temp)> make;  // the folder given
  // Set for cases whose failure comes from permissions, which a process with effective user id 0
  // gets past.
  bool needsUnprivileged = false;
};

void PrintTo(const BadFolderCase& c, std::ostream* os) { *os << c.name; }

class CliBadProgramFolder : public ::testing::TestWithParam<BadFolderCase> {
 protected:
  TempFolder temp;
};

TEST_P(CliBadProgramFolder, FailsWithOneLineForEveryCommand) {
  if (GetParam().needsUnprivileged && ::geteuid() == 0) {
    GTEST_SKIP() << "the super-user reads every folder";
  }
  const fs::path folder = GetParam().make(temp.path());
  for (const auto& command : std::vector<std::vector<std::string>>{
           {"check"}, {"dump", "settings"}, {"report", "recipient-history", "1"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> args = {"--program-folder", folder.string()};
    args.insert(args.end(), command.begin(), command.end());
    // A separate default folder: if the bad option were ignored and the default used, the check
    // after the loop would find that folder created.
    auto run = RunTormoCli(args, temp / "not-this-folder");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    // One newline in total even for NewLinesInTheName, whose path holds newlines itself, so the
    // message cannot carry the path's newlines unchanged.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
  }
  EXPECT_FALSE(fs::exists(temp / "not-this-folder"));
  // The temporary folder can be removed again.
  std::error_code ec;
  // ec takes the failure in cases that never made these folders, so this loop can run after every
  // case.
  for (const fs::path& locked : {temp / "locked", temp / "locked" / "pharmacy"}) {
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add, ec);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CliBadProgramFolder,
    ::testing::Values(
        BadFolderCase{"SymlinkLoop",
                      [](const fs::path& t) {
                        // Two links naming each other, so resolving a path through them never ends
                        // on a real folder.
                        fs::create_symlink(t / "loop-b", t / "loop-a");
                        fs::create_symlink(t / "loop-a", t / "loop-b");
                        return t / "loop-a" / "pharmacy";
                      }},
        BadFolderCase{"TheLoopItself",
                      [](const fs::path& t) {
                        // A link whose target is its own name loops at once.
                        fs::create_symlink(t / "self", t / "self");
                        return t / "self";
                      }},
        BadFolderCase{"NameLongerThanAnyFileSystemTakes",
                      [](const fs::path& t) { return t / std::string(NAME_MAX + 1, 'n'); }},
        BadFolderCase{"PathLongerThanTheSystemTakes",
                      [](const fs::path& t) {
                        // Appends 200-character components until the whole path is longer than
                        // PATH_MAX, so the path fails on total length while each component is far
                        // shorter.
                        fs::path deep = t;
                        while (deep.string().size() <= PATH_MAX) deep /= std::string(200, 'd');
                        return deep;
                      }},
        BadFolderCase{"ThroughARegularFile",
                      [](const fs::path& t) {
                        // A regular file stands where a folder is needed, so nothing below it can
                        // exist.
                        std::ofstream(t / "file") << "x";
                        return t / "file" / "pharmacy";
                      }},
        BadFolderCase{"ARegularFile",
                      [](const fs::path& t) {
                        // The program folder itself names a regular file.
                        std::ofstream(t / "file") << "x";
                        return t / "file";
                      }},
        BadFolderCase{"NewLinesInTheName",
                      [](const fs::path& t) {
                        // Newlines both in the existing file's name and in the name below it.
                        std::ofstream(t / "a\nb") << "x";
                        return t / "a\nb" / "c\nd";
                      }},
        BadFolderCase{"UnreadableFolder",
                      [](const fs::path& t) {
                        fs::create_directories(t / "locked" / "pharmacy");
                        // The owner may write but can neither list nor enter the folder.
                        fs::permissions(t / "locked" / "pharmacy", fs::perms::owner_write);
                        return t / "locked" / "pharmacy";
                      },
                      true},
        BadFolderCase{"InsideAnUnreadableFolder",
                      [](const fs::path& t) {
                        fs::create_directories(t / "locked");
                        // No rights at all on the parent, so the program folder inside cannot even
                        // be reached.
                        fs::permissions(t / "locked", fs::perms::none);
                        return t / "locked" / "pharmacy";
                      },
                      true}),
    [](const ::testing::TestParamInfo<BadFolderCase>& info) { return info.param.name; });

struct UnreadableCase {
  std::string name;
  std::string file;
  std::vector<std::string> command;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class CliUnreadable : public CliTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(CliUnreadable, ReportsTheFileThatCannotBeRead) {
  // A folder takes the data file's name, so reading it as a file fails while the data folder
  // itself is fine.
  fs::create_directories(DataFile(GetParam().file));  // a folder where the file belongs

  auto run = RunOnFolder(GetParam().command);

  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");
  // The message must name the file that could not be read.
  EXPECT_NE(run.err.find(GetParam().file), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, CliUnreadable,
    ::testing::Values(UnreadableCase{"CheckSettings", "PIOP.vlk", {"check"}},
                      UnreadableCase{"CheckTickets", "oottormo.vlk", {"check"}},
                      UnreadableCase{"DumpSettings", "PIOP.vlk", {"dump", "settings"}}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

}  // namespace

// --- dump of the tables, from files written byte by byte ---

namespace dump {

// Keeps raw code-page bytes, including those above 127, as they are.
std::string Cp1256(std::initializer_list<unsigned char> bytes) { return {bytes.begin(), bytes.end()}; }

// A variable text: 2-byte length, then the bytes.
std::string VarText(const std::string& bytes) {
  // A 16-bit length comes first, in this machine's byte order, and the bytes follow.
  std::string out(2, '\0');
  auto n = static_cast<std::uint16_t>(bytes.size());
  std::memcpy(out.data(), &n, 2);
  return out + bytes;
}

}  // namespace dump

// Most tables get a blank first record and a filled second one. The expected output lists only
// filled records, each under its one-based number.
TEST_F(CliTest, DumpsEveryTableFromAnotherProgramsFiles) {
  // Drug 2 "ابب" with its fields; drug 1 is free.
  RecordBytes freeDrug(143);
  RecordBytes drug(143);
  // The flags at 71 and 95 hold -1 and print as 1, and the expiry 45366.0 prints as 2024-03-15
  // 00:00:00.
  drug.Text(0, 30, {0xC7, 0xC8, 0xC8}).Text(30, 5, "A1").Double(35, 45366.0).Int32(43, 120)
      .Int16(47, 2).Int16(49, 3).Int16(51, 60).Int16(53, 1).Int16(55, 25).Int16(57, 7)
      .Int16(59, 10).Int16(61, 90).Float(63, 2.5f).Float(67, 0.1f).Int16(71, -1)
      .Int32(73, 100).Int16(77, 0).Float(91, 17.0f).Int16(95, -1).Int16(97, 0)
      .Int32(111, 5).Int16(133, 4).Int16(141, 33);
  WriteFile("DrugOP.vlk", freeDrug.bytes() + drug.bytes());

  RecordBytes ticket(262);
  // Drug numbers 2 and 9 at offsets 0 and 2 pair with quantities 3 and 1 at 60 and 64, which gives
  // the lines field "2:3;9:1".
  ticket.Int16(0, 2).Int16(2, 9).Int32(60, 3).Int32(64, 1).Double(180, 45000.75)
      .Int16(188, 66).Double(190, 12).Int16(198, 77).Int16(200, 4).Int16(206, -1)
      .Int16(208, 30).Int32(214, 44990).Int32(218, 500).Int32(222, 1234).Int32(238, 8)
      .Int32(242, 2).Int32(246, 40);
  RecordBytes openEmpty(262);
  openEmpty.Int16(206, 1);  // opened, never given a line: still in use for the dump
  // Record 2 stays a hole and is left out of the dump; record 3 is listed with empty lines and an
  // empty date.
  WriteTickets({{1, ticket}, {3, openEmpty}});

  RecordBytes receipt(544);
  // Drug numbers at 4 and 8 pair with quantities 50 and -5 at 128 and 132. Only the first line has
  // a date, at 256, so the second prints as "9:-5:" with an empty date. The receipt date 45001.5
  // prints its fraction as 12:00:00.
  receipt.Int32(4, 2).Int32(8, 9).Int32(128, 50).Int32(132, -5).Double(256, 45366.0)
      .Double(500, 45001.5).Double(510, 3).Int16(520, 2).Int16(526, 1);
  // The blank receipt in front makes the filled one record 2.
  WriteFile("In99.vlk", RecordBytes(544).bytes() + receipt.bytes());

  // The name holds a comma, so the dump must quote it; the record is then zero-padded to 128
  // bytes.
  std::string supplier = dump::VarText(dump::Cp1256({0xC7, 0xC8, 0xC8}) + " , x");
  supplier.resize(128, '\0');
  std::string freeSupplier(128, '\0');
  WriteFile("Mrd99.vlk", freeSupplier + supplier);

  // Recipient 1: a 3-byte name, then the fields packed right after it.
  std::string patient = dump::VarText(dump::Cp1256({0xC7, 0xC8, 0xC8}));
  RecordBytes fields(48);
  // The fields start right after the 3-byte name. The date 44990.0 prints as 2023-03-05 00:00:00,
  // and the national id, stored as a double, prints with no fraction.
  fields.Double(0, 1234).Double(8, 29001011234567.0).Double(18, 44990.0).Int32(26, 66)
      .Int32(30, 500).Int32(34, 180);
  patient += fields.bytes();
  patient.resize(128, 'Z');  // bytes past the fields are ignored
  WriteFile("nfqpatient.vlk", patient);

  RecordBytes hospital(6148);
  // Monthly requirements sit in 4-byte slots from offset 144, indexed by drug number, so drug 2 is
  // at 152 and drug 1500 at 6144, the last slot in the record; only nonzero slots print, as
  // "2:30;1500:7".
  hospital.Int32(144 + 4 * 2, 30).Int32(144 + 4 * 1500, 7);
  WriteFile("hospitals.vlk", RecordBytes(6148).bytes() + hospital.bytes());

  struct Case {
    const char* table;
    std::string expected;
  };
  const Case cases[] = {
      {"drugs",
       "number,drugName,shortCode,expiryDate,balance,normalOut,supplyStore,therapeuticGroup,"
       "narcoticsSchedule,storageTemperature,manualRate,minimumStock,maximumStock,tenderPrice,"
       "marketPrice,endemic,openingBalance,specialNature,custodyControlNo,maternity,pregnancy,"
       "purchaseFeeRate,unitCode,ledgerNo\n"
       "2,ابب,A1,2024-03-15 00:00:00,120,2,3,60,1,25,7,10,90,2.5,0.1,1,100,0,17,1,0,5,4,33\n"},
      {"tickets",
       "number,lines,ticketDate,classification,patientIndex,userNumber,state,decisionDays,"
       "decisionStart,decisionAmount,decisionNumber,manualVoucherNo,monthSerial,yearSerial\n"
       "1,2:3;9:1,2023-03-15 18:00:00,66,12,4,-1,30,44990,500,1234,8,2,40\n"
       "3,,,0,0,0,1,0,0,0,0,0,0,0\n"},
      {"receipts",
       "number,lines,receiptDate,supplier,receiptUser,receiptState\n"
       "2,2:50:2024-03-15;9:-5:,2023-03-16 12:00:00,3,2,1\n"},
      {"suppliers", "number,name\n2,\"ابب , x\"\n"},
      {"patients",
       "number,name,decisionNumber,nationalId,decisionStart,classification,decisionAmount,"
       "decisionDays\n"
       "1,ابب,1234,29001011234567,2023-03-05 00:00:00,66,500,180\n"},
      {"hospitals", "number,monthlyRequirement\n2,2:30;1500:7\n"},
  };
  for (const auto& c : cases) {
    auto run = RunOnFolder({"dump", c.table});
    ASSERT_EQ(run.status, 0) << c.table << ": " << run.err;
    EXPECT_EQ(run.out, c.expected) << c.table;
  }
}

TEST_F(CliTest, RecomputeWritesTheBalancesAndCountsTheChangedDrugs) {
  RecordBytes drug(143);
  // AMOXIL stores a balance of 0 against an opening balance of 100. SAME stores 7 for both and has
  // no movements, so its record must stay as written.
  drug.Text(0, 30, "AMOXIL").Int32(43, 0).Int32(73, 100);
  RecordBytes same(143);
  same.Text(0, 30, "SAME").Int32(43, 7).Int32(73, 7);
  WriteFile("DrugOP.vlk", drug.bytes() + same.bytes());
  RecordBytes receipt(544);
  // A receipt of 50 units of drug 1, with state 1 at offset 526.
  receipt.Int32(4, 1).Int32(128, 50).Double(500, 45000.2).Int16(526, 1);
  WriteFile("In99.vlk", receipt.bytes());
  WriteTickets({{1, UsedTicket(1)}});  // 10 units of drug 1

  auto run = RunOnFolder({"recompute"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "balances-changed: 1\n");

  // Only the changed record is written, in place.
  auto drugs = ReadAll(DataFile("DrugOP.vlk"));
  // The file length is unchanged, so records were rewritten in place and none were appended.
  ASSERT_EQ(drugs.size(), 2u * 143u);
  EXPECT_EQ(drugs.substr(143), same.bytes());
  std::int32_t balance = 0;
  std::memcpy(&balance, drugs.data() + 43, 4);
  // Opening 100 plus the 50 received, minus the 10 dispensed, gives 140.
  EXPECT_EQ(balance, 140);
  auto receipts = ReadAll(DataFile("In99.vlk"));
  std::int16_t state = 0;
  std::memcpy(&state, receipts.data() + 526, 2);
  EXPECT_EQ(state, -1);  // the open order is now sent

  // A second run finds every stored balance already right, so it changes nothing.
  auto again = RunOnFolder({"recompute"});
  EXPECT_EQ(again.out, "balances-changed: 0\n");
}
