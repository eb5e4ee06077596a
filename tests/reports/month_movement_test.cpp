#include "reports/month_movement.h"

#include <gtest/gtest.h>

#include "tests/reports/monthly_fixture.h"

namespace {

using monthly_test::Day;
using reports::ComputeMonthMovement;
using reports::DrugMonthFigures;

class MonthMovementTest : public monthly_test::MonthlyRun {};

TEST_F(MonthMovementTest, CountsEachTicketAndReceiptByItsDayAroundTheMonthsEdges) {
  Drug(1, "Panadol", 100, 0);
  // Tickets: the evening of the previous month's last day belongs to the
  // opening; the month's first and last minutes to the month; the next
  // month to neither. Open and saved tickets count alike.
  Ticket(1, Day(2025, 2, 28, 18, 0), {{1, 3}});
  Ticket(2, Day(2025, 3, 1, 0, 0), {{1, 5}}, /*state=*/1);
  Ticket(3, Day(2025, 3, 31, 23, 59), {{2, 1}, {1, 7}});
  Ticket(4, Day(2025, 4, 1, 0, 0), {{1, 11}});
  // Receipts: before the month, on its last day, on the next day; any state.
  Receipt(7, Day(2025, 1, 10), {{1, 50}}, /*state=*/0);
  Receipt(4000, Day(2025, 3, 31, 22, 0), {{3, 2}, {1, 20}});
  Receipt(5000, Day(2025, 4, 1), {{1, 40}});

  const auto movement = ComputeMonthMovement(app, Day(2025, 3, 31));

  EXPECT_EQ(movement.previousMonthEnd(), Day(2025, 2, 28));
  DrugMonthFigures expected;
  expected.dispensedToPrevEnd = 3;
  expected.dispensedToMonthEnd = 15;
  expected.receivedToPrevEnd = 50;
  expected.receivedToMonthEnd = 70;
  expected.opening = 50 + 100 - 3;
  expected.received = 20;
  expected.dispensed = 12;
  expected.closing = 70 + 100 - 15;
  EXPECT_EQ(movement[1], expected);
  EXPECT_EQ(movement[1].opening + movement[1].received - movement[1].dispensed,
            movement[1].closing);
  EXPECT_EQ(movement[2].dispensed, 1);
  EXPECT_EQ(movement[2].closing, -1);
  EXPECT_EQ(movement[3].received, 2);
  EXPECT_FALSE(platform.busyCursor);
}

TEST_F(MonthMovementTest, TheMonthIsTheCalendarMonthOfTheDayGiven) {
  Drug(1, "Panadol", 0, 0);
  Ticket(1, Day(2024, 12, 31, 23, 0), {{1, 1}});
  Ticket(2, Day(2025, 1, 1), {{1, 10}});
  Ticket(3, Day(2024, 2, 29, 12, 0), {{1, 100}});
  Ticket(4, Day(2024, 3, 1), {{1, 1000}});

  struct Case {
    util::OleDate monthEnd;
    std::int64_t opening, dispensed;
  };
  for (const Case& c : {
           Case{Day(2025, 1, 31), -1101, 10},  // across the year's end
           Case{Day(2024, 12, 31), -1100, 1},
           Case{Day(2024, 2, 29), 0, 100},    // a leap February
           Case{Day(2024, 3, 31), -100, 1000},
           Case{Day(2024, 3, 15), -100, 1000},  // a day within the month counts to that day
       }) {
    SCOPED_TRACE(util::FormatDayMonthYear(c.monthEnd));
    const auto movement = ComputeMonthMovement(app, c.monthEnd);
    EXPECT_EQ(movement[1].opening, c.opening);
    EXPECT_EQ(movement[1].dispensed, c.dispensed);
  }
}

TEST_F(MonthMovementTest, OnlyCountedTicketsAndRealDrugNumbersTakePart) {
  Drug(1, "Panadol", 0, 0);
  Ticket(1, Day(2025, 3, 5), {{1, 2}, {0, 9}, {-4, 9}, {1501, 9}});
  Ticket(2, Day(2025, 3, 6), {{1, 4}});
  app.settings().setTicketCount(1);  // ticket 2 is past the count
  Receipt(1, Day(2025, 3, 5), {{1, 3}, {1501, 9}, {-1, 9}, {70000, 9}});

  const auto movement = ComputeMonthMovement(app, Day(2025, 3, 31));

  EXPECT_EQ(movement[1].dispensed, 2);
  EXPECT_EQ(movement[1].received, 3);
  EXPECT_EQ(movement[0], DrugMonthFigures{});
  EXPECT_EQ(movement[1501], DrugMonthFigures{});
  EXPECT_EQ(movement[-4], DrugMonthFigures{});
}

TEST_F(MonthMovementTest, LargeQuantitiesStayExact) {
  // Above 2^24 a 4-byte float can no longer hold every whole number.
  Drug(1, "Panadol", 16777217, 0);
  Receipt(1, Day(2025, 2, 1), {{1, 2000000001}, {1, 2000000001}});
  Receipt(2, Day(2025, 3, 2), {{1, 16777217}});
  Ticket(1, Day(2025, 3, 3), {{1, 3}});

  const auto movement = ComputeMonthMovement(app, Day(2025, 3, 31));

  EXPECT_EQ(movement[1].opening, 4000000002LL + 16777217);
  EXPECT_EQ(movement[1].received, 16777217);
  EXPECT_EQ(movement[1].closing, 4000000002LL + 16777217 + 16777217 - 3);
}

}  // namespace
