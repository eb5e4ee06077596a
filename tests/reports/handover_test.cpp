// The handover minutes: the book balances at the end of a day, the list of
// drugs in stock and the pages of its two forms.

#include "reports/handover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/reports/accounts_fixture.h"
#include "util/dates.h"

namespace {

using accounts_test::ReportFixture;
using util::MakeDate;
using util::MakeDateTime;

// Report fixture with two helpers. Drugs fills a run of numbered drugs, and Count tallies exact
// text matches on a printed page.
class Handover : public ReportFixture {
 protected:
  // n drugs 1..n, each with the opening balance of its number.
  void Drugs(int n) {
    // Names share one pattern ending in the number, so the page tests can search for drug i by
    // that text. Drug i's balance is i, which is above zero, so every one of them is listed.
    for (int i = 1; i <= n; ++i) {
      Drug(static_cast<std::size_t>(i), "دواء " + std::to_string(i), 1, i);
    }
  }

  // Matches whole texts only, with each comparison adding 1 or 0, so "12" inside "120" is not
  // counted.
  static int Count(const util::PrintedPage& page, const std::string& text) {
    int n = 0;
    for (const auto& t : page.texts) n += t.text == text;
    return n;
  }
};

// Only tickets and receipts dated up to the end of the given day count, whatever the ticket's
// state.
TEST_F(Handover, BookBalanceIsOpeningPlusReceiptsLessTicketsUpToTheEndOfTheDay) {
  const double day = MakeDate(2025, 3, 10);
  Drug(1, "Augmentin", 1, 100);
  Drug(2, "Panadol", 1, 0);
  Drug(3, "Zantac", 1, 5);
  // Drug 1500 is the highest number the balances cover: the result has 1501 entries, so it is
  // indexed directly by drug number.
  Drug(1500, "Last", 1, 1);
  Ticket(1, MakeDateTime(2025, 3, 10, 23, 59, 0), {{1, 10}, {2, 4}});  // the day itself
  Ticket(2, MakeDate(2025, 3, 1), {{1, 5}}, 0, 0, 1);                  // open, counts too
  Ticket(3, MakeDate(2025, 3, 11), {{1, 1000}});                       // the next day
  Ticket(4, 0, {{1, 1000}});                                           // undated
  Ticket(5, 1, {{1, 1000}});                                           // 1 is no date
  // Drug numbers below 1 or above 1500 must be skipped without touching the vector. The one line
  // in range takes drug 1500 from its opening 1 down to 0.
  Ticket(6, MakeDate(2025, 3, 2), {{-3, 7}, {1501, 7}, {0, 7}, {1500, 1}});
  Receipt(1, MakeDateTime(2025, 3, 10, 18, 0, 0), {{2, 10}, {1, 1}});
  Receipt(2, MakeDate(2025, 3, 11), {{2, 1000}});
  Receipt(3, 0, {{2, 1000}});
  // A receipt numbered 5000 is still read, and its out-of-range lines are skipped just like ticket
  // 6's.
  Receipt(5000, MakeDate(2024, 1, 1), {{3, 2}, {-1, 9}, {1501, 9}});

  const auto balances = reports::ComputeHandoverBalances(app, day);
  ASSERT_EQ(balances.size(), 1501u);
  // 100 - 10 - 5 + 1 = 86. The 1000s on tickets 3, 4 and 5 must all be left out, because they fall
  // after the day or carry no usable date.
  EXPECT_EQ(balances[1], 100 - 10 - 5 + 1);
  EXPECT_EQ(balances[2], 10 - 4);
  EXPECT_EQ(balances[3], 5 + 2);
  // Drug 4 has no record, so its balance stays 0.
  EXPECT_EQ(balances[4], 0);
  EXPECT_EQ(balances[1500], 0);
}

// Balances must be 64-bit integers. 16777216 + 1 would round back down in a float, and 2000000000
// twice overflows a 32-bit int.
TEST_F(Handover, BalancesAreExactWholeNumbers) {
  // 16777217 is the first whole number a 4-byte float cannot hold.
  Drug(1, "Big", 1, 16777216);
  Receipt(1, MakeDate(2025, 3, 1), {{1, 1}});
  Drug(2, "Bigger", 1, 2000000000);
  Receipt(2, MakeDate(2025, 3, 1), {{2, 2000000000}});
  const auto balances = reports::ComputeHandoverBalances(app, MakeDate(2025, 3, 10));
  EXPECT_EQ(balances[1], 16777217);
  EXPECT_EQ(balances[2], 4000000000LL);
  // The list carries each balance already formatted, so the text is checked as well as the number.
  const auto list = reports::BuildHandoverList(app, balances);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].balanceText, "16777217");
  EXPECT_EQ(list[1].balanceText, "4000000000");
}

