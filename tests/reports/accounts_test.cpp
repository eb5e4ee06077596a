// The accounts screen: which tickets it lists and how, its controls, and
// the monthly dispensing statement it prints.

#include "reports/accounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/accounts_fixture.h"
#include "util/dates.h"

namespace {

using accounts_test::ReportFixture;
using util::MakeDate;
using util::MakeDateTime;

class Accounts : public ReportFixture {
 protected:
  // Fills a fresh six-column grid that starts with one row and returns the rows from 1 on, so row
  // 0 never appears in the result.
  std::vector<std::vector<std::string>> List(std::int32_t classification, util::OleDate from,
                                             util::OleDate to) {
    util::Grid grid("Xxx", 1, 6);
    reports::FillAccounts(app, classification, from, to, grid);
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < grid.Rows(); ++r) rows.push_back(grid.Row(r));
    return rows;
  }
};

TEST_F(Accounts, ValuesAtDrugPricesWithTheCategoryFactorAndTheDifference) {
  Drug(1, "Augmentin", 12.5f);
  Drug(2, "Panadol", 3.33f);
  Drug(3, "Zantac", 0.1f);
  const double day = MakeDate(2025, 2, 10);
  Ticket(1, day, {{1, 8}}, 0);           // 100 at the drug prices
  Ticket(2, day, {{1, 8}}, 66);          // the same for a kidney patient
  Ticket(3, day, {{2, 3}}, 0);           // 9.99 and 10.6893
  Ticket(4, day, {{2, 3}, {3, 7}}, 66);  // 9.99 + 0.7
  Ticket(5, day, {{0, 0}}, 0);           // no drug: worth 0

  // General adds 7% to the outside value: ticket 1 is 100 inside and 107 outside, a difference of
  // 7. Ticket 3's 10.6893 is shown rounded as 10.69, and its difference as 0.7. Rows run from the
  // highest ticket number down, and the drugless ticket 5 is still listed with zeros.
  EXPECT_EQ(List(0, day, day), (std::vector<std::vector<std::string>>{
                                   {"", "", "5", "0", "0", "0"},
                                   {"", "", "3", "9.99", "10.69", "0.7"},
                                   {"", "", "1", "100", "107", "7"}}));
  // Under category 66 the outside value equals the inside one, so every difference is 0; ticket 4
  // sums 9.99 and 0.7 to 10.69 both ways.
  EXPECT_EQ(List(66, day, day), (std::vector<std::vector<std::string>>{
                                    {"", "", "4", "10.69", "10.69", "0"},
                                    {"", "", "2", "100", "100", "0"}}));
}

TEST_F(Accounts, TakesTheTicketsOfTheWholeDaysOfTheRangeNewestFirstWhateverTheirState) {
  Drug(1, "Augmentin", 1);
  const double from = MakeDate(2025, 2, 1);
  const double to = MakeDate(2025, 2, 28);
  Ticket(10, MakeDateTime(2025, 1, 31, 23, 59, 0), {{1, 1}});  // the day before
  Ticket(11, MakeDate(2025, 2, 1), {{1, 1}});                  // the first moment
  Ticket(12, MakeDateTime(2025, 2, 28, 20, 0, 0), {{1, 1}});   // the last day, 20:00
  Ticket(13, MakeDate(2025, 3, 1), {{1, 1}});                  // the day after
  Ticket(14, MakeDate(2025, 2, 14), {{1, 1}}, 0, 0, 1);        // open, not saved
  Ticket(15, MakeDate(2025, 2, 14), {{1, 1}}, 66);             // the other category
  Ticket(16, MakeDate(2025, 2, 14), {{1, 1}}, 5);              // no category

  // Ticket 14 comes before 12 though its day is earlier, so the order follows the ticket number,
  // not the date. Tickets 15 and 16 drop out for their category and 10 and 13 for their day, while
  // 14 stays in despite its state.
  std::vector<std::string> tickets;
  for (const auto& row : List(0, from, to)) tickets.push_back(row[2]);
  EXPECT_EQ(tickets, (std::vector<std::string>{"14", "12", "11"}));
}

