// The day table: recipients against drugs for one calendar day, shown and
// saved; and the item tracking of one drug on one day.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/form_day.h"
#include "reports/form_patient_drugs.h"
#include "reports/form_track_item_inoot.h"
#include "tests/reports/day_fixture.h"
#include "tests/reports/golden.h"
#include "util/files.h"
#include "util/grid.h"

namespace {

using day_fixture::kDay;
using reports::FormPatientDrugs;
using Cells = std::vector<std::vector<std::string>>;

// Registers a scripted answer for the "FFFDay" modal screen: whenever a later call opens it, the
// handler fills Text1, Text2 and Text3 with the day, month and year of the given date, as split by
// ToCivil, and confirms with Ok. The date is captured by value, so the handler still works after
// this function returns.
void AnswerDay(testing_support::ScriptedInteraction& interaction, util::OleDate date) {
  interaction.screens["FFFDay"] = [date](util::ModalScreen& screen) {
    auto& dialog = static_cast<core::FFFDay&>(screen);
    const util::CivilDateTime d = util::ToCivil(date);
    dialog.Text1 = std::to_string(d.day);
    dialog.Text2 = std::to_string(d.month);
    dialog.Text3 = std::to_string(d.year);
    dialog.Ok();
  };
}

// Adds nothing to DayFolder; it only gives these tests their own suite name.
class DayTable : public day_fixture::DayFolder {};

// Quantities are summed per recipient and drug. Recipient 3 gets 1 + 4 = 5 of drug 12 and 1 of
// drug 40. Recipient 7 gets 2 of drug 40 and nothing of drug 12, which shows as an empty cell, not
// "0". Columns and rows follow ascending drug and recipient number.
TEST_F(DayTable, RecipientsThreeAndSevenWithDrugsTwelveAndForty) {
  Drug(12, "انسولين");
  Drug(40, "اسبرين 81");
  Recipient(3, "احمد علي");
  Recipient(7, "مني حسن");
  Ticket(1, kDay + 0.3, 7, {{40, 2}});
  Ticket(2, kDay + 0.4, 3, {{12, 1}, {40, 1}});
  Ticket(3, kDay + 0.6, 3, {{12, 4}});  // drug 12 twice for recipient 3: the sum

  const reports::DayTable table = reports::BuildDayTable(app, kDay);
  EXPECT_EQ(table.Texts(),
            (Cells{{"", "انسولين", "اسبرين 81"}, {"احمد علي", "5", "1"}, {"مني حسن", "", "2"}}));
  // drugs and recipients hold the numbers behind each column and row, in the same order as Texts.
  EXPECT_EQ(table.drugs, (std::vector<std::int32_t>{12, 40}));
  EXPECT_EQ(table.recipients, (std::vector<std::int64_t>{3, 7}));
}

TEST_F(DayTable, CountsATicketOnItsOwnCalendarDay) {
  FillTheDay();
  // Ticket 4 (23:59:30) belongs to the day; ticket 5 (00:00 the next day)
  // and ticket 1 (23:59 the day before) do not. Drugs 3 and 7 were handed
  // out in quantity 0 only: no column, and their recipient has no row.
  const reports::DayTable table = reports::BuildDayTable(app, kDay);
  EXPECT_EQ(table.Texts(), (Cells{{"", "باراسيتامول 500", "انسولين", "اسبرين 81", "فيتامين د"},
                                  {"احمد علي", "", "3", "1", ""},
                                  {"مني حسن", "4", "4", "3", ""},
                                  {"سعيد محمود", "", "", "2", "1"}}));

  // One day later only the midnight ticket of the shared day data is left, so there is a single
  // recipient and a single drug.
  const reports::DayTable next = reports::BuildDayTable(app, kDay + 1);
  EXPECT_EQ(next.Texts(), (Cells{{"", "انسولين"}, {"مني حسن", "9"}}));
}

TEST_F(DayTable, HasAPlaceForEveryRecipientAndDrugNumber) {
  Drug(1500, "فيتامين د");
  Drug(501, "زنك");
  Recipient(29999, "مستشفي المركز");
  Recipient(5001, "وحدة صحية");
  Ticket(1, kDay + 0.5, 29999, {{1500, 3}, {501, 1}});
  Ticket(2, kDay + 0.6, 5001, {{501, 2}});
  // Rows sort by recipient number (5001, 29999, 250000), so this unnamed recipient comes last with
  // an empty name cell. Ticket 5's valid line still adds 2 of drug 1500 to recipient 5001.
  Ticket(3, kDay + 0.7, 250000, {{1500, 1}});         // beyond the recipient table: no name
  Ticket(4, kDay + 0.8, 0, {{501, 7}});               // no recipient: no row
  Ticket(5, kDay + 0.9, 5001, {{-3, 4}, {1500, 2}});  // a damaged line is left out

  const reports::DayTable table = reports::BuildDayTable(app, kDay);
  EXPECT_EQ(table.Texts(), (Cells{{"", "زنك", "فيتامين د"},
                                  {"وحدة صحية", "2", "2"},
                                  {"مستشفي المركز", "1", "3"},
                                  {"", "", "1"}}));
  EXPECT_EQ(table.recipients, (std::vector<std::int64_t>{5001, 29999, 250000}));

  // The grid shows at least 501 rows and 101 columns, more when the table
  // needs them.
  util::Grid grid;
  // The minimum sizes win here: 3 recipients and 2 drugs fit in 501 by 101. Row 2, column 2 is
  // recipient 29999 and drug 1500, which is 3.
  reports::PlaceDayTable(table, grid, FormPatientDrugs::kGridRows, FormPatientDrugs::kGridCols);
  EXPECT_EQ(grid.Rows(), 501);
  EXPECT_EQ(grid.Cols(), 101);
  EXPECT_EQ(grid.Row(2)[2], "3");
  // 150 drugs and 699 recipients plus the header row need 700 rows and 151 columns, more than the
  // minimum. Each recipient's single entry {150, 1} lands in the last column.
  reports::DayTable wide;
  for (int d = 1; d <= 150; ++d) {
    wide.drugs.push_back(d);
    wide.drugNames.push_back("x");
  }
  for (int r = 1; r < 700; ++r) {
    wide.recipients.push_back(r);
    wide.names.push_back("r");
    wide.cells.push_back({{150, 1}});
  }
  reports::PlaceDayTable(wide, grid, FormPatientDrugs::kGridRows, FormPatientDrugs::kGridCols);
  EXPECT_EQ(grid.Rows(), 700);
  EXPECT_EQ(grid.Cols(), 151);
  EXPECT_EQ(grid.Text(699, 150), "1");
  EXPECT_EQ(grid.Text(0, 150), "x");
  // Each cell ends with ';'. The last recipient's line is its name, 149 empty drug cells and then
  // the 1.
  EXPECT_EQ(reports::DayTableLines(wide)[699], "r;" + std::string(149, ';') + "1;");
}

TEST_F(DayTable, StartShowsTheTableAndSaveWritesItEachTime) {
  FillTheDay();
  FormPatientDrugs screen(app);
  // Column 0's width is set when the screen is built, and Start keeps it.
  EXPECT_EQ(screen.Xxx.ColWidth(0), 2500);

  AnswerDay(interaction, kDay);
  screen.Start();
  EXPECT_EQ(screen.Xxx.Rows(), 501);
  EXPECT_EQ(screen.Xxx.Cols(), 101);
  EXPECT_EQ(screen.Xxx.Row(0)[4], "فيتامين د");
  EXPECT_EQ(screen.Xxx.Row(3)[0], "سعيد محمود");
  EXPECT_EQ(screen.Xxx.Row(3)[4], "1");
  EXPECT_EQ(screen.Xxx.ColWidth(0), 2500);

  // The saved file starts with an empty line, and its header begins with an empty name cell.
  // Saving twice must give the same content both times, so each save replaces the file rather than
  // adding to it.
  const std::filesystem::path file = platform.root / "Desktop" / "Drugs2Day.csv";
  const std::vector<std::string> expected = {
      "",
      ";باراسيتامول 500;انسولين;اسبرين 81;فيتامين د;",
      "احمد علي;;3;1;;",
      "مني حسن;4;4;3;;",
      "سعيد محمود;;;2;1;",
  };
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    screen.Save();
    EXPECT_EQ(util::ReadLinesFile(file), expected);
    EXPECT_EQ(interaction.messages.back().text, "Saved to desk top in file named  Drugs2Day.csv");
  }
  EXPECT_EQ(screen.Xxx.Row(3)[0], "سعيد محمود");

