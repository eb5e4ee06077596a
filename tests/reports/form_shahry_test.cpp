/*
 * Drives the monthly ledger screen FormShahry. Start fills row n with drug n for every number up
 * to the last named drug, computes each drug's figures for the chosen month from receipts and
 * tickets, and colours a row red when its remainder differs from the stored balance. Choosing a
 * month or a year resets the grid to 1501 empty rows, so ChooseYear and ChooseMonth must come
 * before Start. Order, KeepCategory, Customise and RemoveZeroed rework the grid Start made.
 * FindDrug, Print and PrintMonthlyLedger then read that grid, and the title is kept in the setting
 * kTitleKey between screens.
 */
#include "reports/form_shahry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/form_print.h"
#include "drugs/drug_table.h"
#include "tests/reports/monthly_fixture.h"
#include "util/desktop.h"
#include "util/numbers.h"

namespace {

using monthly_test::Day;
using reports::FormShahry;
using Category = FormShahry::Category;
using Ordering = FormShahry::Ordering;

// March 2025: the drugs 1, 2, 4, 5 and 6 (3 is free).
class FormShahryTest : public monthly_test::MonthlyRun {
 protected:
  // The drug arguments read as number, name, opening balance and stored balance. Panadol starts
  // the month at 10 + 50 - 3 = 57; the ticket at 18:00 on the previous month's last day counts
  // before the month. The receipt on the month's last day counts within it, giving 57 + 20 - 12 =
  // 65, which matches its stored 65.
  FormShahryTest() {
    // Panadol: 10 at the start of the year, 50 in before March, 3 out in
    // February; 20 in and 12 out in March: 57 at the start, 65 at the end,
    // as its balance says.
    Drug(1, "Panadol", 10, 65).setCustodyControlNo(30);
    Receipt(1, Day(2025, 1, 10), {{1, 50}});
    Receipt(2, Day(2025, 3, 31), {{1, 20}, {5, 5}});
    Ticket(1, Day(2025, 2, 28, 18, 0), {{1, 3}});
    Ticket(2, Day(2025, 3, 1), {{1, 12}, {2, 4}});
    // Aspirin: its balance is not what the month leaves.
    Drug(2, "  Aspirin ", 6, 9).setCustodyControlNo(12.5f);
    // Zantac: no movement at all; Insulin: as much in as out.
    Drug(4, "Zantac", 0, 0).setCustodyControlNo(7);
    Drug(5, "Insulin", 0, 0).setCustodyControlNo(30);
    Drug(6, "Brufen", 8, 8).setCustodyControlNo(1);
    Ticket(3, Day(2025, 3, 20), {{5, 5}});
  }

  // The year and month are chosen before Start, because choosing either one empties the ledger.
  FormShahry Started() {
    FormShahry screen(app);
    screen.ChooseYear(2025);
    screen.ChooseMonth(3);
    screen.Start();
    return screen;
  }

