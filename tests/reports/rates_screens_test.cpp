// The consumption screen, the shortages, the stagnant stock and the expiry
// list: their grids, actions and command-line reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/form_day.h"
#include "receipts/form_mrd.h"
#include "reports/form_needs.h"
#include "reports/form_rates.h"
#include "tests/reports/golden.h"
#include "tests/reports/rates_fixture.h"
#include "util/dates.h"
#include "util/desktop.h"
#include "util/grid.h"

namespace {

using rates_fixture::BodyOf;
using rates_fixture::kToday;
using reports::FormExpire;
using reports::FormNeeds;
using reports::FormRates;
using reports::FormRawakid;
using Rows = std::vector<std::vector<std::string>>;

// Scripts the next "FFFDay" dialog to type the date's day, month and year into its three text
// fields and press Ok. The date is captured by value, and a later call replaces this script
// because it overwrites the same map entry.
void AnswerDay(testing_support::ScriptedInteraction& interaction, util::OleDate day) {
  interaction.screens["FFFDay"] = [day](util::ModalScreen& screen) {
    const util::CivilDateTime c = util::ToCivil(day);
    auto& dialog = static_cast<core::FFFDay&>(screen);
    dialog.Text1 = std::to_string(c.day);
    dialog.Text2 = std::to_string(c.month);
    dialog.Text3 = std::to_string(c.year);
    dialog.Ok();
  };
}
// Replaces the "FFFDay" script with one that cancels, so the tests can check that a cancelled
// dialog leaves the screen's date or list as it was.
void CancelDay(testing_support::ScriptedInteraction& interaction) {
  interaction.screens["FFFDay"] = [](util::ModalScreen& screen) {
    static_cast<core::FFFDay&>(screen).Cancel();
  };
}

// The rows with a drug number in column 0, as (row, cells).
Rows FilledRows(const util::Grid& grid) {
  Rows rows;
  // Row 0 holds the headers, so the scan starts at 1. Rows with an empty column 0 are skipped, and
  // each kept row is prefixed with "row N" so a failing comparison also shows where the row sat in
  // the grid.
  for (int r = 1; r < grid.Rows(); ++r) {
    if (grid.Text(r, 0).empty()) continue;
    std::vector<std::string> row = grid.Row(r);
    row.insert(row.begin(), "row " + std::to_string(r));
    rows.push_back(row);
  }
  return rows;
}

// Checks the header row, each column width and, for the first centredColumns columns only, a
// centred alignment. The column count is asserted first so the width loop can never read past the
// widths vector.
void ExpectLook(const util::Grid& grid, const std::vector<std::string>& headers,
                const std::vector<int>& widths, int centredColumns) {
  EXPECT_EQ(grid.Row(0), headers);
  ASSERT_EQ(grid.Cols(), static_cast<int>(widths.size()));
  for (int c = 0; c < grid.Cols(); ++c) {
    EXPECT_EQ(grid.ColWidth(c), widths[static_cast<std::size_t>(c)]) << c;
    if (c < centredColumns) {
      EXPECT_EQ(grid.ColAlignment(c), util::Grid::kAlignCentre) << c;
    }
  }
}

// ---- average consumption ----

class AverageConsumption : public rates_fixture::RatesFolder {};

// The screen opens on a 91-day range ending on the fixture's today: 17 March to 15 June inclusive
// is 15 + 30 + 31 + 15 days. Its grid starts empty with 1501 rows, the header and one row per drug
// number up to 1500.
TEST_F(AverageConsumption, OpensOnTheLastNinetyDaysAndRunsThem) {
  FillThePharmacy();
  FormRates screen(app);
  EXPECT_EQ(screen.LLLD1(), "17-03-2025");
  EXPECT_EQ(screen.LLLD2(), "15-06-2025");
  ExpectLook(screen.xxx, {"", "الدواء", "المستهلك", "المتوسط الشهري"}, {1100, 4500, 2200, 2200}, 4);
  EXPECT_EQ(screen.xxx.Rows(), 1501);
  EXPECT_TRUE(FilledRows(screen.xxx).empty());

  // Run fills the existing rows in place and reports "Finished"; the row count does not change.
  screen.Run();
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{"Finished"});
  // 91 days: tickets 3 (open), 4 and 5 (23:45 of yesterday); a named drug
  // with nothing in the range: an empty consumed cell, an average of 0.
  EXPECT_EQ(screen.xxx.Rows(), 1501);
  // Row numbers match drug numbers. Each average is the consumed amount times 30.5 over the day
  // count, rounded. For drug 1, 20 × 30.5 / 91 = 6.70 gives 7; for drug 8, 30 × 30.5 / 91 = 10.05
  // gives 10.
  EXPECT_EQ(FilledRows(screen.xxx), (Rows{
                                        {"row 1", "1", "باراسيتامول 500", "20", "7"},
                                        {"row 2", "2", "اموكسيسيلين", "15", "5"},
                                        {"row 3", "3", "ميتفورمين", "", "0"},
                                        {"row 4", "4", "انسولين", "", "0"},
                                        {"row 6", "6", "اسبرين 81", "12", "4"},
                                        {"row 7", "7", "زنك", "20", "7"},
                                        {"row 8", "8", "فيتامين د", "30", "10"},
                                        {"row 10", "10", "كالسيوم", "", "0"},
                                    }));
  // Drug 5 has no name: its row stays empty.
  EXPECT_EQ(screen.xxx.Row(5), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(AverageConsumption, MonthlyAverageIsPerThirtyAndAHalfDaysHalvesToEven) {
  Drug({1, "باراسيتامول 500", 0, 0, 0, 0, 0});
  Drug({2, "زنك", 0, 0, 0, 0, 0});
  // The range 1 March to 29 May holds 31 + 30 + 29 = 90 days. A ticket late on the last day
  // counts; one a hundredth of a day before the start, or a whole day after the end, does not.
  const util::OleDate from = util::MakeDate(2025, 3, 1), to = util::MakeDate(2025, 5, 29);
  Ticket(1, from, {{1, 90}, {2, 91}});  // the first day of the range
  Ticket(2, to + 0.99, {{2, 0}});       // the last, late: a line of 0
  Ticket(3, from - 0.01, {{1, 500}});   // just before
  Ticket(4, to + 1, {{1, 500}});        // just after
  util::Grid grid;
  reports::FillConsumption(app, from, to, grid);  // 90 days
  // Drug 1: 90 × 30.5 / 90 = 30.5, which halves to the even 30. Drug 2: 91 × 30.5 / 90 = 30.84,
  // which gives 31.
  EXPECT_EQ(grid.Row(1), (std::vector<std::string>{"1", "باراسيتامول 500", "90", "30"}));
  EXPECT_EQ(grid.Row(2), (std::vector<std::string>{"2", "زنك", "91", "31"}));

  reports::FillConsumption(app, to, to, grid);  // one day: a counted 0
  // On a one-day range drug 1 has no line at all, so its consumed cell stays empty, while drug 2's
  // line of 0 is shown as "0". Both averages are 0.
  EXPECT_EQ(grid.Row(1), (std::vector<std::string>{"1", "باراسيتامول 500", "", "0"}));
  EXPECT_EQ(grid.Row(2), (std::vector<std::string>{"2", "زنك", "0", "0"}));
}

TEST_F(AverageConsumption, ChoosingADateClearsTheGridAndAReversedRangeIsRefused) {
  FillThePharmacy();
  FormRates screen(app);
  screen.Run();
  interaction.messages.clear();

  // Choosing a new end date before running shows the new date and empties every drug row at once,
  // keeping the 1501 rows.
  AnswerDay(interaction, util::MakeDate(2025, 2, 10));
  screen.ChooseTo();
  EXPECT_EQ(screen.LLLD2(), "10-02-2025");
  EXPECT_EQ(screen.xxx.Rows(), 1501);
  EXPECT_TRUE(FilledRows(screen.xxx).empty());

  // To before from: a message, nothing computed.
  screen.Run();
  // With the end before the start, Run shows only kEndBeforeStart, not "Finished", and fills
  // nothing.
  EXPECT_EQ(interaction.MessageTexts(),
            std::vector<std::string>{std::string(FormRates::kEndBeforeStart)});
  EXPECT_TRUE(FilledRows(screen.xxx).empty());

  // A cancelled dialog keeps the date.
  CancelDay(interaction);
  screen.ChooseFrom();
  EXPECT_EQ(screen.LLLD1(), "17-03-2025");

  // Setting the start to 10 February as well makes a one-day range, so drug 3's 10 consumed give
  // 10 × 30.5 / 1 = 305.
  AnswerDay(interaction, util::MakeDate(2025, 2, 10));
  screen.ChooseFrom();
  EXPECT_EQ(screen.LLLD1(), "10-02-2025");
  interaction.messages.clear();
  screen.Run();  // one day
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{"Finished"});
  EXPECT_EQ(screen.xxx.Row(3), (std::vector<std::string>{"3", "ميتفورمين", "10", "305"}));
}

TEST_F(AverageConsumption, SavesRatesCsvOnTheDesktop) {
  FillThePharmacy();
  FormRates screen(app);
  screen.Run();
  interaction.messages.clear();
  // The file goes to the platform's desktop folder, created here so the test can place an existing
  // Rates.csv there first.
  const std::filesystem::path file = util::DesktopFolder(platform) / "Rates.csv";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "old";
  // SaveCsv must still succeed when a file of that name already exists, and it confirms with the
  // fixed message.
  screen.SaveCsv();
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{"تم حفظ الملف علي سطح المكتب"});
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // One line per grid row, every cell followed by a comma, CR LF; the
  // header and 1500 drug rows.
  std::size_t lines = 0;
  // Counts LF bytes: 1501 lines, the header plus every drug row, empty ones included.
  for (char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 1501u);
  // The text after the header's CR LF starts with drug 1's number and a comma, followed by its
  // name, which is compared as fixed raw bytes rather than as the grid's text.
  EXPECT_EQ(text.substr(text.find("\r\n") + 2, 12), "1,\xC8\xC7\xD1\xC7\xD3\xED\xCA\xC7\xE3\xE6");
  // Drug 1's consumed 20 and average 7 are each followed by a comma and then CR LF, so the last
  // cell of a line also gets its comma.
  EXPECT_NE(text.find(",20,7,\r\n"), std::string::npos);
}

