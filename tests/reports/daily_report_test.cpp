// The daily report: the day's totals per drug, the screen's actions, the
// word export and the printed pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_report_daily.h"
#include "core/form_day.h"
#include "dispensing/ticket_table.h"
#include "reports/form_track_item_inoot.h"
#include "reports/form_yaomy.h"
#include "tests/reports/day_fixture.h"
#include "tests/reports/golden.h"
#include "util/grid.h"
#include "util/grid_helpers.h"
#include "util/recording_print_device.h"

namespace {

using day_fixture::kDay;
using reports::FormYaomy;

// Takes every grid row from row 1 on, dropping the caption row 0; a grid holding only its caption
// gives an empty list, which is how the tests check that a day has no rows.
std::vector<std::vector<std::string>> BodyOf(const util::Grid& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < grid.Rows(); ++r) rows.push_back(grid.Row(r));
  return rows;
}

// ---- the printed pages ----

bool HasText(const util::PrintedPage& page, const std::string& text, double x, double y) {
  // A page holds a text only if both the string and its position match; the 1e-9 tolerance lets
  // positions built by Centred from doubles match the ones the report recorded.
  return std::any_of(page.texts.begin(), page.texts.end(), [&](const util::PrintedText& t) {
    return t.text == text && std::abs(t.x - x) < 1e-9 && std::abs(t.y - y) < 1e-9;
  });
}

// x of a text centred in the cell, as the recording device measures it.
double Centred(const std::string& text, double left, double width) {
  // A separate device measures at size 12, the page's own size, so the width matches the report's.
  // For example, a 10 mm wide text in the name cell (left 15, width 65) starts at 15 + (65 - 10) /
  // 2 = 42.5.
  util::RecordingPrintDevice measure;
  measure.SetFontSize(12);
  return left + (width - measure.TextWidth(text)) / 2;
}

// The day dialog answering with a typed day, or cancelled.
void AnswerDay(testing_support::ScriptedInteraction& interaction, int day, int month, int year) {
  // The handler is kept under the dialog's name and answers every later day dialog the same way,
  // until AnswerDay or CancelDay replaces it.
  interaction.screens["FFFDay"] = [=](util::ModalScreen& screen) {
    auto& dialog = static_cast<core::FFFDay&>(screen);
    dialog.Text1 = std::to_string(day);
    dialog.Text2 = std::to_string(month);
    dialog.Text3 = std::to_string(year);
    dialog.Ok();
  };
}
// Replaces any typed answer, so from here on every day dialog closes with Cancel.
void CancelDay(testing_support::ScriptedInteraction& interaction) {
  interaction.screens["FFFDay"] = [](util::ModalScreen& screen) {
    static_cast<core::FFFDay&>(screen).Cancel();
  };
}

// Uses the DayFolder fixture unchanged; the name only gives these tests their own group.
class DailyReport : public day_fixture::DayFolder {};

// Only the day's tickets that fill the report's rows are counted here; the day before and the day
// after are checked through the rows they leave out.
TEST_F(DailyReport, TotalsTheTicketsOfTheCalendarDayInDescendingDrugNumber) {
  FillTheDay();
  util::Grid grid;
  reports::FillDailyReport(app, kDay, grid);

  // The ticket of 23:59:30 counts on its day, the one of 00:00 the next day
  // does not; the open ticket counts; a total of 0 shows no row.
  EXPECT_EQ(grid.Row(0), (std::vector<std::string>{"رقم الدواء", "الدواء", "المنصرف"}));
  // Worked totals: drug 12 gets 2 + 3 + 1 (the open ticket 6) + 1 = 7, and drug 40 gets 1 + 2 + (1
  // + 2 from ticket 8's two lines) = 6. Drugs 3 and 7 total 0 and drug 12's ticket 5 falls on the
  // next day.
  EXPECT_EQ(BodyOf(grid), (std::vector<std::vector<std::string>>{
                              {"1500", "فيتامين د", "1"},
                              {"40", "اسبرين 81", "6"},
                              {"12", "انسولين", "7"},
                              {"1", "باراسيتامول 500", "4"},
                          }));
  // Every column is centred; the widths are 1600 for the number, 3000 for the name and 1200 for
  // the quantity.
  for (int col = 0; col < 3; ++col) EXPECT_EQ(grid.ColAlignment(col), util::Grid::kAlignCentre);
  EXPECT_EQ(grid.ColWidth(0), 1600);
  EXPECT_EQ(grid.ColWidth(1), 3000);
  EXPECT_EQ(grid.ColWidth(2), 1200);

  // The day before holds only ticket 1 (23:59, drug 1, quantity 5).
  util::Grid before;
  reports::FillDailyReport(app, kDay - 1, before);
  EXPECT_EQ(BodyOf(before), (std::vector<std::vector<std::string>>{{"1", "باراسيتامول 500", "5"}}));
}