TEST_F(Accounts, NamesTheRecipientOrNothingForANumberOutsideTheRecipientTable) {
  Recipient(1, "  سعيد محمود ");
  Recipient(30000, "اخر مريض");
  const double day = MakeDate(2025, 2, 10);
  // The recipient table reaches at least number 30000. Zero, negative, past-30000, fractional and
  // huge numbers all give an empty name, and a stored name comes back with its outer spaces
  // trimmed.
  const std::vector<std::pair<double, std::string>> cases = {
      {1, "سعيد محمود"}, {30000, "اخر مريض"}, {0, ""},     {-1, ""},
      {30001, ""},       {1.5, ""},           {1e300, ""}, {-1e300, ""}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Ticket(i + 1, day, {{1, 1}}, 0, cases[i].first);
  }
  const auto rows = List(0, day, day);
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // Rows come highest ticket first, so ticket i + 1 sits at position size - 1 - i.
    EXPECT_EQ(rows[cases.size() - 1 - i][1], cases[i].second);
  }
}

TEST_F(Accounts, OpensOnGeneralAndTheWholePreviousMonth) {
  struct Case {
    util::OleDate now, from, to;
  };
  // The three cases cover an ordinary month, the turn of the year, where the range falls in the
  // year before, and a leap-year February that ends on the 29th.
  for (const Case& c : {Case{MakeDateTime(2025, 3, 15, 10, 0, 0), MakeDate(2025, 2, 1),
                             MakeDate(2025, 2, 28)},
                        Case{MakeDateTime(2025, 1, 1, 0, 5, 0), MakeDate(2024, 12, 1),
                             MakeDate(2024, 12, 31)},
                        Case{MakeDateTime(2024, 3, 31, 23, 0, 0), MakeDate(2024, 2, 1),
                             MakeDate(2024, 2, 29)}}) {
    clock.Set(c.now);
    reports::Formcalcu screen(app);
    EXPECT_EQ(screen.LLLClassy(), "General");
    EXPECT_EQ(screen.from(), c.from);
    EXPECT_EQ(screen.to(), c.to);
    EXPECT_EQ(screen.LLLdate1(), util::FormatDayMonthYear(c.from));
    EXPECT_EQ(screen.LLLDate2(), util::FormatDayMonthYear(c.to));
    // Until a list is asked for, the grid holds only its header row.
    EXPECT_EQ(screen.Xxx.Rows(), 1);
    EXPECT_EQ(screen.Xxx.Row(0), (std::vector<std::string>{"", "الاسم", "رقم التذكرة", "داخلي",
                                                           "خارجي", "فارق"}));
  }
}

TEST_F(Accounts, TheCategoryAndTheDatesEmptyTheListAndABadRangeListsNothing) {
  Drug(1, "Augmentin", 1);
  Ticket(1, MakeDate(2025, 2, 3), {{1, 1}}, 0);
  Ticket(2, MakeDate(2025, 2, 4), {{1, 1}}, 66);
  reports::Formcalcu screen(app);

  // Command2Click fills the list: the header plus ticket 1 makes 2 rows. Switching the category
  // empties the list back to its header, and listing again under Kidny shows only ticket 2, of
  // category 66.
  screen.Command2Click();
  EXPECT_EQ(screen.Xxx.Rows(), 2);
  EXPECT_TRUE(screen.Command2Enabled());
  screen.ClickClassy();
  EXPECT_EQ(screen.LLLClassy(), "Kidny");
  EXPECT_EQ(screen.Xxx.Rows(), 1);
  screen.Command2Click();
  EXPECT_EQ(screen.Xxx.Text(1, 2), "2");
  screen.ClickClassy();
  EXPECT_EQ(screen.LLLClassy(), "General");

  screen.Command2Click();
  ScriptDay(2025, 2, 4);
  screen.ClickDate1();
  EXPECT_EQ(screen.from(), MakeDate(2025, 2, 4));
  EXPECT_EQ(screen.LLLdate1(), "04-02-2025");
  // Changing the start date also empties the list, and with the later start only the header
  // remains after listing.
  EXPECT_EQ(screen.Xxx.Rows(), 1);
  screen.Command2Click();
  EXPECT_EQ(screen.Xxx.Rows(), 1);  // ticket 1 is of the 3rd

  // The end before the start lists nothing, and neither does a cancelled
  // dialog's date.
  ScriptDay(2025, 2, 3);
  screen.ClickDate2();
  screen.Command2Click();
  EXPECT_EQ(screen.Xxx.Rows(), 1);
  ScriptDay(0, 0, 0);
  screen.ClickDate1();
  // A cancelled dialog sets the start to 0 and clears its label. A range that starts at 0 still
  // lists nothing, and the list button stays enabled.
  EXPECT_EQ(screen.from(), 0);
  EXPECT_EQ(screen.LLLdate1(), "");
  ScriptDay(2025, 2, 28);
  screen.ClickDate2();
  screen.Command2Click();
  EXPECT_EQ(screen.Xxx.Rows(), 1);
  EXPECT_TRUE(screen.Command2Enabled());
}

