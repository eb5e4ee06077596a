// tormo-cli report recipient-history N: the ticket grid of the recipient
// history as CSV, from a data folder written through the record files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/cli_reports.h"
#include "storage/data_files.h"
#include "storage/name_records.h"
#include "storage/record_file.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "util/dates.h"

namespace {

namespace fs = std::filesystem;

// Exit status and both output streams of one RunCli call, kept so each test can check that a
// refusal writes only to err and leaves out empty.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Each test gets a fresh program folder under a temporary folder, with the Files/DBI data folder
// created up front. Tests write only the records they need through the record files and then run
// the command against that folder.
class ReportRecipientHistory : public ::testing::Test {
 protected:
  fs::path ProgramFolder() const { return temp / "pharmacy"; }
  fs::path DataFile(const char* name) const { return ProgramFolder() / "Files" / "DBI" / name; }

  void SetUp() override { fs::create_directories(ProgramFolder() / "Files" / "DBI"); }

  // Writes ticket record n with one line (drug 1, quantity 2), the given date and recipient
  // number. A failing ASSERT here only returns from this helper; the test records the failure and
  // goes on.
  void Ticket(std::size_t n, double date, double patient) {
    storage::TicketRecord t;
    t.setDrugIndex(1, 1);
    t.setQuantity(1, 2);
    t.setTicketDate(date);
    t.setPatientIndex(patient);
    ASSERT_TRUE(storage::WriteRecord(DataFile(storage::kTicketFile), t.kLength, n, t.bytes()));
  }

  // setName returns false for a name it refuses, which fails the test before anything is written.
  void Recipient(std::size_t n, const std::string& name) {
    storage::PatientRecord r;
    ASSERT_TRUE(r.setName(name));
    ASSERT_TRUE(storage::WriteRecord(DataFile(storage::kPatientFile), r.kLength, n, r.bytes()));
  }

  // The program folder is passed explicitly, while the other folder given to RunCli is a path
  // under temp that is never created. The clock is fixed, so any date derived from today stays the
  // same between runs.
  CliRun Report(std::vector<std::string> command) {
    std::vector<std::string> args = {"--program-folder", ProgramFolder().string()};
    args.insert(args.end(), command.begin(), command.end());
    testing_support::FakeClock clock(46000.5);
    std::ostringstream out;
    std::ostringstream err;
    int status = app::RunCli(args, temp / "elsewhere", clock, out, err);
    return {status, out.str(), err.str()};
  }

  testing_support::TempFolder temp;
};

// Recipient 4 owns tickets 12, 40 and 41, while ticket 20 belongs to recipient 9 and must not
// appear. Rows run newest date first, and the fractional day parts (.4, .9) do not show in the
// dd-mm-yyyy date.
TEST_F(ReportRecipientHistory, PrintsTheTicketsNewestFirstWithTheCaptionRow) {
  Recipient(4, "سعيد محمود");
  Ticket(12, util::MakeDate(2025, 1, 5) + 0.4, 4);
  Ticket(20, util::MakeDate(2025, 2, 1), 9);
  Ticket(40, util::MakeDate(2025, 3, 7) + 0.9, 4);
  Ticket(41, util::MakeDate(2025, 3, 8), 4);

  CliRun run = Report({"report", "recipient-history", "4"});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "تذكرة,تاريخ\n"
            "41,08-03-2025\n"
            "40,07-03-2025\n"
            "12,05-01-2025\n");
}

// 30000 is the highest number accepted (30001 is refused below). A recipient with no tickets and
// no record still gives status 0 and the caption row.
TEST_F(ReportRecipientHistory, ARecipientWithoutTicketsGivesTheCaptionRowAlone) {
  Ticket(1, util::MakeDate(2025, 1, 5), 2);
  CliRun run = Report({"report", "recipient-history", "30000"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "تذكرة,تاريخ\n");
}

// Covers a missing number, zero, one past 30000, a negative, trailing letters, an extra argument
// and an unknown report name. Each must fail with exactly one line on err.
TEST_F(ReportRecipientHistory, RefusesWithOneLineOnErrAndNothingOnOut) {
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"report", "recipient-history"},
                                             {"report", "recipient-history", "0"},
                                             {"report", "recipient-history", "30001"},
                                             {"report", "recipient-history", "-3"},
                                             {"report", "recipient-history", "4x"},
                                             {"report", "recipient-history", "4", "5"},
                                             {"report", "no-such-report", "4"}}) {
    // The joined words name the failing command through SCOPED_TRACE.
    std::string joined;
    for (const auto& word : command) joined += word + " ";
    SCOPED_TRACE(joined);
    CliRun run = Report(command);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// With no report name the status is 2, and err must equal WriteReportUsage's text exactly,
// beginning with the recipient-history usage line.
TEST_F(ReportRecipientHistory, ReportWithoutANameListsEveryReportsUsage) {
  CliRun run = Report({"report"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  std::ostringstream usage;
  app::WriteReportUsage(usage);
  EXPECT_EQ(run.err, usage.str());
  EXPECT_EQ(
      run.err.rfind("usage: tormo-cli [--program-folder DIR] report recipient-history N\n", 0), 0u)
      << run.err;
}

// A directory in place of the ticket file makes it unreadable; the single error must name that
// file.
TEST_F(ReportRecipientHistory, AnUnreadableTicketFileFails) {
  fs::create_directories(DataFile(storage::kTicketFile));
  CliRun run = Report({"report", "recipient-history", "4"});
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(storage::kTicketFile), std::string::npos) << run.err;
}

}  // namespace
