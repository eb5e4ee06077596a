// The record of one item: 24 months of one drug from one pass over the
// tickets and receipts, each month as the month movement gives it.

#include "reports/form_one_drug_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/month_movement.h"
#include "tests/reports/movement_fixture.h"
#include "util/dates.h"

namespace {

using movement_test::Day;
using reports::FormOneDrugHistory;

class DrugHistoryTest : public movement_test::MovementRun {
 protected:
  DrugHistoryTest() {
    SetUpPharmacy();
    // Documents around the edges of months over three years: receipts
    // that move the balances, tickets on the last and first minutes of
    // months, an open ticket, lines of other drugs and of no drug.
    Receipt(10, Day(2023, 1, 31, 23, 0), {{1, 1000}});
    Receipt(11, Day(2023, 3, 1), {{1, 70}, {5, 8}});
    Receipt(12, Day(2023, 3, 31), {{5, 4}, {1, 1}});
    Receipt(13, Day(2024, 2, 29, 12, 0), {{1, 250}});
    Receipt(14, Day(2025, 3, 31, 23, 59), {{1, 33}, {2, 9}});
    Receipt(15, Day(2025, 4, 1), {{1, 600}});
    Ticket(20, Day(2023, 2, 28, 23, 59), {{1, 17}});
    Ticket(21, Day(2023, 3, 1, 0, 0), {{1, 5}, {0, 9}, {1, 6}});
    Ticket(22, Day(2023, 4, 30, 18, 0), {{5, 2}}, /*state=*/1);
    Ticket(23, Day(2023, 5, 1), {{5, 1}, {1, 2}});
    Ticket(24, Day(2024, 2, 29, 23, 0), {{1, 8}});
    Ticket(25, Day(2024, 3, 1), {{1, 9}});
    Ticket(26, Day(2025, 3, 31, 23, 0), {{1, 13}, {5, 6}});
    Ticket(27, Day(2025, 4, 1, 0, 0), {{1, 40}});
  }
};

TEST_F(DrugHistoryTest, EveryMonthEqualsTheMonthMovementOfThatMonth) {
  // Today on the first minute of a month, in its middle, on its last day
  // (a month longer than the ones before it), and on a leap day.
  for (const util::OleDate today : {Day(2025, 4, 1, 0, 0), Day(2025, 4, 10, 9, 30),
                                    Day(2025, 3, 31, 23, 0), Day(2024, 2, 29, 8, 0),
                                    Day(2025, 5, 1, 0, 1)}) {
    SCOPED_TRACE(util::FormatDateTime(today));
    for (const int drug : {1, 2, 3, 5, 4}) {
      SCOPED_TRACE(drug);
      const auto history = reports::DrugHistory(app, drug, today);
      util::OleDate month = today;
      for (int i = 1; i <= reports::kHistoryMonths; ++i) {
        month = util::AddMonths(month, -1);
        const util::OleDate monthEnd = util::MonthLastDay(month);
        SCOPED_TRACE(util::FormatMonthYear(monthEnd));
        const auto& got = history[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(got.monthEnd, util::DateOnly(monthEnd));
        EXPECT_EQ(got.figures, reports::ComputeMonthMovement(app, monthEnd)[drug]);
      }
    }
  }
}

TEST_F(DrugHistoryTest, TheGridStartsWithThePreviousMonthAndNeverShowsTheCurrentOne) {
  util::Grid grid;
  reports::FillDrugHistory(app, 1, Day(2025, 4, 1, 0, 0), grid);

  ASSERT_EQ(grid.Rows(), 25);
  EXPECT_EQ(grid.Row(0),
            (std::vector<std::string>{"الشهر", "سابق", "وارد", "منصرف", "باقي", "صلاحية"}));
  // March 2025: the opening 200, everything received before the month,
  // less everything dispensed before it; then the month's 33 in and 12 + 13
  // out.
  const std::int64_t opening = 200 + (500 + 100 + 40 + 900 + 1000 + 70 + 1 + 250) -
                               (99 + 30 + 31 + 4 + 10 + 17 + 5 + 6 + 2 + 8 + 9);
  EXPECT_EQ(grid.Row(1), (std::vector<std::string>{"2025-03", std::to_string(opening), "33", "25",
                                                   std::to_string(opening + 33 - 25), "07-2026"}));
  EXPECT_EQ(grid.Text(2, 0), "2025-02");
  EXPECT_EQ(grid.Text(24, 0), "2023-04");
  EXPECT_EQ(grid.Text(24, 5), "07-2026");
  EXPECT_EQ(grid.ColWidth(0), 1245);
  EXPECT_EQ(grid.ColWidth(4), 1395);
  EXPECT_EQ(grid.ColAlignment(5), util::Grid::kAlignCentreTop);
}

TEST_F(DrugHistoryTest, TheLabelOpensTheDrugSearchAndShowsTheDrugsLedger) {
  FormOneDrugHistory screen(app);
  EXPECT_EQ(screen.LLLDRugName(), "اختر صنف");
  EXPECT_EQ(screen.Xxx.Rows(), 25);
  EXPECT_EQ(screen.Xxx.Text(1, 0), "");

  // Closed without a choice: nothing to show.
  screen.ChooseDrug();
  EXPECT_EQ(interaction.modalScreens, std::vector<std::string>{"FFFDS"});
  EXPECT_EQ(screen.LLLDRugName(), "اختر صنف");
  EXPECT_EQ(screen.Xxx.Text(1, 0), "");

  interaction.screens["FFFDS"] = [this](util::ModalScreen&) { app.currentDrugNo = 5; };
  screen.ChooseDrug();
  EXPECT_EQ(screen.LLLDRugName(), "باراسيتامول شراب");
  // Today is 10 April 2025: March comes first.
  EXPECT_EQ(screen.Xxx.Row(1),
            (std::vector<std::string>{"2025-03", "6", "0", "6", "0", "01-2027"}));
  EXPECT_EQ(screen.Xxx.Text(24, 0), "2023-04");
  EXPECT_FALSE(platform.busyCursor);
}

}  // namespace