// StoreTables writes the tables to the program folder so that the separate command-line run reads
// the same pharmacy; its output is compared with the stored daily.csv reference.
TEST_F(DailyReport, CommandLineReportMatchesItsReference) {
  FillTheDay();
  testing_support::StoreTables(app);
  golden::CliRun run =
      golden::RunCli(platform.programFolder, clock, {"report", "daily", "2025-03-05"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  golden::ExpectMatches("daily.csv", run.out);

  // On the day before, the CSV is the caption line plus ticket 1's single row, the same one
  // FillDailyReport gives above.
  golden::CliRun empty =
      golden::RunCli(platform.programFolder, clock, {"report", "daily", "2025-03-04"});
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_EQ(empty.out, "رقم الدواء,الدواء,المنصرف\n1,باراسيتامول 500,5\n");
}

TEST_F(DailyReport, CommandLineRefusesWhatIsNotADay) {
  testing_support::StoreTables(app);
  // Each command is refused with status 2 and a usage line on stderr and nothing on stdout: an
  // impossible date (30 February), the day-month-year order, a missing date and an extra argument.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"report", "daily", "2025-02-30"},
                                             {"report", "daily", "5-3-2025"},
                                             {"report", "daily"},
                                             {"report", "daily", "2025-03-05", "x"}}) {
    // For the command with no date, the trace label is "daily".
    SCOPED_TRACE(command.back());
    golden::CliRun run = golden::RunCli(platform.programFolder, clock, command);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
  }
}

TEST_F(DailyReport, CommandLinePrintoutDrawsTheDaysRows) {
  FillTheDay();
  testing_support::StoreTables(app);
  util::RecordingPrintDevice device;
  // PrintDaily asks this source for its device only when it prints, so a refused date leaves the
  // recording device without jobs.
  const app::DeviceSource source = [&device]() -> util::PrintDevice& { return device; };
  std::ostringstream err;
  // A fresh App built on the same clock and platform sees the tickets only through the stored
  // tables.
  core::App fresh{clock, platform, interaction};
  EXPECT_EQ(app::PrintDaily(fresh, {"2025-13-01"}, source, err), 2);
  EXPECT_TRUE(device.jobs().empty());
  ASSERT_EQ(app::PrintDaily(fresh, {"2025-03-05"}, source, err), 0) << err.str();
  ASSERT_EQ(device.jobs().size(), 1u);
  const util::PrintedPage& page = device.jobs()[0];
  // The date sits in the heading at (12, 6). Row n of the table is printed at y = 15 + 7n, so the
  // first row is at 22 and paracetamol, the fourth row, is at 43.
  EXPECT_TRUE(HasText(page, "05-03-2025", 12, 6));
  EXPECT_TRUE(HasText(page, "فيتامين د", Centred("فيتامين د", 15, 65), 22));
  EXPECT_TRUE(HasText(page, "باراسيتامول 500", Centred("باراسيتامول 500", 15, 65), 15 + 7 * 4));
}

// The clock stands at 21:36 on the day, yet the chosen day is the day's midnight, kDay.
TEST_F(DailyReport, OpensOnTodayAndExtractsOnlyWhenAsked) {
  FillTheDay();
  clock.Set(kDay + 0.9);
  FormYaomy screen(app);
  EXPECT_EQ(app.chosenDay, kDay);
  EXPECT_EQ(screen.CmdDate(), "05-03-2025");
  EXPECT_EQ(screen.xxx.Row(0), (std::vector<std::string>{"رقم الدواء", "الدواء", "المنصرف"}));
  // Opening the screen shows the caption row only; rows appear once Extract is called.
  EXPECT_TRUE(util::GridRowText(screen.xxx, 1).empty());

  screen.Extract();
  EXPECT_EQ(screen.xxx.Row(1), (std::vector<std::string>{"1500", "فيتامين د", "1"}));
  EXPECT_EQ(screen.xxx.Row(4), (std::vector<std::string>{"1", "باراسيتامول 500", "4"}));
  // Filler rows fill the grid's height.
  EXPECT_EQ(screen.xxx.Rows(), FormYaomy::kGridHeight / screen.xxx.RowHeight() + 1);
  EXPECT_TRUE(util::GridRowText(screen.xxx, 5).empty());
}

