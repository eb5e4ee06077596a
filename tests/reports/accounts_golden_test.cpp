// tormo-cli report accounts and report handover on a small data folder,
// compared with their reference files; the commands' refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_reports.h"
#include "tests/reports/accounts_fixture.h"
#include "tests/reports/golden.h"
#include "tests/support/store_tables.h"
#include "util/dates.h"

namespace {

using util::MakeDate;
using util::MakeDateTime;

class AccountsGolden : public accounts_test::ReportFixture {
 protected:
  // Three drugs, three recipients, tickets of February and March in both
  // categories, receipts, written into the folder's files.
  void SetUp() override {
    Drug(1, "Augmentin 1g", 12.5f, 100);
    Drug(2, "بنادول اقراص", 3.33f, 40);
    Drug(3, "Zantac", 0.1f, 0);
    Drug(4, "Insulin", 55.75f, 10);
    Recipient(1, "سعيد محمود");
    Recipient(2, "فاطمة علي");
    // A name with a comma and double quotes, which must come through the CSV output intact.
    Recipient(3, "Kareem, \"the\" first");
    // Ticket 1 falls late on the day before the reported month and ticket 7 on the day after it,
    // so they test the range's edges. Ticket 5 names recipient 40000, a number without a
    // recipient, and ticket 4 is left in state 1.
    Ticket(1, MakeDateTime(2025, 1, 31, 22, 0, 0), {{1, 2}}, 0, 1);
    Ticket(2, MakeDateTime(2025, 2, 1, 9, 0, 0), {{1, 8}}, 0, 1);
    Ticket(3, MakeDateTime(2025, 2, 3, 11, 30, 0), {{2, 3}, {3, 7}}, 66, 2);
    Ticket(4, MakeDateTime(2025, 2, 3, 12, 0, 0), {{2, 3}}, 0, 3, 1);
    Ticket(5, MakeDateTime(2025, 2, 17, 10, 0, 0), {{4, 1}, {1, 1}}, 0, 40000);
    Ticket(6, MakeDateTime(2025, 2, 28, 20, 0, 0), {{4, 2}}, 66, 1);
    Ticket(7, MakeDateTime(2025, 3, 1, 8, 0, 0), {{4, 50}}, 0, 2);
    Receipt(1, MakeDate(2025, 2, 2), {{3, 100}, {2, 10}});
    Receipt(2, MakeDate(2025, 3, 2), {{1, 500}});
    // Lowers the fixture's ticket count to the seven tickets built here, before the tables are
    // written.
    app.settings().setTicketCount(7);
    // Writes the tables into the folder's files, since the command-line run is given only the
    // program folder and reads from disk.
    testing_support::StoreTables(app);
  }

  golden::CliRun Cli(std::vector<std::string> args) {
    return golden::RunCli(platform.programFolder, clock, std::move(args));
  }
};

TEST_F(AccountsGolden, TheAccountsOfFebruaryInBothCategories) {
  // Category words must match exactly: "General" and "Kidny" are accepted here, and their
  // lowercase forms are refused below.
  const golden::CliRun general = Cli({"report", "accounts", "2025-02-01", "2025-02-28", "General"});
  ASSERT_EQ(general.status, 0) << general.err;
  golden::ExpectMatches("accounts-general.csv", general.out);
  const golden::CliRun kidney = Cli({"report", "accounts", "2025-02-01", "2025-02-28", "Kidny"});
  ASSERT_EQ(kidney.status, 0) << kidney.err;
  golden::ExpectMatches("accounts-kidny.csv", kidney.out);
}

TEST_F(AccountsGolden, TheHandoverTableAtTheEndOfADay) {
  const golden::CliRun run = Cli({"report", "handover", "2025-02-28"});
  ASSERT_EQ(run.status, 0) << run.err;
  golden::ExpectMatches("handover.csv", run.out);
}

TEST_F(AccountsGolden, RefusesBadArgumentsWithTheUsageAndPrintsNothing) {
  // Each command is wrong in one way: a missing category, a lowercase or numeric category, an end
  // before the start, an impossible day, an unpadded month and day, a missing or partial date, a
  // day-first date, or an unknown verb. Each must exit with status 2, write nothing to standard
  // output and name the usage on standard error.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"report", "accounts", "2025-02-01", "2025-02-28"},
           {"report", "accounts", "2025-02-01", "2025-02-28", "general"},
           {"report", "accounts", "2025-02-01", "2025-02-28", "66"},
           {"report", "accounts", "2025-02-28", "2025-02-01", "General"},
           {"report", "accounts", "2025-02-30", "2025-03-01", "General"},
           {"report", "accounts", "2025-2-1", "2025-02-28", "Kidny"},
           {"report", "handover"},
           {"report", "handover", "2025-02"},
           {"report", "handover", "10-03-2025"},
           {"print", "accounts", "2025-02-01", "2025-02-28", "Kidny"}}) {
    std::string joined;
    for (const auto& word : command) joined += word + " ";
    SCOPED_TRACE(joined);
    const golden::CliRun run = Cli(command);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
  }
}

// The printouts' entries draw on the device they are given: the
// statement and the two forms of the minutes of the small folder, or
// nothing for refused arguments.
TEST_F(AccountsGolden, ThePrintEntriesDrawTheirPagesOrRefuse) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::size_t pages;
    std::string shown;  // a text of the first page
  };
  // Printout arguments carry no leading "report"; the category again must match case exactly, and
  // handover-1 and handover-2 are the two forms of the minutes.
  const std::vector<Case> cases = {
      {{"accounts", "2025-02-01", "2025-02-28", "General"}, 0, 1, "Kareem, \"the\" first"},
      {{"accounts", "2025-02-01", "2025-02-28", "Kidny"}, 0, 1, "2025-فبراير"},
      {{"accounts", "2025-02-01", "2025-02-28", "kidny"}, 2, 0, ""},
      {{"accounts", "2025-03-01", "2025-02-28", "General"}, 2, 0, ""},
      {{"handover-1", "2025-02-28"}, 0, 1, "بنادول اقراص"},
      {{"handover-2", "2025-02-28"}, 0, 1, "Augmentin 1g"},
      {{"handover-1", "2025-13-01"}, 2, 0, ""},
      {{"handover-2", "x"}, 2, 0, ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& word : c.args) joined += word + " ";
    SCOPED_TRACE(joined);
    // The fixture's fixed time is passed in, so the output does not depend on when the test runs.
    const golden::PrintRun run = golden::RunPrintout(temp.path(), clock.Now(), c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.pages.size(), c.pages);
    if (c.status != 0) {
      // A refused command must stop before any print device is made.
      EXPECT_FALSE(run.deviceMade);
      EXPECT_NE(run.err.find("usage: "), std::string::npos);
      continue;
    }
    // Only the first page is checked, for exactly one text equal to the expected one.
    EXPECT_EQ(Texts(run.pages[0], c.shown).size(), 1u);
  }
}

}  // namespace