TEST_F(AverageConsumption, CommandLineReportMatchesItsReference) {
  FillThePharmacy();
  // StoreTables writes the app's tables to disk, so the separate command-line run, pointed at the
  // same program folder, sees the same pharmacy.
  testing_support::StoreTables(app);
  golden::CliRun run = golden::RunCli(platform.programFolder, clock,
                                      {"report", "consumption", "2025-01-01", "2025-03-31"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  golden::ExpectMatches("consumption.csv", run.out);

  // A reversed range, a day-month-year date and a missing end date are each refused with exit
  // status 2 and nothing on the output.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"report", "consumption", "2025-03-31", "2025-01-01"},
                                             {"report", "consumption", "2025-01-01", "31-03-2025"},
                                             {"report", "consumption", "2025-01-01"}}) {
    // The last word of each command names the failing case.
    SCOPED_TRACE(command.back());
    golden::CliRun bad = golden::RunCli(platform.programFolder, clock, command);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
  }
}

// ---- shortages ----

class Shortages : public rates_fixture::RatesFolder {
 protected:
  // Scripts the "FFFMRD" dialog to select the given 0-based row and press Send; row 1 picks the
  // second supplier name.
  void SendSupplier(int row) {
    interaction.screens["FFFMRD"] = [row](util::ModalScreen& screen) {
      auto& dialog = static_cast<receipts::FormMrd&>(screen);
      dialog.Select(row);
      dialog.Send();
    };
  }
};