TEST_F(DailyReport, ChoosingADayExtractsItAndAnEarlyOrCancelledDayChangesNothing) {
  FillTheDay();
  // Today is set well after the day, so the dialog's answer, not the clock, picks what is shown.
  clock.Set(util::MakeDate(2025, 6, 1) + 0.5);
  FormYaomy screen(app);
  AnswerDay(interaction, 4, 3, 2025);
  screen.ChooseDay();
  EXPECT_EQ(screen.CmdDate(), "04-03-2025");
  EXPECT_EQ(screen.xxx.Row(1), (std::vector<std::string>{"1", "باراسيتامول 500", "5"}));

  const std::vector<std::vector<std::string>> shown = BodyOf(screen.xxx);
  // Choosing 31-12-2014 leaves both the date caption and the grid as they were.
  AnswerDay(interaction, 31, 12, 2014);
  screen.ChooseDay();
  EXPECT_EQ(screen.CmdDate(), "04-03-2025");
  EXPECT_EQ(BodyOf(screen.xxx), shown);

  // A cancel clears the chosen day to 0 but keeps the caption and rows already shown.
  CancelDay(interaction);
  screen.ChooseDay();
  EXPECT_EQ(app.chosenDay, 0);
  EXPECT_EQ(screen.CmdDate(), "04-03-2025");
  EXPECT_EQ(BodyOf(screen.xxx), shown);

  // With the day cleared the extraction asks for one first.
  AnswerDay(interaction, 5, 3, 2025);
  // With no chosen day, Extract opens exactly one day dialog and extracts the day typed into it.
  const auto asked = interaction.modalScreens.size();
  screen.Extract();
  EXPECT_EQ(interaction.modalScreens.size(), asked + 1);
  EXPECT_EQ(screen.CmdDate(), "05-03-2025");
  EXPECT_EQ(screen.xxx.Row(1), (std::vector<std::string>{"1500", "فيتامين د", "1"}));

  // Cleared again, then a cancel: nothing is extracted.
  CancelDay(interaction);
  screen.ChooseDay();
  const std::vector<std::vector<std::string>> before = BodyOf(screen.xxx);
  screen.Extract();
  EXPECT_EQ(BodyOf(screen.xxx), before);
}

// A clicked data row sets the current drug and opens the tracking screen for that drug, with the
// report's day as both ends of its range.
TEST_F(DailyReport, AClickedRowTracksItsDrugOnTheDay) {
  FillTheDay();
  FormYaomy screen(app);
  screen.Extract();

  std::vector<std::vector<std::string>> tracked;
  std::string drugName, from, to;
  // The handler runs while the tracking screen is open and reads the rows of its Xxx2 grid until
  // the first empty number cell.
  interaction.screens["FormTrackItemInoot"] = [&](util::ModalScreen& s) {
    auto& tracking = static_cast<reports::FormTrackItemInoot&>(s);
    tracking.Activate();
    drugName = tracking.LLLDrugName();
    from = tracking.LLLdate1();
    to = tracking.LLLDate2();
    for (int r = 1; r < tracking.Xxx2.Rows() && !tracking.Xxx2.Text(r, 0).empty(); ++r) {
      tracked.push_back(tracking.Xxx2.Row(r));
    }
  };
  screen.ClickRow(2);  // drug 40
  EXPECT_EQ(app.currentDrugNo, 40);
  EXPECT_EQ(drugName, "اسبرين 81");
  EXPECT_EQ(from, "2025-03-05");
  EXPECT_EQ(to, "2025-03-05");
  // Each row is ticket, quantity and recipient, newest ticket first. Ticket 8 gives two rows, one
  // for each of its two lines of drug 40.
  EXPECT_EQ(tracked, (std::vector<std::vector<std::string>>{
                         {"8", "2", "مني حسن"},
                         {"8", "1", "مني حسن"},
                         {"4", "2", "سعيد محمود"},
                         {"2", "1", "احمد علي"},
                     }));

  // The caption row and a filler row open nothing.
  const auto opened = interaction.modalScreens.size();
  // Row 0 is the caption and row 6 is past the four data rows, so neither click opens a screen.
  screen.ClickRow(0);
  screen.ClickRow(6);
  EXPECT_EQ(interaction.modalScreens.size(), opened);
}