// Tickets puts n tickets of drug 1 on one day, each worth 100 inside and 107 outside.
class AccountsPrint : public Accounts {
 protected:
  // n tickets of 100 at the drug prices in February, General.
  void Tickets(int n) {
    Drug(1, "Augmentin", 12.5f);
    for (int i = 1; i <= n; ++i) Ticket(static_cast<std::size_t>(i), MakeDate(2025, 2, 3), {{1, 8}});
  }
  // The expected question joins the three fixed texts with newlines and puts the sheet count
  // between the second and the third.
  std::string Question(int sheets) const {
    return std::string(reports::Formcalcu::kAskPrint1) + "\n" +
           std::string(reports::Formcalcu::kAskPrint2) + "\n" + std::to_string(sheets) + "\n" +
           std::string(reports::Formcalcu::kAskPrint3);
  }
};

TEST_F(AccountsPrint, AnnouncesTheSheetsAndPrintsEveryTicketWithoutAnEmptyLastPage) {
  struct Case {
    int tickets;
    int pages;
  };
  // A page holds 40 tickets: 41 need 2 sheets, 40 need 1, and 80 need exactly 2, with no empty
  // third; an empty list still prints one sheet.
  for (const Case& c : {Case{41, 2}, Case{40, 1}, Case{80, 2}, Case{0, 1}}) {
    SCOPED_TRACE(c.tickets);
    // The app's tickets persist from one pass of the loop to the next, so numbers 1 to 80 are
    // cleared before each case builds its own.
    for (std::size_t n = 1; n <= 80; ++n) app.tickets()[n] = storage::TicketRecord{};
    Tickets(c.tickets);
    ScriptPrinterChoice(true);
    ui.questions.clear();
    const std::size_t jobsBefore = printer.jobs().size();
    reports::Formcalcu screen(app);
    screen.Command2Click();
    ASSERT_EQ(screen.Xxx.Rows(), c.tickets + 1);
    screen.Command4Click();

    EXPECT_EQ(ui.questions, (std::vector<std::string>{Question(c.pages)}));
    ASSERT_EQ(printer.jobs().size() - jobsBefore, static_cast<std::size_t>(c.pages));
    // The screen's list keeps its rows.
    EXPECT_EQ(screen.Xxx.Rows(), c.tickets + 1);
    const util::PrintedPage& last = printer.jobs().back();
    // The last page holds the tickets the pages before it left over, and
    // is never a page of empty rows while tickets are listed.
    const int onLast = c.tickets - 40 * (c.pages - 1);
    // Counts the ticket rows on the last page by their outside value, 107, kept above the totals.
    // With 41 tickets, onLast is 41 - 40 = 1.
    int numbers = 0;
    for (const auto& t : last.texts) {
      if (t.text == "107" && t.y < 241) ++numbers;  // above the totals
    }
    EXPECT_EQ(numbers, onLast);
  }
}

TEST_F(AccountsPrint, StopsAtACancelledPrinterChoiceAPageShorterThanA4OrNo) {
  Tickets(3);
  reports::Formcalcu screen(app);
  screen.Command2Click();

  ScriptPrinterChoice(false);
  screen.Command4Click();
  EXPECT_TRUE(ui.questions.empty());

  ScriptPrinterChoice(true);
  // This paper size is smaller than A4. The messages show its second measure, 210, then ask for
  // A4, and the sheet question is never put.
  printer.SetPaperSize(148, 210);
  screen.Command4Click();
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<std::string>{"210", std::string(reports::Formcalcu::kSetPrinterToA4)}));
  EXPECT_TRUE(ui.questions.empty());

  printer.SetPaperSize(210, 297);
  // Answering No to the sheet question ends with no printout and no print job.
  ui.answers = {util::Answer::No};
  screen.Command4Click();
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.printouts, 0);
  EXPECT_TRUE(printer.jobs().empty());
}

