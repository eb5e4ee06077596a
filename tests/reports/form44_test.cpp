// Health form 44: the month's register by drug and day, its screen, and its
// portrait and landscape pages.

#include "reports/form44.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/form_day.h"
#include "tests/reports/movement_fixture.h"
#include "util/recording_print_device.h"

namespace {

using movement_test::Day;
using reports::Form44;

// Day columns 1..31 of a row.
std::vector<std::string> Days(const util::Grid& grid, int row) {
  std::vector<std::string> days;
  for (int d = 1; d <= 31; ++d) days.push_back(grid.Text(row, d));
  return days;
}

// 31 "-" with the given days filled.
std::vector<std::string> DashesWith(std::initializer_list<std::pair<int, std::string>> filled) {
  std::vector<std::string> days(31, "-");
  for (const auto& [day, text] : filled) days[static_cast<std::size_t>(day - 1)] = text;
  return days;
}

const util::PrintedText* Find(const util::PrintedPage& page, std::string_view text) {
  for (const auto& t : page.texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

// The text printed with its top at y.
const util::PrintedText* FindAt(const util::PrintedPage& page, std::string_view text, double y) {
  for (const auto& t : page.texts) {
    if (t.text == text && std::abs(t.y - y) < 1e-9) return &t;
  }
  return nullptr;
}

// How much lower a text printed one point smaller than its row's size
// sits: half the difference in height.
constexpr double kLower = 25.4 / 72 / 2;

class Form44Test : public movement_test::MovementRun {
 protected:
  Form44Test() {
    Drug(1, "اموكسيسيللين 500 مجم كبسولات", 0, 0);
    Drug(2, "انسولين", 0, 0);
    Drug(3, "فوليك اسيد", 0, 0);
    Drug(4, "سيفترياكسون", 0, 0);
    Drug(5, "باراسيتامول", 0, 0);
    Drug(6, "ديكلوفيناك", 0, 0);
    Ticket(1, Day(2025, 1, 31, 23, 59), {{2, 50}});                 // before February only
    Ticket(2, Day(2025, 2, 1, 0, 0), {{6, 4}, {1, 2}});
    Ticket(3, Day(2025, 2, 5, 10, 0), {{3, 3}});
    Ticket(4, Day(2025, 2, 28, 22, 0), {{1, 1}, {1, 6}, {0, 9}}, /*state=*/1);
    Ticket(5, Day(2025, 3, 1, 0, 0), {{1, 100}, {4, 5}});          // March
    Ticket(6, Day(2025, 2, 10), {{5, 5}});                          // a return evens it out
    Ticket(7, Day(2025, 2, 11), {{5, -5}});
    Ticket(8, Day(2025, 4, 30, 23, 0), {{4, 2}});
  }
};

TEST_F(Form44Test, TheRegisterCountsEachTicketOnItsDayOfTheMonth) {
  // A ticket whose date cannot be read counts on no day.
  Ticket(9, std::numeric_limits<double>::quiet_NaN(), {{2, 9}});
  util::Grid grid;
  reports::FillForm44(app, Day(2025, 2, 17), grid);

  ASSERT_EQ(grid.Cols(), 33);
  EXPECT_EQ(grid.Text(0, 1), "1");
  EXPECT_EQ(grid.Text(0, 31), "31");
  EXPECT_EQ(grid.Text(0, 32), "");
  EXPECT_EQ(grid.ColWidth(0), 2000);
  EXPECT_EQ(grid.ColWidth(17), 500);
  EXPECT_EQ(grid.ColAlignment(31), util::Grid::kAlignCentre);
  EXPECT_EQ(grid.ColAlignment(32), util::Grid::kAlignGeneral);
  EXPECT_EQ(grid.ColWidth(32), util::Grid::kDefaultColWidth);

  // In ascending drug number: insulin (only in January), ceftriaxone (only
  // in March) and paracetamol (its month sums to 0) are left out; 28
  // February at 22:00 counts on day 28, 1 March on no day of February.
  ASSERT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Text(1, 0), "اموكسيسيللين 500 مجم كبسولات");
  EXPECT_EQ(grid.Text(1, 32), "1");
  EXPECT_EQ(Days(grid, 1), DashesWith({{1, "2"}, {28, "7"}}));
  EXPECT_EQ(grid.Text(2, 32), "3");
  EXPECT_EQ(Days(grid, 2), DashesWith({{5, "3"}}));
  EXPECT_EQ(grid.Text(3, 0), "ديكلوفيناك");
  EXPECT_EQ(Days(grid, 3), DashesWith({{1, "4"}}));
}

TEST_F(Form44Test, AMonthOfThirtyDaysLeavesDayThirtyOneEmpty) {
  Ticket(9, Day(2025, 4, 1), {{2, 1}});
  util::Grid grid;
  reports::FillForm44(app, Day(2025, 4, 1), grid);
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(Days(grid, 1), DashesWith({{1, "1"}}));
  EXPECT_EQ(Days(grid, 2), DashesWith({{30, "2"}}));
}

TEST_F(Form44Test, TheScreenShowsAndPrintsTheChosenMonth) {
  Form44 screen(app);
  EXPECT_EQ(screen.Label1(), "04-2025");
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "9";
    day.Text2 = "2";
    day.Text3 = "2025";
    day.Ok();
  };
  screen.ChooseMonth();
  EXPECT_EQ(screen.Label1(), "02-2025");
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    static_cast<core::FFFDay&>(s).Cancel();
  };
  screen.ChooseMonth();
  EXPECT_EQ(screen.Label1(), "02-2025");