  // Starts at row 1, so index i of the result is grid row i + 1.
  static std::vector<std::string> Column(const util::Grid& grid, int col) {
    std::vector<std::string> texts;
    for (int row = 1; row < grid.Rows(); ++row) texts.push_back(grid.Text(row, col));
    return texts;
  }
};

TEST_F(FormShahryTest, OpensOnTodaysMonthWithTheKeptTitleAndTheLedgerColumns) {
  util::SaveSettingText(platform, FormShahry::kTitleKey, "منصرف مارس");
  FormShahry screen(app);

  // The screen opens on the fixture clock's month and year. The year list has twelve entries, 2015
  // through 2026.
  EXPECT_EQ(screen.month(), 4);
  EXPECT_EQ(screen.year(), 2025);
  EXPECT_EQ(screen.ComboMList().front(), "1");
  EXPECT_EQ(screen.ComboMList().back(), "12");
  EXPECT_EQ(screen.ComboYList().front(), "2015");
  EXPECT_EQ(screen.ComboYList().back(), "2026");
  EXPECT_EQ(screen.ComboYList().size(), 12u);
  EXPECT_EQ(screen.TextManual, "منصرف مارس");
  const util::Grid& g = screen.xxx;
  EXPECT_EQ(g.Row(0), (std::vector<std::string>{"رقم", "دواء", "سابق", "وارد", "منصرف", "باقي",
                                                "صلاحية", "لحظي"}));
  const std::vector<int> widths = {800, 2800, 1200, 1200, 1200, 1200, 1200,
                                   util::Grid::kDefaultColWidth};
  // Every column is centred, including the last one, which keeps the default width.
  for (int col = 0; col < 8; ++col) {
    EXPECT_EQ(g.ColWidth(col), widths[static_cast<std::size_t>(col)]) << col;
    EXPECT_EQ(g.ColAlignment(col), util::Grid::kAlignCentre) << col;
  }
}

TEST_F(FormShahryTest, StartFillsRowNWithDrugNAndMarksRowsThatDoNotMeetTheBalance) {
  FormShahry screen = Started();
  const util::Grid& g = screen.xxx;

  // Up to the last named drug; the free number 3 leaves its row empty.
  ASSERT_EQ(g.Rows(), 7);
  // The columns are the number, the trimmed name, the opening figure, in, out, the remainder, a
  // month-year text and the stored balance.
  EXPECT_EQ(g.Row(1), (std::vector<std::string>{"1", "Panadol", "57", "20", "12", "65", "07-2026",
                                                "65"}));
  EXPECT_EQ(g.Row(2), (std::vector<std::string>{"2", "Aspirin", "6", "0", "4", "2", "07-2026",
                                                "9"}));
  // The free drug number 3 leaves a row of eight empty strings.
  EXPECT_EQ(g.Row(3), std::vector<std::string>(8));
  EXPECT_EQ(g.Row(4), (std::vector<std::string>{"4", "Zantac", "0", "0", "0", "0", "07-2026", "0"}));
  EXPECT_EQ(g.Row(5), (std::vector<std::string>{"5", "Insulin", "0", "5", "5", "0", "07-2026", "0"}));
  // Only row 2 (Aspirin, 2 against 9) carries the colour, and it is on all eight cells. No other
  // row has any colour.
  for (int row = 1; row < g.Rows(); ++row) {
    const std::optional<util::Colour> expected =
        row == 2 ? std::optional(util::Rgb(135, 10, 10)) : std::nullopt;
    for (int col = 0; col < 8; ++col) {
      EXPECT_EQ(g.CellForeColour(row, col), expected) << row << "," << col;
    }
  }
  EXPECT_TRUE(screen.Command1Enabled && screen.ComboMEnabled && screen.ComboYEnabled);
  EXPECT_FALSE(platform.busyCursor);
}

TEST_F(FormShahryTest, WarnsOfOpenTicketsOnlyWhenThereIsMoreThanOne) {
  for (const int open : {0, 1, 2}) {
    SCOPED_TRACE(open);
    for (int n = 1; n <= 2; ++n) {
      // Tickets 1 and 2 are set to state 1 (open) or state 2 (not open). The warning appears only
      // when both are open.
      app.tickets()[static_cast<std::size_t>(n)].setState(n <= open ? 1 : 2);
    }
    interaction.messages.clear();
    FormShahry screen = Started();
    const std::vector<std::string> expected =
        open > 1 ? std::vector<std::string>{std::string(FormShahry::kUnsavedTicketsWarning)}
                 : std::vector<std::string>{};
    EXPECT_EQ(interaction.MessageTexts(), expected);
    // The ledger is made all the same.
    EXPECT_EQ(screen.xxx.Text(1, 1), "Panadol");
  }
}

TEST_F(FormShahryTest, ChoosingAMonthOrAYearEmptiesTheLedger) {
  FormShahry screen = Started();
  // After Start, choosing month 4 empties the grid back to 1501 rows: the header plus one row per
  // drug number up to 1500.
  screen.ChooseMonth(4);
  EXPECT_EQ(screen.xxx.Rows(), 1501);
  EXPECT_EQ(screen.xxx.Text(1, 1), "");
  screen.Start();
  screen.ChooseYear(2024);
  EXPECT_EQ(screen.xxx.Rows(), 1501);
  EXPECT_EQ(screen.xxx.Text(1, 1), "");
  EXPECT_EQ(screen.year(), 2024);
}

TEST_F(FormShahryTest, TheOrderingsPutTheirNumberInTheFirstColumnAndSortByIt) {
  app.drugs()[1].setLedgerNo(40);
  app.drugs()[2].setLedgerNo(3);
  app.drugs()[4].setLedgerNo(20);
  app.drugs()[5].setLedgerNo(10);
  app.drugs()[6].setLedgerNo(5);
  struct Case {
    Ordering ordering;
    std::vector<std::string> numbers, names;
  };
  // The empty row of the free number sorts as 0, to the top.
  for (const Case& c : {
           // Custody numbers print as given, so 12.5 keeps its fraction. The two 30s come out as
           // Panadol then Insulin, in drug-number order.
           Case{Ordering::CustodyNumber,
                {"", "1", "7", "12.5", "30", "30"},
                {"", "Brufen", "Zantac", "Aspirin", "Panadol", "Insulin"}},
           Case{Ordering::LedgerNumber,
                {"", "3", "5", "10", "20", "40"},
                {"", "Aspirin", "Brufen", "Insulin", "Zantac", "Panadol"}},
           Case{Ordering::Name,
                {"", "2", "6", "5", "1", "4"},
                {"", "Aspirin", "Brufen", "Insulin", "Panadol", "Zantac"}},
       }) {
    SCOPED_TRACE(std::string(FormShahry::OrderingCaption(c.ordering)));
    FormShahry screen = Started();
    screen.Order(c.ordering);
    EXPECT_EQ(Column(screen.xxx, 0), c.numbers);
    EXPECT_EQ(Column(screen.xxx, 1), c.names);
    // The rows keep their colour as they move.
    const std::vector<std::string> names = Column(screen.xxx, 1);
    // Adds 1 because Column skips the header row. Aspirin's colour has to follow it to its new
    // row.
    const auto aspirin = std::find(names.begin(), names.end(), "Aspirin") - names.begin() + 1;
    EXPECT_EQ(screen.xxx.CellForeColour(static_cast<int>(aspirin), 3), util::RedShade(6));

    // The local number brings the drug numbers back.
    screen.Order(Ordering::LocalNumber);
    EXPECT_EQ(Column(screen.xxx, 0), (std::vector<std::string>{"", "1", "2", "4", "5", "6"}));
  }
}

TEST_F(FormShahryTest, EachCategoryKeepsItsDrugsInNumberOrderWithItsTitle) {
  app.drugs()[1].setEndemic(true);
  app.drugs()[6].setEndemic(true);
  app.drugs()[2].setMaternity(true);
  app.drugs()[4].setPregnancy(true);
  app.drugs()[5].setSpecialNature(true);
  app.drugs()[2].setNarcoticsSchedule(1);
  app.drugs()[4].setNarcoticsSchedule(3);
  for (int d : {1, 2, 4, 5, 6}) app.drugs()[static_cast<std::size_t>(d)].setStorageTemperature(25);
  // Only storage temperatures 20 and -18 are given for drugs 5 and 6, and they are the only drugs
  // the Refrigerator case expects; the others have 25.
  app.drugs()[5].setStorageTemperature(20);
  app.drugs()[6].setStorageTemperature(-18);
  app.drugs()[1].setTherapeuticGroup(4);
  app.drugs()[5].setTherapeuticGroup(4);
  app.drugs()[4].setTherapeuticGroup(5);
  struct Case {
    Category category;
    int group;
    std::vector<std::string> kept;
    std::string title;
  };
  for (const Case& c : {
           Case{Category::Endemic, 0, {"1", "6"}, "منصرف ادوية الامراض المتوطنة"},
           Case{Category::Maternity, 0, {"2"}, "منصرف ادوية الامومة والطفولة"},
           Case{Category::Pregnancy, 0, {"4"}, "منصرف ادوية الحمل"},
           Case{Category::SpecialNature, 0, {"5"}, "منصرف الادوية ذو الطبيعة الخاصة"},
           Case{Category::Narcotics, 0, {"2", "4"}, "منصرف ادوية الجدول"},
           Case{Category::Refrigerator, 0, {"5", "6"}, "منصرف ادوية الثلاجة"},
           Case{Category::TherapeuticGroup, 4, {"1", "5"},
                "منصرف ادوية    " + std::string(drugs::TherapeuticGroupName(4))},
       }) {
    SCOPED_TRACE(std::string(FormShahry::CategoryCaption(c.category)));
    FormShahry screen(app);
    screen.ChooseYear(2025);
    screen.ChooseMonth(3);
    // A custody ordering first: the category starts the ledger again.
    screen.Start();
    screen.Order(Ordering::CustodyNumber);
    screen.KeepCategory(c.category, c.group);

    const util::Grid& g = screen.xxx;
    // The kept rows, then empty rows filling the grid's height.
    ASSERT_EQ(g.Rows(), 1 + FormShahry::kGridHeight / g.RowHeight());
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(g.Text(static_cast<int>(i) + 1, 0), c.kept[i]);
    }
    for (int row = static_cast<int>(c.kept.size()) + 1; row < g.Rows(); ++row) {
      EXPECT_EQ(g.Row(row), std::vector<std::string>(8)) << row;
    }
    EXPECT_EQ(screen.TextManual, c.title);
  }
}