// The export writes the text to the clipboard and shows one message, switching the keyboard once.
TEST_F(DailyReport, WordExportListsEveryDrugOfTheDayInOnePass) {
  FillTheDay();
  FormYaomy screen(app);
  screen.ExportToWord();

  EXPECT_EQ(platform.keyboardSwitches, 1);
  // Drugs 3 and 7 were on a line with nothing handed out: listed all the same.
  EXPECT_EQ(platform.clipboard,
            "باراسيتامول 500\r\n   4:7\r\n"
            "اموكسيسيلين\r\n   0:40\r\n"
            "ميتفورمين\r\n   0:40\r\n"
            "انسولين\r\n   2:3   3:7   1:3   1:7\r\n"
            "اسبرين 81\r\n   1:3   2:15   1:7   2:7\r\n"
            "فيتامين د\r\n   1:15\r\n");
  EXPECT_EQ(interaction.MessageTexts(),
            std::vector<std::string>{std::string(FormYaomy::kCopiedMessage)});

  // Each drug's block is the ticket table's list of that drug on the day.
  std::string perDrug;
  // Drugs with no lines on the day add nothing to the text, so joining all numbers 1 to 1500 gives
  // the whole export.
  for (int drug = 1; drug <= 1500; ++drug) perDrug += dispensing::DrugDayList(app, kDay, drug);
  EXPECT_EQ(reports::DailyWordText(app, kDay), perDrug);

  // A day without tickets: an empty text, the same message.
  app.chosenDay = kDay + 10;
  screen.ExportToWord();
  EXPECT_EQ(platform.clipboard, "");
  EXPECT_EQ(interaction.messages.size(), 2u);
}

TEST_F(DailyReport, WordExportSkipsDrugsWithoutAName) {
  FillTheDay();
  // A name of spaces alone drops insulin's whole block; of all the entries, only insulin's holds
  // 2:3.
  app.drugs()[12].setDrugName("   ");
  const std::string text = reports::DailyWordText(app, kDay);
  EXPECT_EQ(text.find("2:3"), std::string::npos);
  EXPECT_NE(text.find("فيتامين د\r\n   1:15\r\n"), std::string::npos);
}

// Rows count down to 1, in the descending drug order the report gives, and each has quantity 3. A
// count of 0 gives no rows.
std::vector<reports::DailyRow> NumberedRows(int count) {
  std::vector<reports::DailyRow> rows;
  for (int n = count; n >= 1; --n)
    rows.push_back({std::to_string(n), "دواء " + std::to_string(n), "3"});
  return rows;
}

// The page is portrait with every text bold at size 12. There are two blocks of number, name and
// quantity cells: the left one at 5/15/80 and the right one at 100/110/180.
TEST(DailyPrintout, OnePageHoldsTheHeadingsTheRuledTableAndTheSignatures) {
  util::RecordingPrintDevice device;
  reports::PrintDailyReport(device, "05-03-2025", {{"40", "اسبرين 81", "6"}});
  ASSERT_EQ(device.jobs().size(), 1u);
  const util::PrintedPage& page = device.jobs()[0];
  EXPECT_EQ(page.orientation, util::PrintDevice::kPortrait);
  for (const util::PrintedText& t : page.texts) {
    EXPECT_EQ(t.fontSize, 12) << t.text;
    EXPECT_TRUE(t.bold) << t.text;
  }
  struct Expected {
    const char* text;
    double x, y;
  };
  for (const Expected& e : std::vector<Expected>{{"مديرية صحة", 180, 6},
                                                 {"مستشفي", 140, 6},
                                                 {"صيدلية", 90, 6},
                                                 {"منصرف يوم", 40, 6},
                                                 {"05-03-2025", 12, 6},
                                                 {"مسئولو العهدة", 170, 260},
                                                 {"رئيس القسم", 100, 260},
                                                 {"مدير المستشفي", 30, 260},
                                                 {"رقم", 8, 16},
                                                 {"الصنف", 40, 16},
                                                 {"المنصرف", 84, 16},
                                                 {"رقم", 103, 16},
                                                 {"الصنف", 140, 16},
                                                 {"المنصرف", 184, 16}}) {
    EXPECT_TRUE(HasText(page, e.text, e.x, e.y)) << e.text << " at " << e.x << "," << e.y;
  }
  // The first row, centred in its three cells, in the row under the titles.
  EXPECT_TRUE(HasText(page, "40", Centred("40", 5, 10), 22));
  EXPECT_TRUE(HasText(page, "اسبرين 81", Centred("اسبرين 81", 15, 65), 22));
  EXPECT_TRUE(HasText(page, "6", Centred("6", 80, 20), 22));

  std::vector<util::PrintedLine> horizontal, vertical;
  for (const util::PrintedLine& l : page.lines) {
    EXPECT_EQ(l.width, 10);
    (l.y1 == l.y2 ? horizontal : vertical).push_back(l);
  }
  // There are 36 rules from y 15 to 260, 7 mm apart, making 35 bands. Band 0 holds the titles,
  // which leaves 34 rows per block and 68 per page.
  ASSERT_EQ(horizontal.size(), 36u);
  for (int k = 0; k < 36; ++k) {
    EXPECT_EQ(horizontal[k], (util::PrintedLine{5, 15.0 + 7 * k, 199.7, 15.0 + 7 * k, 10}));
  }
  std::vector<double> xs;
  for (const util::PrintedLine& l : vertical) {
    EXPECT_EQ(l.y1, 15);
    EXPECT_EQ(l.y2, 260);
    xs.push_back(l.x1);
  }
  // The eight vertical rules run the table's full height; the right block is edged by rules at
  // both 100 and 99.5.
  EXPECT_EQ(xs, (std::vector<double>{5, 15, 80, 100, 99.5, 110, 180, 200}));
}