TEST_F(AccountsPrint, LaysThePageOutAtTheOffsetsWithThePagesTotals) {
  Recipient(7, "سعيد");
  Drug(1, "Augmentin", 12.5f);
  Drug(2, "Panadol", 3.33f);
  for (std::size_t n = 1; n <= 41; ++n) Ticket(n, MakeDate(2025, 2, 3), {{1, 8}}, 0, 7);
  Ticket(42, MakeDate(2025, 2, 3), {{2, 3}}, 0, 7);  // 9.99, 10.69, 0.7
  app.settings().setPrintLeft(10);
  app.settings().setPrintTop(25);  // T = 5
  // The list is filled and printed without the screen. With 42 tickets, the first page holds
  // tickets 42 down to 3 and the second holds 2 and 1.
  util::Grid grid("Xxx", 1, 6);
  reports::FillAccounts(app, 0, MakeDate(2025, 2, 1), MakeDate(2025, 2, 28), grid);
  reports::PrintAccountsStatement(app, printer, grid, "General", MakeDate(2025, 2, 1));

  ASSERT_EQ(printer.jobs().size(), 2u);
  const util::PrintedPage& first = printer.jobs()[0];
  const util::PrintedPage& second = printer.jobs()[1];
  constexpr double kW = util::RecordingPrintDevice::kMmPerPointPerCharacter;
  // Counts UTF-8 lead bytes and skips continuation bytes of the form 10xxxxxx, so an Arabic letter
  // counts once, as a Latin one does. The width is that count times the font size times the
  // device's constant.
  auto width = [&](const std::string& s, double size) {
    std::size_t chars = 0;
    for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
    return kW * size * static_cast<double>(chars);
  };
  struct Expected {
    std::string text;
    double x, y, size;
  };
  // A centred text starts at its box's left edge plus half the box's spare width; the title's box,
  // for one, starts at x 10 and is 200 wide. Names are right-aligned to end at 189 in the header
  // and 159 in the rows. Rows lie 5 apart, so row 40 is at 45 + 39 x 5 = 240.
  const std::vector<Expected> expected = {
      {"مستشفي النيل العام", 100 + (100 - width("مستشفي النيل العام", 15)) / 2, 10, 15},
      {"صيدلية العلاج", 100 + (100 - width("صيدلية العلاج", 15)) / 2, 17, 15},
      {"بيان المنصرف الشهري", 10 + (200 - width("بيان المنصرف الشهري", 15)) / 2, 22, 15},
      {"الشهر", 145 + (45 - width("الشهر", 12)) / 2, 30, 12},
      {"2025-فبراير", 100 + (45 - width("2025-فبراير", 12)) / 2, 30, 12},
      {"التصنيف", 55 + (45 - width("التصنيف", 12)) / 2, 30, 12},
      {"General", 10 + (45 - width("General", 12)) / 2, 30, 12},
      {"الاسم", 189 - width("الاسم", 10), 40, 10},
      {"رقم التذكرة", 99 + (30 - width("رقم التذكرة", 10)) / 2, 40, 10},
      {"داخلي", 70 + (30 - width("داخلي", 10)) / 2, 40, 10},
      {"خارجي", 40 + (30 - width("خارجي", 10)) / 2, 40, 10},
      {"فارق", 10 + (30 - width("فارق", 10)) / 2, 40, 10},
      // Row 1: ticket 42, the highest.
      {"سعيد", 159 - width("سعيد", 10), 45, 10},
      {"42", 99 + (30 - width("42", 10)) / 2, 45, 10},
      {"9.99", 70 + (20 - width("9.99", 10)) / 2, 45, 10},
      {"10.69", 40 + (20 - width("10.69", 10)) / 2, 45, 10},
      {"0.7", 10 + (20 - width("0.7", 10)) / 2, 45, 10},
      // Row 40: ticket 3.
      {"3", 99 + (30 - width("3", 10)) / 2, 240, 10},
      {"اجمالي الداخلي", 150 + (40 - width("اجمالي الداخلي", 10)) / 2, 247.5, 10},
      {"اجمالي الخارجي", 90 + (40 - width("اجمالي الخارجي", 10)) / 2, 247.5, 10},
      {"الفارق", 30 + (40 - width("الفارق", 10)) / 2, 247.5, 10},
      // 9.99 + 39 x 100, 10.69 + 39 x 107, the difference.
      {"3909.99", 130 + (20 - width("3909.99", 10)) / 2, 247.5, 10},
      {"4183.69", 70 + (20 - width("4183.69", 10)) / 2, 247.5, 10},
      {"273.7", 10 + (20 - width("273.7", 10)) / 2, 247.5, 10},
      {"مدير المستشفي", 30 + (40 - width("مدير المستشفي", 10)) / 2, 256.5, 10},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    const auto found = Texts(first, e.text);
    ASSERT_FALSE(found.empty());
    bool placed = false;
    // A text may appear more than once on a page, so the test passes if any copy sits within 1e-6
    // of the expected place with the same font size.
    for (const auto& t : found) {
      placed = placed || (std::abs(t.x - e.x) < 1e-6 && std::abs(t.y - e.y) < 1e-6 &&
                          t.fontSize == e.size);
    }
    EXPECT_TRUE(placed) << found[0].x << " " << found[0].y << " " << found[0].fontSize;
  }
  // The rulings: info table, main table (41 rows of 5), totals table.
  auto hasLine = [](const util::PrintedPage& page, double x1, double y1, double x2, double y2) {
    for (const auto& l : page.lines) {
      if (std::abs(l.x1 - x1) < 1e-6 && std::abs(l.y1 - y1) < 1e-6 &&
          std::abs(l.x2 - x2) < 1e-6 && std::abs(l.y2 - y2) < 1e-6 && l.width == 3) {
        return true;
      }
    }
    return false;
  };
  // Each ruling must match both ends and have width 3. The horizontal rules span x 10 to 190, and
  // the column rule at x 130 runs from the header down to the bottom of the main table.
  EXPECT_TRUE(hasLine(first, 10, 29.5, 190, 29.5));
  EXPECT_TRUE(hasLine(first, 10, 37, 190, 37));
  EXPECT_TRUE(hasLine(first, 10, 39.5, 190, 39.5));
  EXPECT_TRUE(hasLine(first, 10, 244.5, 190, 244.5));
  EXPECT_TRUE(hasLine(first, 130, 39.5, 130, 244.5));
  EXPECT_TRUE(hasLine(first, 10, 247, 190, 247));
  EXPECT_TRUE(hasLine(first, 150, 247, 150, 252));

  // The second page: tickets 2 and 1 and their own totals.
  EXPECT_EQ(Texts(second, "2").size(), 1u);
  EXPECT_EQ(Texts(second, "1").size(), 1u);
  // Page two's totals cover only its own two tickets, 2 x 100 and 2 x 107 with a difference of 14,
  // and the month label repeats there.
  EXPECT_EQ(Texts(second, "200").size(), 1u);
  EXPECT_EQ(Texts(second, "214").size(), 1u);
  EXPECT_EQ(Texts(second, "14").size(), 1u);
  EXPECT_EQ(Texts(second, "2025-فبراير").size(), 1u);
}

