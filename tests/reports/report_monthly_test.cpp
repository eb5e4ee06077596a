// tormo-cli report monthly / print monthly on a small data folder written
// by the test: the grid as CSV compared with the references in golden/, the
// refusals, and the printed ledger.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "reports/form_shahry.h"
#include "tests/reports/golden.h"
#include "tests/reports/monthly_fixture.h"
#include "tests/support/kept_pages.h"
#include "tests/support/store_tables.h"
#include "util/desktop.h"
#include "util/recording_print_device.h"

namespace {

using monthly_test::Day;

// Nine drugs of a pharmacy around February and March 2025.
class ReportMonthly : public monthly_test::MonthlyRun {
 protected:
  // Builds seven named drugs with the flags the filters and orders select on: endemic, group 4,
  // storage temperatures, narcotics schedule, pregnancy and maternity. It then adds receipts and
  // tickets before, in and after March 2025, and stores the tables so the separate command-line
  // run can read them.
  ReportMonthly() : home_(temp.path() / "data-home") {
    auto& amox = Drug(1, "اموكسيسيللين 500 مجم كبسولات", 200, 258);
    amox.setCustodyControlNo(14);
    amox.setLedgerNo(3);
    amox.setEndemic(true);
    amox.setTherapeuticGroup(4);
    amox.setStorageTemperature(25);
    auto& insulin = Drug(2, "انسولين مكسولين 100 وحدة", 0, 15);
    insulin.setCustodyControlNo(2.5f);
    insulin.setLedgerNo(9);
    insulin.setStorageTemperature(8);
    insulin.setSpecialNature(true);
    auto& folic = Drug(3, "فوليك اسيد", 50, 50);
    folic.setCustodyControlNo(21);
    folic.setLedgerNo(1);
    folic.setPregnancy(true);
    folic.setMaternity(true);
    folic.setStorageTemperature(25);
    // 4 is a free number.
    auto& tramadol = Drug(5, "ترامادول 50 مجم", 30, 22);
    tramadol.setCustodyControlNo(5);
    tramadol.setLedgerNo(7);
    tramadol.setNarcoticsSchedule(2);
    tramadol.setStorageTemperature(25);
    auto& paracetamol = Drug(6, "باراسيتامول شراب", 0, 0);
    paracetamol.setCustodyControlNo(14);
    paracetamol.setLedgerNo(4);
    paracetamol.setTherapeuticGroup(4);
    paracetamol.setStorageTemperature(25);
    paracetamol.setMaternity(true);
    auto& vaccine = Drug(7, "لقاح الكبد الوبائي", 10, 10);
    vaccine.setCustodyControlNo(1);
    vaccine.setLedgerNo(2);
    vaccine.setStorageTemperature(4);
    vaccine.setEndemic(true);
    Drug(8, "Omeprazole 20 mg", 0, -6).setStorageTemperature(25);

    // February: receipts and tickets before the month.
    Receipt(1, Day(2025, 2, 3), {{1, 100}, {2, 20}, {5, 10}});
    Ticket(1, Day(2025, 2, 10, 11, 0), {{1, 12}, {2, 2}});
    Ticket(2, Day(2025, 2, 28, 18, 0), {{1, 10}, {5, 4}});
    // March.
    Receipt(2, Day(2025, 3, 2), {{1, 20}, {6, 5}});
    Receipt(3, Day(2025, 3, 31, 20, 0), {{7, 10}});
    Ticket(3, Day(2025, 3, 1, 8, 0), {{1, 25}, {2, 3}, {6, 5}});
    Ticket(4, Day(2025, 3, 15), {{1, 15}, {5, 14}, {8, 6}});
    Ticket(5, Day(2025, 3, 31, 23, 30), {{7, 10}}, /*state=*/1);  // still open
    // April: after the month.
    Receipt(4, Day(2025, 4, 1), {{3, 100}});
    // Five minutes past midnight on 1 April is already outside March; this ticket and receipt 4
    // are drug 3's only April movements.
    Ticket(6, Day(2025, 4, 1, 0, 5), {{3, 7}});
    // The data folder is created before storing, so StoreTables has somewhere to write.
    std::filesystem::create_directories(app.DataFolder());
    testing_support::StoreTables(app);
  }

  // Runs the command-line program through the golden helper, with the fixture's program folder and
  // fake clock.
  golden::CliRun Cli(std::vector<std::string> args) {
    return golden::RunCli(platform.programFolder, clock, std::move(args));
  }

  // Runs app::RunCli in process with "--program-folder" prepended. It passes a print-device
  // factory that returns KeptPages for the file path it is given, so every printed page is
  // appended to pages for inspection.
  golden::CliRun Print(std::vector<std::string> args, std::vector<util::PrintedPage>& pages) {
    args.insert(args.begin(), {"--program-folder", platform.programFolder.string()});
    std::ostringstream out, err;
    const int status = app::RunCli(
        args, platform.programFolder, clock, out, err,
        [&pages](const std::filesystem::path& file) -> std::unique_ptr<util::PrintDevice> {
          return std::make_unique<testing_support::KeptPages>(file, pages);
        });
    return {status, out.str(), err.str()};
  }