// The grid starts with only its header row. AllShortages lists drugs whose balance is below the
// required amount, in descending drug number, with columns for number, name, required amount and
// balance.
TEST_F(Shortages, AllShortagesInDescendingDrugNumber) {
  FillThePharmacy();
  FormNeeds screen(app);
  ExpectLook(screen.xxx, {"الرقم", "الدواء", "المطلوب", "الرصيد"}, {1000, 4000, 1500, 1500}, 4);
  EXPECT_EQ(screen.xxx.Rows(), 1);
  screen.AllShortages();
  // A drug without a name below its minimum is listed; a balance equal to
  // the minimum is not a shortage.
  EXPECT_EQ(BodyOf(screen.xxx), (Rows{
                                    {"11", "", "4", "-4"},
                                    {"6", "اسبرين 81", "2", "3"},
                                    {"3", "ميتفورمين", "40", "10"},
                                    {"1", "باراسيتامول 500", "200", "100"},
                                }));
  // Again: the same list, not added to the old one.
  screen.AllShortages();
  // The grid holds 5 rows, the header and the same 4 drugs, so it is rebuilt each time.
  EXPECT_EQ(screen.xxx.Rows(), 5);
}

TEST_F(Shortages, TheStoreSentByTheSupplierDialogAndAClosedDialogChangesNothing) {
  FillThePharmacy();
  ASSERT_TRUE(app.suppliers()[1].setName("مخزن الادوية"));
  ASSERT_TRUE(app.suppliers()[2].setName("الشركة المصرية"));
  FormNeeds screen(app);
  SendSupplier(1);  // the second name: store 2
  screen.StoreShortages();
  // StoreShortages opens exactly one modal, the supplier dialog, and lists only the shortages of
  // the store that the dialog sends.
  EXPECT_EQ(interaction.modalScreens, std::vector<std::string>{"FFFMRD"});
  EXPECT_EQ(BodyOf(screen.xxx), (Rows{
                                    {"6", "اسبرين 81", "2", "3"},
                                    {"1", "باراسيتامول 500", "200", "100"},
                                }));

  // Closed without sending: the list stays, whatever number an earlier
  // dialog left.
  interaction.screens.erase("FFFMRD");
  // chosenItemNo is set beforehand so the test can show that a dialog closed without sending
  // neither applies that stale number nor changes it.
  app.chosenItemNo = 1;
  screen.StoreShortages();
  EXPECT_EQ(BodyOf(screen.xxx).size(), 2u);
  EXPECT_EQ(app.chosenItemNo, 1);

  // Row 0, the first supplier name, lists only drug 3.
  SendSupplier(0);
  screen.StoreShortages();
  EXPECT_EQ(BodyOf(screen.xxx), (Rows{{"3", "ميتفورمين", "40", "10"}}));
}