TEST(DailyPrintout, PrintsEveryRowSixtyEightAPageInTwoBlocks) {
  struct Case {
    int rows;
    std::size_t pages;
  };
  // An empty list still prints one laid-out page. 68 rows fill exactly one page, 69 need two, and
  // 150 need three (68 + 68 + 14).
  for (const Case& c : std::vector<Case>{{0, 1}, {68, 1}, {69, 2}, {150, 3}}) {
    SCOPED_TRACE(c.rows);
    util::RecordingPrintDevice device;
    const std::vector<reports::DailyRow> rows = NumberedRows(c.rows);
    reports::PrintDailyReport(device, "05-03-2025", rows);
    ASSERT_EQ(device.jobs().size(), c.pages);

    std::vector<std::string> printedNames;
    for (std::size_t p = 0; p < device.jobs().size(); ++p) {
      const util::PrintedPage& page = device.jobs()[p];
      // Each page is laid out the same: headings, rules, titles, signatures.
      EXPECT_EQ(page.lines.size(), 44u);
      EXPECT_TRUE(HasText(page, "05-03-2025", 12, 6));
      EXPECT_TRUE(HasText(page, "مدير المستشفي", 30, 260));
      for (const util::PrintedText& t : page.texts) {
        if (t.text.rfind("دواء ", 0) != 0) continue;
        printedNames.push_back(t.text);
        // Inside the table, under the titles, in one of the two name cells.
        EXPECT_GE(t.y, 22);
        EXPECT_LE(t.y + 7, 260);
      }
    }
    std::vector<std::string> expected;
    for (const reports::DailyRow& row : rows) expected.push_back(row.name);
    // The names come out in list order: the left block, then the right, then the next page.
    EXPECT_EQ(printedNames, expected);
  }

  // Row 35 of a page opens the right block, row 69 the next page's left block.
  util::RecordingPrintDevice device;
  const std::vector<reports::DailyRow> rows = NumberedRows(150);
  reports::PrintDailyReport(device, "05-03-2025", rows);
  // rows[33] is the 34th row, the last of the left block, at y 15 + 7 * 34 = 253. rows[34] opens
  // the right block at y 22, and rows[68] opens page two.
  const std::string row34 = rows[33].number, row35 = rows[34].number, row69 = rows[68].number;
  EXPECT_TRUE(HasText(device.jobs()[0], row34, Centred(row34, 5, 10), 15 + 7 * 34));
  EXPECT_TRUE(HasText(device.jobs()[0], row35, Centred(row35, 100, 10), 22));
  EXPECT_TRUE(HasText(device.jobs()[0], rows[34].quantity, Centred("3", 180, 20), 22));
  EXPECT_TRUE(HasText(device.jobs()[1], row69, Centred(row69, 5, 10), 22));
}