  testing_support::DataHome home_;
};

// Each option set runs as "report monthly", and its standard output is compared with the named
// golden CSV; the trace names the reference on failure.
TEST_F(ReportMonthly, MatchesItsReferences) {
  struct Case {
    std::vector<std::string> options;
    std::string reference;
  };
  for (const Case& c : {
           Case{{"2025-03"}, "monthly_2025-03.csv"},
           Case{{"2025-02"}, "monthly_2025-02.csv"},
           Case{{"2025-03", "--order", "custody", "--drop-zero"},
                "monthly_2025-03_custody_drop-zero.csv"},
           Case{{"2025-03", "--filter", "endemic", "--order", "name"},
                "monthly_2025-03_endemic_name.csv"},
           Case{{"2025-03", "--drop-zero", "--filter", "group:4", "--order", "ledger"},
                "monthly_2025-03_group4_ledger_drop-zero.csv"},
           Case{{"2025-03", "--filter", "fridge", "--order", "local"},
                "monthly_2025-03_fridge_local.csv"},
       }) {
    SCOPED_TRACE(c.reference);
    std::vector<std::string> args = {"report", "monthly"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const golden::CliRun run = Cli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The open ticket of 31 March is one: no warning.
    EXPECT_EQ(run.err, "");
    golden::ExpectMatches(c.reference, run.out);
  }
}

TEST_F(ReportMonthly, WarnsOnErrWhenTicketsAreStillOpen) {
  // Marking ticket 4 open as well makes two open tickets in March; the tables are stored again so
  // the run sees the change.
  app.tickets()[4].setState(1);
  testing_support::StoreTables(app);
  const golden::CliRun run = Cli({"report", "monthly", "2025-03"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The warning goes to the error stream followed by a newline, yet the status stays 0 and the
  // report is still written.
  EXPECT_EQ(run.err, std::string(reports::FormShahry::kUnsavedTicketsWarning) + "\n");
  EXPECT_NE(run.out.find("اموكسيسيللين"), std::string::npos);
}

TEST_F(ReportMonthly, RefusesWrongArgumentsWithTheUsageAndNoOutput) {
  // Refused cases: a one-digit month, month 13, a word, --filter with no value, an unknown filter,
  // groups 0, 83 and "4x", an unknown order, a repeated option and a second month. Each gives
  // status 2, nothing on the output and the usage line.
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"2025-3"},
           {"2025-13"},
           {"March"},
           {"2025-03", "--filter"},
           {"2025-03", "--filter", "vaccines"},
           {"2025-03", "--filter", "group:0"},
           {"2025-03", "--filter", "group:83"},
           {"2025-03", "--filter", "group:4x"},
           {"2025-03", "--order", "price"},
           {"2025-03", "--order", "name", "--order", "local"},
           {"2025-03", "--drop-zero", "--drop-zero"},
           {"2025-03", "2025-04"},
       }) {
    std::string joined;
    for (const auto& word : options) joined += word + " ";
    SCOPED_TRACE(joined);
    std::vector<std::string> args = {"report", "monthly"};
    args.insert(args.end(), options.begin(), options.end());
    const golden::CliRun run = Cli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: tormo-cli [--program-folder DIR] report monthly"))
        << run.err;
  }
}

TEST_F(ReportMonthly, PrintsTheLedgerWithTheCategorysTitleOrTheKeptOne) {
  const std::filesystem::path pdf = temp.path() / "monthly.pdf";
  {
    std::vector<util::PrintedPage> pages;
    // Filtering on narcotics prints one page titled by that category. Among its texts are the
    // month as "3-2025", tramadol and "5", and folic acid is absent.
    const golden::CliRun run =
        Print({"print", "monthly", "2025-03", "--filter", "narcotics", "--pdf", pdf.string()},
              pages);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& t : pages[0].texts) texts.push_back(t.text);
    for (const std::string wanted : {"منصرف ادوية الجدول", "3-2025", "ترامادول 50 مجم", "5"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    }
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "فوليك اسيد"), texts.end());
  }
  {
    // The title the screen kept at its last print.
    util::DesktopPlatform store(platform.programFolder);
    // A title saved under kTitleKey in the program folder's settings is used by an unfiltered
    // print, here on February's ledger labelled "2-2025".
    util::SaveSettingText(store, reports::FormShahry::kTitleKey, "دفتر الصيدلية");
    std::vector<util::PrintedPage> pages;
    const golden::CliRun run = Print({"print", "monthly", "2025-02", "--pdf", pdf.string()}, pages);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& t : pages[0].texts) texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "دفتر الصيدلية"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2-2025"), texts.end());
  }
}

}  // namespace