TEST_F(FormShahryTest, TheGroupEntryAsksForTheGroupAndAClosedListChangesNothing) {
  app.drugs()[6].setTherapeuticGroup(9);
  FormShahry screen = Started();
  screen.TextManual = "كما هو";
  const std::vector<std::string> before = Column(screen.xxx, 1);

  // A chosenItemNo left over from earlier must not count. Closing FFFPharm without a choice leaves
  // both the rows and the title unchanged.
  app.chosenItemNo = 9;  // left from before: the list starts from none
  screen.Customise(Category::TherapeuticGroup);
  EXPECT_EQ(interaction.modalScreens, (std::vector<std::string>{"FFFPharm"}));
  EXPECT_EQ(Column(screen.xxx, 1), before);
  EXPECT_EQ(screen.TextManual, "كما هو");

  interaction.screens["FFFPharm"] = [this](util::ModalScreen&) { app.chosenItemNo = 9; };
  screen.Customise(Category::TherapeuticGroup);
  EXPECT_EQ(screen.xxx.Text(1, 1), "Brufen");
  EXPECT_EQ(screen.xxx.Text(2, 1), "");
  EXPECT_EQ(screen.TextManual,
            "منصرف ادوية    " + std::string(drugs::TherapeuticGroupName(9)));
}