  screen.Show();
  EXPECT_EQ(screen.XXX.Rows(), 4);
  EXPECT_FALSE(platform.busyCursor);

  screen.PrintPortrait();
  screen.PrintLandscape();
  EXPECT_EQ(interaction.printouts, 2);
  ASSERT_EQ(printer.jobs().size(), 2u);
  EXPECT_EQ(printer.jobs()[0].orientation, util::PrintDevice::kPortrait);
  EXPECT_EQ(printer.jobs()[1].orientation, util::PrintDevice::kLandscape);
  EXPECT_NE(Find(printer.jobs()[1], "ديكلوفيناك"), nullptr);
}

// A register grid of n drugs, numbered 1..n, each with 1 on day 1.
util::Grid RegisterOf(int n) {
  util::Grid grid("XXX", 1, 33);
  for (int d = 1; d <= n; ++d) {
    std::vector<std::string> row(33, "-");
    row[0] = "دواء " + std::to_string(d);
    row[1] = "1";
    row[32] = std::to_string(d);
    grid.AppendRow(row);
  }
  return grid;
}

TEST_F(Form44Test, EveryDrugIsPrintedOnAsManyPagesAsItNeeds) {
  struct Case {
    int drugs;
    std::size_t portraitPages;
    std::size_t landscapePages;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{50, 1, 1}, Case{51, 1, 2},
                        Case{100, 1, 2}, Case{101, 2, 3}, Case{120, 2, 3}, Case{300, 3, 6},
                        Case{301, 4, 7}, Case{1500, 15, 30}}) {
    SCOPED_TRACE(c.drugs);
    const util::Grid grid = RegisterOf(c.drugs);
    util::RecordingPrintDevice portrait, landscape;
    reports::PrintForm44Portrait(portrait, grid);
    reports::PrintForm44Landscape(landscape, grid);
    ASSERT_EQ(portrait.jobs().size(), c.portraitPages);
    ASSERT_EQ(landscape.jobs().size(), c.landscapePages);
    // Every drug's number is on exactly one page of each printout.
    for (const auto* jobs : {&portrait.jobs(), &landscape.jobs()}) {
      int numbers = 0;
      for (const auto& page : *jobs) {
        numbers += static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(),
                                                  [](const util::PrintedText& t) {
                                                    return t.fontSize >= 6 &&
                                                           t.text.rfind("دواء", 0) == 0;
                                                  }));
      }
      EXPECT_EQ(numbers, c.drugs);
    }
    if (c.drugs == 120) {
      // The second portrait page starts with drug 101 on its first row.
      const util::PrintedText* first = Find(portrait.jobs()[1], "دواء 101");
      ASSERT_NE(first, nullptr);
      EXPECT_DOUBLE_EQ(first->y, 17.5);
      EXPECT_EQ(Find(portrait.jobs()[1], "دواء 100"), nullptr);
      EXPECT_NE(Find(portrait.jobs()[1], "دواء 120"), nullptr);
      const util::PrintedText* last = Find(landscape.jobs()[2], "دواء 120");
      ASSERT_NE(last, nullptr);
      EXPECT_DOUBLE_EQ(last->y, 10 + 3.4 * 20);
    }
  }
}