// Drug 2 at zero is left out, drug 3 at -4 stays in, and the listed name loses its surrounding
// spaces.
TEST_F(Handover, ListsEveryDrugWithABalanceInDrugOrderNegativeOnesToo) {
  Drug(1, "  Augmentin  ", 1, 3);
  Drug(2, "Empty", 1, 0);
  Drug(3, "Owed", 1, 0);
  Ticket(1, MakeDate(2025, 3, 1), {{3, 4}});
  Drug(9, "Ninth", 1, 1);
  const auto list = reports::BuildHandoverList(
      app, reports::ComputeHandoverBalances(app, MakeDate(2025, 3, 10)));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Augmentin");
  EXPECT_EQ(list[1].name, "Owed");
  EXPECT_EQ(list[1].balanceText, "-4");
  EXPECT_EQ(list[2].drug, 9);

  util::Grid grid;
  // The header row comes first, then one row per listed drug. A positive balance puts 0 in the
  // last two columns, while a negative one leaves them empty.
  reports::FillHandoverGrid(list, grid);
  EXPECT_EQ(grid.Row(0), (std::vector<std::string>{"الصنف", "دفتري", "فعلي", "عجز", "زيادة"}));
  EXPECT_EQ(grid.Row(1), (std::vector<std::string>{"Augmentin", "3", "3", "0", "0"}));
  EXPECT_EQ(grid.Row(2), (std::vector<std::string>{"Owed", "-4", "-4", "", ""}));
}

// One column holds 50 drugs a page and two columns hold 100, and an empty list still prints one
// page. For example, 101 drugs give ceil(101/50) = 3 and ceil(101/100) = 2 pages.
TEST_F(Handover, EveryDrugInStockIsPrintedOnAsManyPagesAsItNeeds) {
  struct Case {
    int drugs;
    int oneColumnPages;
    int twoColumnPages;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{50, 1, 1}, Case{51, 2, 1},
                        Case{100, 2, 1}, Case{101, 3, 2}, Case{150, 3, 2}, Case{151, 4, 2},
                        Case{250, 5, 3}}) {
    SCOPED_TRACE(c.drugs);
    // The fixture stays the same across cases, so drugs 1 to 300 are cleared first. Otherwise a
    // smaller case would still list the drugs of the case before it.
    for (std::size_t n = 1; n <= 300; ++n) app.drugs()[n] = storage::DrugRecord{};
    Drugs(c.drugs);
    const auto list = reports::BuildHandoverList(
        app, reports::ComputeHandoverBalances(app, MakeDate(2025, 3, 10)));
    ASSERT_EQ(list.size(), static_cast<std::size_t>(c.drugs));

    util::RecordingPrintDevice one;
    reports::PrintHandoverOneColumn(app, one, list, MakeDate(2025, 3, 10));
    ASSERT_EQ(one.jobs().size(), static_cast<std::size_t>(c.oneColumnPages));
    util::RecordingPrintDevice two;
    reports::PrintHandoverTwoColumns(app, two, list, MakeDate(2025, 3, 10));
    ASSERT_EQ(two.jobs().size(), static_cast<std::size_t>(c.twoColumnPages));

    // Each drug's name once, over all pages of each form; every page after
    // the first holds drugs (each drug in stock prints two zeros).
    for (const auto* device : {&one, &two}) {
      for (int i = 1; i <= c.drugs; ++i) {
        int seen = 0;
        for (const auto& page : device->jobs()) seen += Count(page, "دواء " + std::to_string(i));
        EXPECT_EQ(seen, 1) << i;
      }
      // Starts at page 1 because the first page may carry no drugs, as in the 0-drug case.
      for (std::size_t p = 1; p < device->jobs().size(); ++p) {
        EXPECT_GE(Count(device->jobs()[p], "0"), 2);
      }
    }
  }
}

