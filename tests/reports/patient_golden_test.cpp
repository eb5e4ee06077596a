// tormo-cli's patient reports on a small folder, compared with their
// reference files; the printouts' entries and the commands' refusals.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli_reports.h"
#include "tests/reports/golden.h"
#include "tests/reports/patient_fixture.h"
#include "tests/support/store_tables.h"

namespace {

class PatientGolden : public patient_test::PatientFixture {
 protected:
  // The folder is filled and then stored, so the command-line runs read the fixture's records.
  void SetUp() override {
    PutFolder();
    testing_support::StoreTables(app);
  }

  // The fixture's clock puts today at 15 March 2025.
  golden::CliRun Cli(std::vector<std::string> args) {
    return golden::RunCli(platform.programFolder, clock, std::move(args));
  }
};

TEST_F(PatientGolden, ThePatientStatisticsOfFebruary) {
  const golden::CliRun run = Cli({"report", "patient-stats", "2025-02-01", "2025-02-28"});
  ASSERT_EQ(run.status, 0) << run.err;
  golden::ExpectMatches("patient-stats.csv", run.out);
}

TEST_F(PatientGolden, ThePatientsDrugsOfEachNamesake) {
  // The namesakes are told apart by record number, 1 and 3, each with its own reference file.
  const golden::CliRun first = Cli({"report", "patient-drugs", "1", "2025-02-01", "2025-02-28"});
  ASSERT_EQ(first.status, 0) << first.err;
  golden::ExpectMatches("patient-drugs-1.csv", first.out);
  const golden::CliRun third = Cli({"report", "patient-drugs", "3", "2025-02-01", "2025-02-28"});
  ASSERT_EQ(third.status, 0) << third.err;
  golden::ExpectMatches("patient-drugs-3.csv", third.out);
}

TEST_F(PatientGolden, RefusesBadArgumentsWithTheUsageAndPrintsNothing) {
  // In order: an end date missing, a reversed period, 30 February, no patient number, 0 and 30001
  // out of range, a number with trailing text, and a reversed period after a valid number.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"report", "patient-stats", "2025-02-01"},
           {"report", "patient-stats", "2025-02-28", "2025-02-01"},
           {"report", "patient-stats", "2025-02-30", "2025-03-01"},
           {"report", "patient-drugs", "2025-02-01", "2025-02-28"},
           {"report", "patient-drugs", "0", "2025-02-01", "2025-02-28"},
           {"report", "patient-drugs", "30001", "2025-02-01", "2025-02-28"},
           {"report", "patient-drugs", "3x", "2025-02-01", "2025-02-28"},
           {"report", "patient-drugs", "3", "2025-02-28", "2025-02-01"}}) {
    std::string joined;
    for (const auto& word : command) joined += word + " ";
    SCOPED_TRACE(joined);
    const golden::CliRun run = Cli(command);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
  }
  // A record without a name is no patient.
  const golden::CliRun run = Cli({"report", "patient-drugs", "6", "2025-02-01", "2025-02-28"});
  // The arguments are well formed, so this is status 1 with its own message rather than the usage
  // text.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "no such recipient: 6\n");
}

TEST_F(PatientGolden, ThePrintEntriesDrawTheirPagesOrRefuse) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::size_t pages;
    std::string shown;  // a text of the first page
  };
  // Patient 3 is general, so the statement carries the outside-price column and the national id.
  // Kidney patient 2 carries the inside-price column. 22.4 is patient 3's Augmentin total: 20
  // tender, 1 fee and 1.4 seven percent.
  const std::vector<Case> cases = {
      {{"patient-statement", "3", "2025-02-01", "2025-02-28"}, 0, 1, "س.خارجي"},
      {{"patient-statement", "3", "2025-02-01", "2025-02-28"}, 0, 1, "27505050505055"},
      {{"kidney", "2", "2025-02-01", "2025-02-28"}, 0, 1, "سعر الداخلي"},
      {{"patient-drugs", "3", "2025-02-01", "2025-02-28"}, 0, 1, "2025-02-28"},
      {{"patient-drugs", "3", "2025-02-01", "2025-02-28"}, 0, 1, "22.4"},
      {{"patient-statement", "6", "2025-02-01", "2025-02-28"}, 1, 0, ""},
      {{"kidney", "2", "2025-02-28"}, 2, 0, ""},
      {{"patient-drugs", "x", "2025-02-01", "2025-02-28"}, 2, 0, ""},
      {{"patient-statement", "3", "2025-03-01", "2025-02-28"}, 2, 0, ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& word : c.args) joined += word + " ";
    SCOPED_TRACE(joined);
    // Prints into the temp folder at the clock's now, collecting pages and whether a print device
    // was made.
    const golden::PrintRun run = golden::RunPrintout(temp.path(), clock.Now(), c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.pages.size(), c.pages);
    // A refused run must make no device. Only usage errors (status 2) are checked for the usage
    // text; the nameless patient 6 gives status 1.
    if (c.status != 0) {
      EXPECT_FALSE(run.deviceMade);
      if (c.status == 2) EXPECT_NE(run.err.find("usage: "), std::string::npos);
      continue;
    }
    // Texts must return exactly one element for the case's text on the first page.
    EXPECT_EQ(Texts(run.pages[0], c.shown).size(), 1u);
  }
}

}  // namespace