TEST_F(FormShahryTest, RemovingTheZeroedKeepsEveryRowWithAnyMovementInOrder) {
  // Insulin's movements cancel out (0, 5, 5, 0) and it stays; Zantac and the
  // empty row go. Aspirin loses its colour.
  app.drugs()[6].setOpeningBalance(-8);
  app.drugs()[6].setBalance(-8);
  FormShahry screen = Started();
  screen.Order(Ordering::Name);
  screen.RemoveZeroed();

  const util::Grid& g = screen.xxx;
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"Aspirin", "Brufen", "Insulin", "Panadol", "",
                                                    "", "", "", ""}));
  EXPECT_EQ(g.Row(2), (std::vector<std::string>{"6", "Brufen", "-8", "0", "0", "-8", "07-2026",
                                                "-8"}));
  for (int col = 0; col < 8; ++col) EXPECT_EQ(g.CellForeColour(1, col), std::nullopt);
}

TEST_F(FormShahryTest, FindScrollsTheDrugToTheTopOrSaysItIsNotThere) {
  FormShahry screen = Started();
  struct Case {
    int chosen;
    int topRow;
    std::vector<std::string> messages;
  };
  // Drug 5 scrolls row 5 to the top. Drug 2 is found although its stored name is padded. The free
  // number 3 shows kDrugNotPresent and leaves the top row at 1. A closed search (0) does nothing.
  for (const Case& c : {Case{5, 5, {}},
                        Case{2, 2, {}},  // found by its cleaned name
                        Case{3, 1, {std::string(FormShahry::kDrugNotPresent)}},
                        Case{0, 1, {}}}) {
    SCOPED_TRACE(c.chosen);
    screen.xxx.SetTopRow(1);
    app.currentDrugNo = 0;
    interaction.messages.clear();
    interaction.screens["FFFDS"] = [this, &c](util::ModalScreen&) { app.currentDrugNo = c.chosen; };
    screen.FindDrug();
    EXPECT_EQ(screen.xxx.TopRow(), c.topRow);
    EXPECT_EQ(interaction.MessageTexts(), c.messages);
  }
  // A drug left out of a narrowed ledger is not there.
  app.drugs()[1].setEndemic(true);
  // Only Panadol stays in the ledger, so drug 4 is reported as not there.
  screen.KeepCategory(Category::Endemic);
  interaction.messages.clear();
  interaction.screens["FFFDS"] = [this](util::ModalScreen&) { app.currentDrugNo = 4; };
  screen.FindDrug();
  EXPECT_EQ(interaction.MessageTexts(),
            (std::vector<std::string>{std::string(FormShahry::kDrugNotPresent)}));
}