// Pins each text of a one-column page. Right-aligned texts sit at their right edge less their
// width, and centred ones at the box's left plus half the spare width, all bold.
TEST_F(Handover, TheOneColumnPageAtItsMillimetres) {
  Drug(1, "Augmentin", 1, 12);
  Drug(2, "Owed", 1, 0);
  Ticket(1, MakeDate(2025, 3, 1), {{2, 3}});
  const auto list = reports::BuildHandoverList(
      app, reports::ComputeHandoverBalances(app, MakeDate(2025, 3, 10)));
  reports::PrintHandoverOneColumn(app, printer, list, MakeDate(2025, 3, 10));
  ASSERT_EQ(printer.jobs().size(), 1u);
  const util::PrintedPage& page = printer.jobs()[0];
  // The device's bold setting must be off again after the page, even though every text below is
  // printed bold.
  EXPECT_FALSE(printer.FontBold());

  constexpr double kW = util::RecordingPrintDevice::kMmPerPointPerCharacter;
  auto width = [&](const std::string& s, double size) {
    std::size_t chars = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so each Arabic letter
    // counts once. For example, "12" at 9 pt is kW * 9 * 2 mm wide.
    for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
    return kW * size * static_cast<double>(chars);
  };
  struct Expected {
    std::string text;
    double x, y, size;
    int times;
  };
  const std::vector<Expected> expected = {
      {"مديرية الشئون الصحية بـ", 187 - width("مديرية الشئون الصحية بـ", 11), 5, 11, 1},
      {"مستشفي النيل العام", 183 - width("مستشفي النيل العام", 11), 10, 11, 1},
      // Fitted between the date and its box's right edge.
      {"تاريخ المحضر", 50 - width("تاريخ المحضر", 7.5), 15, 7.5, 1},
      {"2025-03-10", 30 - width("2025-03-10", 11), 15, 11, 1},
      {"ملاحظات", 90 + (30 - width("ملاحظات", 11)) / 2, 230, 11, 1},
      {"المسلم", 180 - width("المسلم", 11), 260, 11, 1},
      {"مدير المستشفي", 35 - width("مدير المستشفي", 11), 260, 11, 1},
      {"الصنف", 150 + (50 - width("الصنف", 9)) / 2, 20.5, 9, 1},
      {"زيادة", 70 + (10 - width("زيادة", 9)) / 2, 20.5, 9, 1},
      {"Augmentin", 190 - width("Augmentin", 9), 24, 9, 1},
      {"12", 120 + (30 - width("12", 9)) / 2, 24, 9, 1},
      {"12", 90 + (30 - width("12", 9)) / 2, 24, 9, 1},
      {"0", 80 + (10 - width("0", 9)) / 2, 24, 9, 1},
      {"0", 70 + (10 - width("0", 9)) / 2, 24, 9, 1},
      {"Owed", 190 - width("Owed", 9), 28, 9, 1},
      {"-3", 120 + (30 - width("-3", 9)) / 2, 28, 9, 1},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    bool placed = false;
    // A match needs the same text, both coordinates within 1e-6 mm, the exact size and bold, on
    // any one text of the page.
    for (const auto& t : page.texts) {
      placed = placed || (t.text == e.text && std::abs(t.x - e.x) < 1e-6 &&
                          std::abs(t.y - e.y) < 1e-6 && t.fontSize == e.size && t.bold);
    }
    EXPECT_TRUE(placed);
  }
  // The negative balance has no zeros: two for the first drug only.
  EXPECT_EQ(Count(page, "0"), 2);
  // The balance fills both the book and the actual columns, hence two.
  EXPECT_EQ(Count(page, "-3"), 2);

  int thick = 0, medium = 0;
  for (const auto& l : page.lines) {
    thick += l.width == 5;
    medium += l.width == 3;
  }
  EXPECT_EQ(thick, 5);
  EXPECT_EQ(medium, 5 + 50);
}

