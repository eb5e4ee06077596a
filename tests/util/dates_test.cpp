/*
 * Tests the util date functions built on OLE-style dates: a double counting days from 30 December
 * 1899, whose fraction is the time of day. MakeDate rolls out-of-range months and days over, while
 * MakeValidDate refuses them. ToCivil and the text formats round to the nearest second, whereas
 * DateOnly, DateSerialNumber and DateToYmdText keep only the whole-day part. Most tests run a
 * table of cases, with SCOPED_TRACE naming the input so a failing row can be told apart. MakeDate
 * is the reference that many other expectations are built from.
 */
#include "util/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using util::OleDate;

// 23:59:59.7 as a fraction of a day.
constexpr double kAlmostMidnight = (86400.0 - 0.3) / 86400.0;

// In the rollover test the expected field stays 0 and unused; the date to match comes from
// MakeValidDate.
struct YmdCase {
  int year;
  int month;
  int day;
  OleDate expected;
};

// 1 January 1900 is 2 because 30 and 31 December come first; 1 March 1900 is 2 + 31 + 28 = 61, as
// 1900 had no 29 February.
TEST(MakeDate, CountsDaysFrom30December1899) {
  const YmdCase cases[] = {
      {1899, 12, 30, 0},     {1899, 12, 29, -1},    {1900, 1, 1, 2},      {1900, 3, 1, 61},
      {1954, 10, 3, 20000},  {2000, 1, 1, 36526},   {2023, 3, 15, 45000}, {2024, 2, 29, 45351},
      {2024, 3, 15, 45366},  {2100, 3, 1, 73110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    EXPECT_EQ(util::MakeDate(c.year, c.month, c.day), c.expected);
  }
}

TEST(MakeDate, RollsOverMonthsAndDaysOutOfRange) {
  struct Case {
    YmdCase given;
    YmdCase same;
  };
  // Worked cases: month 14 of 2023 is February 2024, and its day 0 is the last day of January, 31
  // January 2024. 2023 has 365 days, so its day 366 is 1 January 2024.
  const Case cases[] = {
      {{2023, 13, 1, 0}, {2024, 1, 1, 0}},    // month 13 is January of the next year
      {{2023, 25, 10, 0}, {2025, 1, 10, 0}},
      {{2024, 0, 1, 0}, {2023, 12, 1, 0}},    // month 0 is December of the year before
      {{2024, -1, 5, 0}, {2023, 11, 5, 0}},
      {{2024, -12, 5, 0}, {2022, 12, 5, 0}},
      {{2024, 3, 0, 0}, {2024, 2, 29, 0}},    // day 0 is the last day of the month before
      {{2023, 3, 0, 0}, {2023, 2, 28, 0}},
      {{2024, 1, 0, 0}, {2023, 12, 31, 0}},
      {{2024, 1, -1, 0}, {2023, 12, 30, 0}},
      {{2024, 1, 32, 0}, {2024, 2, 1, 0}},
      {{2023, 2, 29, 0}, {2023, 3, 1, 0}},
      {{2023, 1, 366, 0}, {2024, 1, 1, 0}},
      {{2023, 14, 0, 0}, {2024, 1, 31, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.given.year) + "-" + std::to_string(c.given.month) + "-" +
                 std::to_string(c.given.day));
    const auto valid = util::MakeValidDate(c.same.year, c.same.month, c.same.day);
    // ASSERT_TRUE guards the dereference below: each normalised date must be a real calendar day.
    ASSERT_TRUE(valid.has_value());
    EXPECT_EQ(util::MakeDate(c.given.year, c.given.month, c.given.day), *valid);
  }
}

TEST(MakeValidDate, AcceptsOnlyRealCalendarDays) {
  struct Case {
    int year;
    int month;
    int day;
    bool valid;
  };
  // 1900 is no leap year, being a century not divisible by 400, while 2000 is. A zero or negative
  // month or day is refused instead of rolled over.
  const Case cases[] = {
      {2024, 2, 29, true},  {2024, 2, 30, false}, {2024, 2, 31, false}, {2023, 2, 29, false},
      {2000, 2, 29, true},  {1900, 2, 29, false}, {2024, 4, 30, true},  {2024, 4, 31, false},
      {2024, 12, 31, true}, {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 1, 0, false},
      {2024, 1, -1, false}, {2024, -1, 1, false}, {2024, 1, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const auto date = util::MakeValidDate(c.year, c.month, c.day);
    ASSERT_EQ(date.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(*date, util::MakeDate(c.year, c.month, c.day));
    }
  }
}

TEST(MakeDateTime, AddsTheTimeOfDayAsAFraction) {
  // 18:00 is 18/24 = 0.75 of a day, so 15 March 2023 (45000) at 18:00 is 45000.75.
  EXPECT_DOUBLE_EQ(util::MakeDateTime(2023, 3, 15, 18, 0, 0), 45000.75);
  EXPECT_DOUBLE_EQ(util::MakeDateTime(2023, 3, 15, 6, 0, 0), 45000.25);
  EXPECT_DOUBLE_EQ(util::MakeDateTime(2023, 3, 15, 0, 0, 1), 45000.0 + 1.0 / 86400.0);
  // Before the epoch the time counts away from zero, as in every OLE date.
  EXPECT_DOUBLE_EQ(util::MakeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
}

// -1.25 reads back as 29 December at 06:00: day -1 with the fraction counted away from zero.
TEST(ToCivil, SplitsADateIntoCalendarDayAndTime) {
  struct Case {
    OleDate date;
    util::CivilDateTime expected;
  };
  // 10:59:59.6 rounds up one second, which carries through minutes and hours to 11:00:00.
  const Case cases[] = {
      {0, {1899, 12, 30, 0, 0, 0}},
      {45000.75, {2023, 3, 15, 18, 0, 0}},
      {util::MakeDateTime(2024, 2, 29, 13, 45, 59), {2024, 2, 29, 13, 45, 59}},
      {util::MakeDateTime(2024, 2, 29, 23, 59, 59), {2024, 2, 29, 23, 59, 59}},
      // Rounded to the nearest second.
      {45000 + (10 * 3600 + 0.4) / 86400.0, {2023, 3, 15, 10, 0, 0}},
      {45000 + (10 * 3600 + 0.6) / 86400.0, {2023, 3, 15, 10, 0, 1}},
      {45000 + (10 * 3600 + 59 * 60 + 59.6) / 86400.0, {2023, 3, 15, 11, 0, 0}},
      // The last fraction of a second rounds into the next calendar day.
      {45000 + kAlmostMidnight, {2023, 3, 16, 0, 0, 0}},
      {util::MakeDate(2024, 2, 29) + kAlmostMidnight, {2024, 3, 1, 0, 0, 0}},
      {util::MakeDate(2023, 12, 31) + kAlmostMidnight, {2024, 1, 1, 0, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const util::CivilDateTime got = util::ToCivil(c.date);
    EXPECT_EQ(got.year, c.expected.year);
    EXPECT_EQ(got.month, c.expected.month);
    EXPECT_EQ(got.day, c.expected.day);
    EXPECT_EQ(got.hour, c.expected.hour);
    EXPECT_EQ(got.minute, c.expected.minute);
    EXPECT_EQ(got.second, c.expected.second);
  }
}

// DateOnly drops the fraction toward zero: -1.25, 06:00 on 29 December 1899, keeps day -1 rather
// than flooring to -2.
TEST(DateOnly, CutsTheTimeOfDay) {
  EXPECT_EQ(util::DateOnly(45000.75), 45000);
  EXPECT_EQ(util::DateOnly(45000.0), 45000);
  EXPECT_EQ(util::DateOnly(45000 + kAlmostMidnight), 45000);  // cut, not rounded
  EXPECT_EQ(util::DateOnly(-1.25), -1);
}

TEST(DateSerialNumber, IsTheWholeDayPart) {
  EXPECT_EQ(util::DateSerialNumber(45000.75), 45000);
  EXPECT_EQ(util::DateSerialNumber(45000.999), 45000);
  EXPECT_EQ(util::DateSerialNumber(20000), 20000);
  EXPECT_EQ(util::DateSerialNumber(0.5), 0);
  EXPECT_EQ(util::DateSerialNumber(-1.25), -1);
  // NaN has no whole day and gives 0.
  EXPECT_EQ(util::DateSerialNumber(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The cases cover February in a leap year, in 2023 and in 1900 (28 days), plus months whose first
// or last day is the given date.
TEST(MonthBounds, FirstAndLastDayOfTheMonth) {
  struct Case {
    OleDate date;
    OleDate first;
    OleDate last;
  };
  const Case cases[] = {
      {util::MakeDateTime(2024, 2, 10, 15, 0, 0), util::MakeDate(2024, 2, 1),
       util::MakeDate(2024, 2, 29)},
      {util::MakeDate(2023, 2, 28), util::MakeDate(2023, 2, 1), util::MakeDate(2023, 2, 28)},
      {util::MakeDate(2023, 12, 31), util::MakeDate(2023, 12, 1), util::MakeDate(2023, 12, 31)},
      {util::MakeDate(2024, 1, 1), util::MakeDate(2024, 1, 1), util::MakeDate(2024, 1, 31)},
      {util::MakeDate(2024, 4, 15), util::MakeDate(2024, 4, 1), util::MakeDate(2024, 4, 30)},
      {util::MakeDate(1900, 2, 15), util::MakeDate(1900, 2, 1), util::MakeDate(1900, 2, 28)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(util::MonthFirstDay(c.date), c.first);
    EXPECT_EQ(util::MonthLastDay(c.date), c.last);
  }
}

TEST(PreviousMonth, IsTheWholeCalendarMonthBeforeTheDay) {
  // Across a year end, from the first minute and the last second of a month.
  const util::DayRange january = util::PreviousMonth(util::MakeDateTime(2025, 1, 1, 0, 0, 0));
  // The first minute of January 2025 still belongs to January, so the previous month is all of
  // December 2024.
  EXPECT_EQ(january.first, util::MakeDate(2024, 12, 1));
  EXPECT_EQ(january.last, util::MakeDate(2024, 12, 31));
  // The last second of 31 March 2024 still gives February, 1 to 29 February 2024.
  const util::DayRange march = util::PreviousMonth(util::MakeDateTime(2024, 3, 31, 23, 59, 59));
  EXPECT_EQ(march.first, util::MakeDate(2024, 2, 1));
  EXPECT_EQ(march.last, util::MakeDate(2024, 2, 29));
}

TEST(AddMonths, KeepsTheDayOrTakesTheMonthsLastDay) {
  struct Case {
    OleDate date;
    int months;
    OleDate expected;
  };
  // A day missing in the target month becomes that month's last day. 31 March 2023 minus one month
  // is 28 February. 29 February 2024 plus 12 months is 28 February 2025, but minus 48 lands on the
  // leap day 29 February 2020.
  const Case cases[] = {
      {util::MakeDate(2023, 3, 31), -1, util::MakeDate(2023, 2, 28)},
      {util::MakeDate(2023, 1, 31), 1, util::MakeDate(2023, 2, 28)},
      {util::MakeDate(2024, 1, 31), 1, util::MakeDate(2024, 2, 29)},
      {util::MakeDate(2024, 3, 31), 1, util::MakeDate(2024, 4, 30)},
      {util::MakeDate(2023, 11, 15), 3, util::MakeDate(2024, 2, 15)},
      {util::MakeDate(2024, 1, 15), -1, util::MakeDate(2023, 12, 15)},
      {util::MakeDate(2024, 2, 29), 12, util::MakeDate(2025, 2, 28)},
      {util::MakeDate(2024, 2, 29), -48, util::MakeDate(2020, 2, 29)},
      {util::MakeDate(2023, 12, 31), -13, util::MakeDate(2022, 11, 30)},
      {util::MakeDate(2023, 5, 20), 0, util::MakeDate(2023, 5, 20)},
      // The time of day stays.
      {45000.75, 1, util::MakeDate(2023, 4, 15) + 0.75},
      {util::MakeDate(2023, 3, 31) + 0.25, -1, util::MakeDate(2023, 2, 28) + 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.date) + " + " + std::to_string(c.months));
    EXPECT_DOUBLE_EQ(util::AddMonths(c.date, c.months), c.expected);
  }
}

TEST(DateToYmdText, WritesTheDayFrom1954On) {
  struct Case {
    double value;
    const char* expected;
  };
  // Texts start at 20000, 3 October 1954; 19999 and below give an empty text. 19999.5 rounds to
  // the even 20000, so it is written, but as its day part 19999, 1954-10-02. 19998.5 rounds to
  // 19998 and stays empty.
  const Case cases[] = {
      {20000, "1954-10-03"},
      {19999, ""},
      {45000.75, "2023-03-15"},
      {45000 + kAlmostMidnight, "2023-03-15"},  // the day part, not rounded
      {45366, "2024-03-15"},
      // The test for an empty text rounds halves to even; the text itself
      // shows the whole-day part.
      {19999.5, "1954-10-02"},
      {19999.49, ""},
      {19998.5, ""},
      {20000.5, "1954-10-03"},
      {0, ""},
      {-5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(util::DateToYmdText(c.value), c.expected);
  }
}

TEST(DateFormats, WriteEachTextForm) {
  struct Case {
    OleDate date;
    const char* monthYear;
    const char* dayMonthYear;
    const char* ymdHm;
    const char* yearMonth;
    const char* dateTime;
  };
  // The near-midnight case rounds up to 1 January 2024 00:00:00 in every form, so these formats
  // round to the second, unlike DateToYmdText, which keeps the day part. FormatYmdHm puts two
  // spaces between date and time.
  const Case cases[] = {
      {util::MakeDateTime(2024, 3, 5, 9, 7, 3), "03-2024", "05-03-2024", "2024-03-05  09:07",
       "202403", "2024-03-05 09:07:03"},
      {util::MakeDateTime(2023, 12, 31, 23, 59, 59), "12-2023", "31-12-2023",
       "2023-12-31  23:59", "202312", "2023-12-31 23:59:59"},
      {util::MakeDate(2023, 12, 31) + kAlmostMidnight, "01-2024", "01-01-2024",
       "2024-01-01  00:00", "202401", "2024-01-01 00:00:00"},
      {util::MakeDate(1954, 10, 3), "10-1954", "03-10-1954", "1954-10-03  00:00", "195410",
       "1954-10-03 00:00:00"},
      {0.5, "12-1899", "30-12-1899", "1899-12-30  12:00", "189912", "1899-12-30 12:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(util::FormatMonthYear(c.date), c.monthYear);
    EXPECT_EQ(util::FormatDayMonthYear(c.date), c.dayMonthYear);
    EXPECT_EQ(util::FormatYmdHm(c.date), c.ymdHm);
    EXPECT_EQ(util::FormatYearMonth(c.date), c.yearMonth);
    EXPECT_EQ(util::FormatDateTime(c.date), c.dateTime);
  }
}

// 0 is treated as no date and written empty, while 0.5 in the table above is still written as
// 30-12-1899 12:00:00.
TEST(DateFormats, DateTimeOfZeroIsEmpty) { EXPECT_EQ(util::FormatDateTime(0), ""); }

TEST(DayName, NamesEveryDayOfTheWeekInArabic) {
  // 30-12-1899 was a Saturday.
  const char* const week[] = {"السبت",    "الأحد",  "الاثنين", "الثلاثاء",
                              "الأربعاء", "الخميس", "الجمعة"};
  // Index 0 is Saturday, the weekday of day 0, so the name follows the date's whole days modulo 7:
  // 45000 % 7 = 4, the fifth name, for Wednesday 15 March 2023. The added .5 shows the time of day
  // is ignored.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(util::DayName(i), week[i]);
    EXPECT_EQ(util::DayName(45000 + i + 0.5), week[(45000 + i) % 7]);
  }
  EXPECT_EQ(util::DayName(util::MakeDate(2023, 3, 15)), "الأربعاء");
  EXPECT_EQ(util::DayName(util::MakeDate(2024, 3, 15)), "الجمعة");
  EXPECT_EQ(util::DayName(util::MakeDate(2000, 1, 1)), "السبت");
  // Day -1 gives the name before Saturday, so negative dates wrap backwards.
  EXPECT_EQ(util::DayName(util::MakeDate(1899, 12, 29)), "الجمعة");
}

TEST(MonthTextToDate, GivesTheFifteenthOfTheMonth) {
  struct Case {
    const char* text;
    OleDate expected;
  };
  // Only a two-digit month from 01 to 12, a dash and a four-digit year are read; any other text,
  // the empty one included, gives 0.
  const Case cases[] = {
      {"03-2024", util::MakeDate(2024, 3, 15)},
      {"01-1999", util::MakeDate(1999, 1, 15)},
      {"12-2023", util::MakeDate(2023, 12, 15)},
      {"02-2024", util::MakeDate(2024, 2, 15)},
      {"13-2024", 0},
      {"00-2024", 0},
      {"3-2024", 0},
      {" 3-2024", 0},
      {"03-24", 0},
      {"03-202", 0},
      {"03-20x4", 0},
      {"ab-2024", 0},
      {"-1-2024", 0},
      {"03--024", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(util::MonthTextToDate(c.text), c.expected);
  }
}

TEST(MonthTextToDate, ReadsBackWhatFormatMonthYearWrites) {
  // 8:30 on 2 November 2025 is written as 11-2025, which reads back as 15 November with no time.
  const OleDate date = util::MakeDateTime(2025, 11, 2, 8, 30, 0);
  EXPECT_EQ(util::MonthTextToDate(util::FormatMonthYear(date)), util::MakeDate(2025, 11, 15));
}

}  // namespace