TEST(DailyPrintout, ACellsTextStaysBetweenItsRules) {
  util::RecordingPrintDevice device;
  // "1500" at 12 points is 9.6 mm on this device: wider than the 10 mm
  // number cell less its margins, so it is printed smaller.
  reports::PrintDailyReport(device, "05-03-2025",
                            {{"1500", "فيتامين د", "12345678901"}, {"15", "زنك", "7"}});
  util::RecordingPrintDevice measure;
  struct Expected {
    std::string text;
    double left, width, fontSize;
  };
  // Texts too wide for a cell less 0.5 mm on each side shrink until they fit: "1500" to 11 and the
  // eleven digits to 8.5. Texts that fit keep 12.
  for (const Expected& e : std::vector<Expected>{{"1500", 5, 10, 11},
                                                 {"12345678901", 80, 20, 8.5},
                                                 {"15", 5, 10, 12},
                                                 {"زنك", 15, 65, 12}}) {
    SCOPED_TRACE(e.text);
    const auto& texts = device.jobs()[0].texts;
    const auto at = std::find_if(texts.begin(), texts.end(),
                                 [&](const util::PrintedText& t) { return t.text == e.text; });
    ASSERT_NE(at, texts.end());
    // Widths are measured at the size actually used, so the bounds check holds for the shrunken
    // texts.
    measure.SetFontSize(at->fontSize);
    EXPECT_EQ(at->fontSize, e.fontSize);
    EXPECT_GE(at->x, e.left + 0.5 - 1e-9);
    EXPECT_LE(at->x + measure.TextWidth(e.text), e.left + e.width - 0.5 + 1e-9);
  }
  // The sizes after a smaller cell text are the page's own again.
  EXPECT_EQ(device.FontSize(), 12);
}

TEST(DailyPrintout, ANameIsPrintedAsItsFirstTwentyCharacters) {
  util::RecordingPrintDevice device;
  // Leading spaces are dropped before the cut, and the 20 are counted in characters, not UTF-8
  // bytes, since each Arabic letter takes two bytes.
  const std::string name = "  اقراص باراسيتامول خمسمائة ملجم  ";
  reports::PrintDailyReport(device, "05-03-2025", {{"1", name, "2"}});
  const std::string cut = "اقراص باراسيتامول خم";  // 20 characters
  EXPECT_TRUE(HasText(device.jobs()[0], cut, Centred(cut, 15, 65), 22));
}

TEST_F(DailyReport, PrintingLeavesTheGridWholeAndPrintsItsRowsThroughThePreview) {
  for (int drug = 1; drug <= 100; ++drug) {
    Drug(drug, "دواء " + std::to_string(drug));
    // Ticket n holds one unit of drug n for recipient 3, so each drug's total is 1.
    Ticket(static_cast<std::size_t>(drug), kDay + 0.5, 3, {{static_cast<std::int16_t>(drug), 1}});
  }
  util::RecordingPrintDevice printer;
  // This App is given the recording printer, and the drugs and tickets are copied into it from the
  // fixture's app.
  core::App withPrinter{clock, platform, interaction, &printer};
  for (int drug = 1; drug <= 100; ++drug) {
    withPrinter.drugs()[drug] = app.drugs()[drug];
    withPrinter.tickets()[drug] = app.tickets()[drug];
  }
  withPrinter.settings().setTicketCount(20000);
  FormYaomy screen(withPrinter);
  screen.Extract();
  const int rows = screen.xxx.Rows();
  screen.Print();

  EXPECT_EQ(interaction.printouts, 1);
  // Printing leaves the extracted grid as it was; with grid rows in descending order, drug 1 is
  // the last row, row 100.
  EXPECT_EQ(screen.xxx.Rows(), rows);
  EXPECT_EQ(screen.xxx.Row(100), (std::vector<std::string>{"1", "دواء 1", "1"}));
  // The 100 rows print as 68 on the first page and 32 on the second. All 32 fit within the second
  // page's left block of 34, so drug 1 sits in its 32nd row at y 239.
  ASSERT_EQ(printer.jobs().size(), 2u);
  // Rows 69..100 of the grid (drugs 32..1) on the second page, drug 1 last
  // in its left block.
  EXPECT_TRUE(HasText(printer.jobs()[1], "دواء 1", Centred("دواء 1", 15, 65), 15 + 7 * 32));
  int named = 0;
  for (const util::PrintedPage& page : printer.jobs()) {
    for (const util::PrintedText& t : page.texts) named += t.text.rfind("دواء ", 0) == 0;
  }
  // Each drug name is printed once across both pages.
  EXPECT_EQ(named, 100);
}

}  // namespace