  // A cancelled day dialog keeps the table.
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    static_cast<core::FFFDay&>(s).Cancel();
  };
  screen.Start();
  EXPECT_EQ(screen.table().Rows(), 4);
  EXPECT_EQ(screen.Xxx.Row(2)[0], "مني حسن");
}

TEST_F(DayTable, ASaveThatCannotWriteSaysSoAndClaimsNothing) {
  FillTheDay();
  // With the Desktop folder gone the write fails. Exactly one message must come out, and it must
  // not be the success text.
  std::filesystem::remove_all(platform.root / "Desktop");
  FormPatientDrugs screen(app);
  AnswerDay(interaction, kDay);
  screen.Start();
  screen.Save();
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_NE(interaction.messages[0].text, "Saved to desk top in file named  Drugs2Day.csv");
}

TEST_F(DayTable, CommandLineReportMatchesItsReference) {
  FillTheDay();
  // The tables are stored so that the separate command-line run can read them. The date must be
  // given with zero-padded fields; the unpadded form ends with status 2 and prints nothing.
  testing_support::StoreTables(app);
  golden::CliRun run =
      golden::RunCli(platform.programFolder, clock, {"report", "day-table", "2025-03-05"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  golden::ExpectMatches("day_table.csv", run.out);

  golden::CliRun bad =
      golden::RunCli(platform.programFolder, clock, {"report", "day-table", "2025-3-5"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
}

// ---- item tracking ----

class ItemTracking : public day_fixture::DayFolder {};

TEST_F(ItemTracking, ListsTheDaysLinesOfTheDrugNewestTicketFirst) {
  FillTheDay();
  // Ticket 9 lists drug 12 only after an empty first line, and it does not appear among the rows
  // expected below.
  Ticket(9, kDay + 0.7, 15, {{0, 0}, {12, 5}});  // line 1 empty: not looked at
  app.currentDrugNo = 12;
  app.chosenDay = kDay;
  // The two labels show the from and to dates as year-month-day. The drug name comes from
  // app.currentDrugNo.
  reports::FormTrackItemInoot screen(app, kDay, kDay);
  EXPECT_EQ(screen.LLLDrugName(), "انسولين");
  EXPECT_EQ(screen.LLLdate1(), "2025-03-05");
  EXPECT_EQ(screen.LLLDate2(), "2025-03-05");
  EXPECT_EQ(screen.Xxx2.Row(0), (std::vector<std::string>{"تذكرة", "كمية", "جهة الصرف"}));
  EXPECT_EQ(screen.Xxx2.ColWidth(0), 1500);
  EXPECT_EQ(screen.Xxx2.ColWidth(1), 1500);
  EXPECT_EQ(screen.Xxx2.ColWidth(2), 3360);
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(screen.Xxx2.ColAlignment(col), util::Grid::kAlignCentre);

  // Rows come newest ticket first, by descending ticket number: 8, 6, 3, 2.
  screen.Activate();
  Cells rows;
  for (int r = 1; r < screen.Xxx2.Rows(); ++r) rows.push_back(screen.Xxx2.Row(r));
  const Cells filled(rows.begin(), rows.begin() + 4);
  EXPECT_EQ(filled, (Cells{{"8", "1", "مني حسن"},
                           {"6", "1", "احمد علي"},
                           {"3", "3", "مني حسن"},
                           {"2", "2", "احمد علي"}}));
  // Filler rows up to the grid's height.
  EXPECT_EQ(screen.Xxx2.Rows(),
            reports::FormTrackItemInoot::kGridHeight / screen.Xxx2.RowHeight() + 1);
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(ItemTracking, OnlyTheDayLastChosenWithinThePeriodAndOnlyForADrug) {
  FillTheDay();
  app.currentDrugNo = 12;
  // The chosen day is inside from..to, so its single ticket for drug 12 is listed.
  app.chosenDay = kDay + 1;
  reports::FormTrackItemInoot nextDay(app, kDay + 1, kDay + 1);
  nextDay.Activate();
  EXPECT_EQ(nextDay.Xxx2.Row(1), (std::vector<std::string>{"5", "9", "مني حسن"}));
  EXPECT_EQ(nextDay.Xxx2.Text(2, 0), "");

  // The chosen day outside from..to lists nothing.
  reports::FormTrackItemInoot outside(app, kDay, kDay);
  outside.Activate();
  EXPECT_EQ(outside.Xxx2.Text(1, 0), "");

  // With no drug, the date label stays empty and Activate leaves the row count as it was.
  app.currentDrugNo = 0;
  reports::FormTrackItemInoot none(app, 0, 0);
  EXPECT_EQ(none.LLLdate1(), "");
  const int rows = none.Xxx2.Rows();
  none.Activate();
  EXPECT_EQ(none.Xxx2.Rows(), rows);
}

TEST_F(ItemTracking, CommandLineReportMatchesItsReference) {
  FillTheDay();
  testing_support::StoreTables(app);
  golden::CliRun run =
      golden::RunCli(platform.programFolder, clock, {"report", "track", "40", "2025-03-05"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  golden::ExpectMatches("track.csv", run.out);

  // A drug number of 0 or 1501, a non-numeric drug, an impossible day and a missing date each end
  // with status 2, no output and a message on stderr.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"report", "track", "0", "2025-03-05"},
                                             {"report", "track", "1501", "2025-03-05"},
                                             {"report", "track", "4x", "2025-03-05"},
                                             {"report", "track", "40", "2025-03-32"},
                                             {"report", "track", "40"}}) {
    SCOPED_TRACE(command.back());
    golden::CliRun bad = golden::RunCli(platform.programFolder, clock, command);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_FALSE(bad.err.empty());
  }
}

}  // namespace