TEST_F(Form44Test, ThePortraitPageIsLaidOutInMillimetres) {
  util::Grid grid;
  reports::FillForm44(app, Day(2025, 2, 1), grid);
  util::RecordingPrintDevice device;
  reports::PrintForm44Portrait(device, grid);
  ASSERT_EQ(device.jobs().size(), 1u);
  const util::PrintedPage& page = device.jobs()[0];
  EXPECT_EQ(page.orientation, util::PrintDevice::kPortrait);

  struct Placed {
    std::string text;
    double x, y, size;
  };
  const double w = util::RecordingPrintDevice::kMmPerPointPerCharacter;
  for (const Placed& p : {
           Placed{"مديرية الشئون الصحية", 170, 10, 10}, Placed{"مستشفي", 135, 10, 10},
           Placed{"صيدلية", 100, 10, 10}, Placed{"منصرف شهر", 50, 10, 10},
           Placed{"دفتر صحة", 14, 10, 10}, Placed{"44", 10, 10, 10},
           Placed{"مدير المستشفي", 14, 270, 10}, Placed{"رئيس القسم", 90, 270, 10},
           Placed{"مسئولو العهدة", 160, 270, 10},
           // The name cut to 20 characters, centred in (10.5, 20); too wide
           // for its column at 6 points, it is printed at 5.
           Placed{"اموكسيسيللين 500 مجم", 10.5 + (20 - 20 * 5 * w) / 2, 17.5 + kLower * 1, 5},
           // Row 2's number centred in (5.5, 4); day 5's 3 in (30 + 5.3 x 5, 5.3).
           Placed{"3", 5.5 + (4 - 6 * w) / 2, 20, 6},
           Placed{"ديكلوفيناك", 10.5 + (20 - 10 * 6 * w) / 2, 22.5, 6},
       }) {
    SCOPED_TRACE(p.text);
    const util::PrintedText* t = FindAt(page, p.text, p.y);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, p.x, 1e-9);
    EXPECT_NEAR(t->y, p.y, 1e-9);
    EXPECT_EQ(t->fontSize, p.size);
    EXPECT_TRUE(t->bold);
  }
  // Day 5 of row 2 and the title of day 31.
  const auto at = [&](double y, double size, std::string_view text) {
    return std::find_if(page.texts.begin(), page.texts.end(), [&](const util::PrintedText& t) {
      return t.text == text && std::abs(t.y - y) < 1e-9 && t.fontSize == size;
    });
  };
  auto day5 = at(15.4 + 2.5 * 2, 5, "3");
  ASSERT_NE(day5, page.texts.end());
  EXPECT_NEAR(day5->x, 30 + 5.3 * 5 + (5.3 - 5 * w) / 2, 1e-9);
  auto title31 = at(15.4, 6, "31");
  ASSERT_NE(title31, page.texts.end());
  EXPECT_NEAR(title31->x, 29.8 + 5.3 * 31 + (5.3 - 2 * 6 * w) / 2, 1e-9);
  EXPECT_EQ(at(15.4 + 2.5 * 4, 5, "-"), page.texts.end());  // no fourth drug

  // 102 rows across, 35 columns down.
  ASSERT_EQ(page.lines.size(), 102u + 34u);
  EXPECT_EQ(page.lines[0], (util::PrintedLine{5, 15.2, 199.5, 15.2, 2}));
  EXPECT_NEAR(page.lines[101].y1, 267.7, 1e-9);
  EXPECT_EQ(page.lines[102], (util::PrintedLine{5, 15.2, 5, 267.7, 2}));
  EXPECT_EQ(page.lines[103], (util::PrintedLine{10, 15.2, 10, 267.7, 2}));
  EXPECT_NEAR(page.lines[104].x1, 35.3, 1e-9);
  EXPECT_NEAR(page.lines[135].x1, 30 + 5.3 * 32, 1e-9);
}