TEST_F(AccountsPrint, ALongNameShrinksToStayLeftOfTheRuleAndATopBelow20StartsAtThePaperTop) {
  const std::string longName = "عبد الرحمن محمد علي";
  Recipient(1, longName);
  Drug(1, "Augmentin", 1);
  Ticket(1, MakeDate(2025, 2, 3), {{1, 1}}, 0, 1);
  app.settings().setPrintTop(0);
  util::Grid grid("Xxx", 1, 6);
  reports::FillAccounts(app, 0, MakeDate(2025, 2, 1), MakeDate(2025, 2, 28), grid);
  reports::PrintAccountsStatement(app, printer, grid, "General", MakeDate(2025, 2, 1));
  ASSERT_EQ(printer.jobs().size(), 1u);
  const util::PrintedPage& page = printer.jobs()[0];
  for (const auto& t : page.texts) EXPECT_GE(t.y, 0) << t.text;
  const auto name = Texts(page, longName);
  ASSERT_EQ(name.size(), 1u);
  // At size 10 the name is too wide for its column, so it is printed at size 7 with its left edge
  // at x 121 or beyond. With a top of 0, row 1 lands at 40, 5 above the 45 it had with a top of
  // 25.
  EXPECT_EQ(name[0].fontSize, 7);
  EXPECT_GE(name[0].x, 121 - 1e-9);
  EXPECT_EQ(name[0].y, 40);
}

TEST(AccountsMonthName, NamesTheMonthInArabic) {
  EXPECT_EQ(reports::YearAndMonthName(MakeDate(2025, 1, 31)), "2025-يناير");
  // The result is the year, a hyphen and the Arabic month name, and a late hour on the month's
  // first day stays in that month.
  EXPECT_EQ(reports::YearAndMonthName(MakeDateTime(2024, 12, 1, 23, 0, 0)), "2024-ديسمبر");
}

}  // namespace