TEST_F(Shortages, CommandLineReportsMatchTheirReferences) {
  FillThePharmacy();
  testing_support::StoreTables(app);
  // Both reports are compared with golden files; "--store 2" asks for the same store the dialog's
  // second row gave.
  golden::CliRun all = golden::RunCli(platform.programFolder, clock, {"report", "shortages"});
  ASSERT_EQ(all.status, 0) << all.err;
  golden::ExpectMatches("shortages.csv", all.out);
  golden::CliRun store =
      golden::RunCli(platform.programFolder, clock, {"report", "shortages", "--store", "2"});
  ASSERT_EQ(store.status, 0) << store.err;
  golden::ExpectMatches("shortages_store-2.csv", store.out);

  // A "--store" without a value, a non-numeric store and a value placed before the option are all
  // refused with status 2 and a usage line on the error stream.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"report", "shortages", "--store"},
                                             {"report", "shortages", "--store", "x"},
                                             {"report", "shortages", "2", "--store"}}) {
    SCOPED_TRACE(command.back());
    golden::CliRun bad = golden::RunCli(platform.programFolder, clock, command);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("usage: "), std::string::npos) << bad.err;
  }
}

// ---- stagnant stock ----

class Stagnant : public rates_fixture::RatesFolder {};

TEST_F(Stagnant, DrugsWhoseBalanceLastsMoreThanAYear) {
  FillThePharmacy();
  FormRawakid screen(app);
  // The rule shown on the screen is a fixed constant, compared character for character, including
  // its double space.
  EXPECT_EQ(FormRawakid::kRule,
            "يعتبر الدواء راكدا  اذا كان رصيده يكفي لاكثر من سنة وفقا لمعدل صرفه الحالي");
  ExpectLook(screen.xxx, {"", "الدواء", "معدل شهري", "يكفي لاشهر", "الرصيد حاليا"},
             {1100, 3500, 1700, 1700, 1700}, 5);
  // Start fills the list. Its columns are number, name, monthly rate, months the balance lasts and
  // balance, in descending drug number.
  screen.Start();
  // 165 days. Drug 8: 30.5 x 30 / 165 = 5.55 a month, 200 last 36.1
  // months. Never dispensed: the rate 0.001, so a balance of 1 lasts 1000
  // months (named or not) and a balance of 0 none.
  EXPECT_EQ(BodyOf(screen.xxx), (Rows{
                                    {"9", "", "0", "1000", "1"},
                                    {"8", "فيتامين د", "6", "36.1", "200"},
                                    {"4", "انسولين", "0", "7000", "7"},
                                }));
}