TEST_F(FormShahryTest, PrintKeepsTheTitleOffersThePrinterAndPrintsWhateverTheChoice) {
  FormShahry screen = Started();
  screen.TextManual = "منصرف شهر مارس";
  // The print dialog is cancelled, yet one printout is still made. The title is saved under
  // kTitleKey when Print runs.
  interaction.screens["FFFPrint"] = [this](util::ModalScreen& s) {
    static_cast<core::FFFPrint&>(s).Cancel();
  };
  screen.Print();

  EXPECT_EQ(util::LoadSettingText(platform, FormShahry::kTitleKey), "منصرف شهر مارس");
  EXPECT_EQ(interaction.modalScreens, (std::vector<std::string>{"FFFPrint"}));
  EXPECT_EQ(interaction.printouts, 1);
  ASSERT_EQ(printer.jobs().size(), 1u);
  const auto& texts = printer.jobs()[0].texts;
  auto printed = [&](const std::string& text) {
    for (const auto& t : texts) {
      if (t.text == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(printed("منصرف شهر مارس"));
  // The month and year are printed without zero padding.
  EXPECT_TRUE(printed("3-2025"));
  EXPECT_TRUE(printed("Insulin"));

  // A title typed later is there the next time the screen opens.
  FormShahry again(app);
  EXPECT_EQ(again.TextManual, "منصرف شهر مارس");
}

TEST_F(FormShahryTest, ThePrintedNumberColumnFollowsTheOrdering) {
  FormShahry screen = Started();
  screen.Order(Ordering::CustodyNumber);
  reports::PrintMonthlyLedger(app, printer, screen.xxx, "", "3-2025");
  std::vector<std::string> numbers;
  for (const auto& t : printer.jobs().back().texts) {
    // The first column's numbers are the size-8 texts printed left of x = 18. The empty row prints
    // nothing there, so five numbers come out, in custody order.
    if (t.fontSize == 8 && t.x < 15 + 3) numbers.push_back(t.text);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "7", "12.5", "30", "30"}));
}

}  // namespace