// With 60 drugs, numbers 1 to 50 run down the right block, and 51 to 60 start again at the top of
// the left block.
TEST_F(Handover, TheTwoColumnPageFillsTheRightBlockThenTheLeft) {
  Drugs(60);
  const auto list = reports::BuildHandoverList(
      app, reports::ComputeHandoverBalances(app, MakeDate(2025, 3, 10)));
  reports::PrintHandoverTwoColumns(app, printer, list, MakeDate(2025, 3, 10));
  ASSERT_EQ(printer.jobs().size(), 1u);
  const util::PrintedPage& page = printer.jobs()[0];
  auto at = [&](const std::string& text) {
    for (const auto& t : page.texts) {
      if (t.text == text) return t;
    }
    return util::PrintedText{};
  };
  const util::PrintedText first = at("دواء 1");
  // Drug 1's name is 6 characters at 0.2 mm per point each, so its right end lands on 200, the
  // right block's edge. Drug 51's name has 7 characters and ends at 100.
  EXPECT_NEAR(first.x + first.fontSize * 0.2 * 6, 200, 1e-6);
  EXPECT_EQ(first.y, 24);
  const util::PrintedText fiftieth = at("دواء 50");
  // Rows step 4 mm, so the fiftieth is at 24 + 49 * 4 = 220.
  EXPECT_EQ(fiftieth.y, 220);
  const util::PrintedText fiftyFirst = at("دواء 51");
  EXPECT_NEAR(fiftyFirst.x + fiftyFirst.fontSize * 0.2 * 7, 100, 1e-6);
  EXPECT_EQ(fiftyFirst.y, 24);
  EXPECT_EQ(Count(page, "0"), 2 * 60);
  // All 64 rules are width 3, so this form has no thick rules.
  EXPECT_EQ(page.lines.size(), 3u + 50u + 11u);
  for (const auto& l : page.lines) EXPECT_EQ(l.width, 3);
  // The column header is printed once per block, hence twice.
  EXPECT_EQ(Count(page, "صلاحية"), 2);
}

// A scripted day of all zeros cancels, and then no message, printout or page may follow. A real
// day is echoed as day-month-year before printing, while the page itself shows year-month-day.
TEST_F(Handover, TheMenuEntryAsksTheDayTellsItThenPrintsAndACancelledDayPrintsNothing) {
  Drug(1, "Augmentin", 1, 12);
  ScriptDay(0, 0, 0);
  reports::PrintHandoverMinutes(app, reports::HandoverForm::OneColumn);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.printouts, 0);
  EXPECT_TRUE(printer.jobs().empty());

  ScriptDay(2025, 3, 10);
  reports::PrintHandoverMinutes(app, reports::HandoverForm::TwoColumns);
  EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"10-03-2025", "ok"}));
  EXPECT_EQ(ui.printouts, 1);
  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_EQ(Count(printer.jobs()[0], "Augmentin"), 1);
  EXPECT_EQ(Count(printer.jobs()[0], "2025-03-10"), 1);
  EXPECT_FALSE(printer.FontBold());
}

}  // namespace