TEST_F(Stagnant, WithTicketOneOfTodayTheRateIsThirtyAndAHalfTimesAllDispensed) {
  Drug({1, "باراسيتامول 500", 20000, 0, 0, 0, 0});
  Drug({2, "زنك", 2000, 0, 0, 0, 0});
  // Ticket 1 dated earlier today and ticket 1 dated three days ahead give the same rates: 30.5
  // times all that was dispensed, as for a one-day span.
  for (const util::OleDate first : {kToday - 0.4, kToday + 3}) {  // today, and a later day
    // Clearing ticket 1 makes each pass start from an empty record, so the second pass sees only
    // its own lines and date.
    app.tickets()[1] = {};
    Ticket(1, first, {{1, 50}, {2, 5}});
    util::Grid grid;
    reports::FillStagnant(app, grid);
    // Drug 1: 1525 a month, 13.1 months; drug 2: 152.5 -> 152 (halves to
    // even), 2000 / 152.5 = 13.1.
    EXPECT_EQ(BodyOf(grid), (Rows{{"2", "زنك", "152", "13.1", "2000"},
                                  {"1", "باراسيتامول 500", "1525", "13.1", "20000"}}));
  }
  // Only tickets up to the ticket count are counted.
  Ticket(2, kToday, {{1, 1000}});
  // Ticket 2 adds 1000 of drug 1. If it were counted, drug 1's rate would be 1050 × 30.5 = 32025 a
  // month and 20000 would last about 0.6 months, dropping it from the list, so still finding two
  // rows shows ticket 2 is ignored.
  app.settings().setTicketCount(1);
  util::Grid grid;
  reports::FillStagnant(app, grid);
  EXPECT_EQ(BodyOf(grid).size(), 2u);
}

// ---- expiry ----

class Expiry : public rates_fixture::RatesFolder {};