TEST_F(Form44Test, TheLandscapePageIsLaidOutInMillimetres) {
  util::Grid grid;
  reports::FillForm44(app, Day(2025, 2, 1), grid);
  grid.AppendRow({"سطر بلا رقم"});
  std::vector<std::string> last(33, "-");
  last[0] = "دواء";
  last[32] = "1450";
  grid.AppendRow(last);
  util::RecordingPrintDevice device;
  reports::PrintForm44Landscape(device, grid);
  ASSERT_EQ(device.jobs().size(), 1u);
  const util::PrintedPage& page = device.jobs()[0];
  EXPECT_EQ(page.orientation, util::PrintDevice::kLandscape);

  const double w = util::RecordingPrintDevice::kMmPerPointPerCharacter;
  struct Placed {
    std::string text;
    double x, y, size;
  };
  for (const Placed& p : {
           Placed{"مديرية الشئون الصحية", 250, 5, 10}, Placed{"مستشفي", 190, 5, 10},
           Placed{"صيدلية", 130, 5, 10}, Placed{"منصرف شهر", 80, 5, 10},
           Placed{"دفتر صحة", 25, 5, 10}, Placed{"44", 15, 5, 10},
           Placed{"مسئول العهدة", 200, 185.4, 10}, Placed{"رئيس الفسم", 100, 185.4, 10},
           Placed{"مدير المستشفي", 30, 185.4, 10},
           // Too wide for its column at 8 points: the largest size that
           // keeps it between the rules at 10 and 38 mm.
           Placed{"اموكسيسيللين 500 مجم", 10.5 + (25 - 20 * 6 * w) / 2, 13.4 + kLower * 2, 6},
           Placed{"6", 5.5 + (4 - 8 * w) / 2, 10 + 3.4 * 3, 8},
           Placed{"سطر بلا رقم", 10.5 + (25 - 11 * 8 * w) / 2, 10 + 3.4 * 4, 8},
           // A four-digit number stays between the rules at 5 and 10 mm.
           Placed{"1450", 5.5 + (4 - 4 * 5.5 * w) / 2, 10 + 3.4 * 5 + kLower * 2.5, 5.5},
       }) {
    SCOPED_TRACE(p.text);
    const util::PrintedText* t = FindAt(page, p.text, p.y);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x, p.x, 1e-9);
    EXPECT_NEAR(t->y, p.y, 1e-9);
    EXPECT_EQ(t->fontSize, p.size);
  }
  // Day 28 of the first drug; the title of day 1.
  const auto it = std::find_if(page.texts.begin(), page.texts.end(), [](const util::PrintedText& t) {
    return t.text == "7" && t.fontSize == 7;
  });
  ASSERT_NE(it, page.texts.end());
  EXPECT_NEAR(it->x, 30 + 8 * 28 + (8 - 7 * w) / 2, 1e-9);
  EXPECT_NEAR(it->y, 10.4 + 3.4, 1e-9);
  // The row without a drug number prints no number.
  EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(),
                          [](const util::PrintedText& t) {
                            return t.fontSize == 8 && std::abs(t.y - (10 + 3.4 * 4)) < 1e-9;
                          }),
            1);

  ASSERT_EQ(page.lines.size(), 52u + 34u);
  EXPECT_EQ(page.lines[0], (util::PrintedLine{5, 10.2, 286, 10.2, 2}));
  EXPECT_NEAR(page.lines[51].y1, 10.2 + 3.4 * 51, 1e-9);
  EXPECT_EQ(page.lines[52], (util::PrintedLine{5, 10.2, 5, 183.4, 2}));
  EXPECT_NEAR(page.lines[85].x1, 286, 1e-9);
}

}  // namespace