TEST_F(Expiry, DrugsInStockExpiringBeforeTheChosenDayEarliestFirst) {
  FillThePharmacy();
  FormExpire screen(app);
  // The caption is empty until a day is chosen, and then it shows the chosen month and year.
  EXPECT_EQ(screen.Command2(), "");
  // The fifth column, of width 0, holds each expiry as the integer part of its date.
  ExpectLook(screen.xxx, {"رقم", "الدواء", "رصيد", "الصلاحية", ""}, {1600, 4400, 1700, 1700, 0}, 4);

  AnswerDay(interaction, util::MakeDate(2025, 7, 16));
  screen.ChooseDate();
  EXPECT_EQ(screen.Command2(), "07-2025");
  // Drugs 1 and 3 expire on the 15th: listed, in descending number; drug 6
  // expires on the 16th itself; drug 10 has no stock.
  const double july15 = util::MakeDate(2025, 7, 15);
  EXPECT_EQ(
      BodyOf(screen.xxx),
      (Rows{
          {"2", "اموكسيسيلين", "10", "03-2025",
           std::to_string(static_cast<int>(util::MakeDate(2025, 3, 1)))},
          {"8", "فيتامين د", "200", "06-2025",
           std::to_string(static_cast<int>(util::MakeDate(2025, 6, 1)))},
          {"3", "ميتفورمين", "10", "07-2025", std::to_string(static_cast<int>(july15))},
          {"1", "باراسيتامول 500", "100", "07-2025", std::to_string(static_cast<int>(july15))},
      }));

  struct Case {
    util::OleDate day;
    std::vector<std::string> drugs;
  };
  // A drug is listed only when its expiry is before the chosen day. On 1 July, and on 15 July
  // itself, only drugs 2 and 8 appear; on 17 July drugs 3, 1 and 6 join them; in 2020 there are
  // none. The order is earliest expiry first.
  for (const Case& c : std::vector<Case>{{util::MakeDate(2025, 7, 1), {"2", "8"}},
                                         {july15, {"2", "8"}},
                                         {util::MakeDate(2025, 7, 17), {"2", "8", "3", "1", "6"}},
                                         {util::MakeDate(2020, 1, 1), {}}}) {
    // The chosen day names the failing case.
    SCOPED_TRACE(util::FormatDayMonthYear(c.day));
    AnswerDay(interaction, c.day);
    screen.ChooseDate();
    std::vector<std::string> drugs;
    for (const auto& row : BodyOf(screen.xxx)) drugs.push_back(row[0]);
    EXPECT_EQ(drugs, c.drugs);
  }

  // A drug in stock without an expiry date has nothing to expire.
  app.drugs()[2].setExpiryDate(0);
  app.drugs()[8].setExpiryDate(999);
  AnswerDay(interaction, util::MakeDate(2025, 7, 16));
  screen.ChooseDate();
  EXPECT_EQ(BodyOf(screen.xxx).size(), 2u);
  EXPECT_EQ(screen.xxx.Text(1, 0), "3");

  // A cancelled dialog: the list and the caption stay.
  CancelDay(interaction);
  // The cancelled dialog keeps the caption and the header plus two rows.
  screen.ChooseDate();
  EXPECT_EQ(screen.Command2(), "07-2025");
  EXPECT_EQ(screen.xxx.Rows(), 3);
}

TEST_F(Expiry, CommandLineReportsMatchTheirReferences) {
  FillThePharmacy();
  testing_support::StoreTables(app);
  // The stagnant report takes no arguments and is compared with its golden file.
  golden::CliRun stagnant = golden::RunCli(platform.programFolder, clock, {"report", "stagnant"});
  ASSERT_EQ(stagnant.status, 0) << stagnant.err;
  golden::ExpectMatches("stagnant.csv", stagnant.out);

  golden::CliRun expiry =
      golden::RunCli(platform.programFolder, clock, {"report", "expiry", "2025-07-17"});
  ASSERT_EQ(expiry.status, 0) << expiry.err;
  golden::ExpectMatches("expiry.csv", expiry.out);

  // The expiry report wants a year-month-day date; the month-year form used in the screen's
  // caption is refused with status 2 and no output.
  golden::CliRun bad =
      golden::RunCli(platform.programFolder, clock, {"report", "expiry", "07-2025"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
}

}  // namespace
