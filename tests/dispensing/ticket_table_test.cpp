#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/future_dates.h"
#include "core/tables.h"
#include "dispensing/ticket_table.h"
#include "storage/drug_record.h"
#include "tests/dispensing/dispensing_fixture.h"

namespace {

using dispensing_test::DispensingFixture;
using dispensing_test::Line;

// Name of the ticket data file in the data folder; tests check whether it exists, read it whole,
// or block it with a folder of the same name.
constexpr const char* kTicketFile = "oottormo.vlk";

// ---- free tickets and lines ----

using TicketLines = DispensingFixture;

// A ticket counts as used only once it has a line; its state alone does not take it. Tickets 1, 2
// and 4 have lines, so 3 is the first free; once 3 gets a line the search passes 4 and stops at 5.
TEST_F(TicketLines, FirstFreeTicketSkipsTicketsWithALineAndReusesOpenedEmptyOnes) {
  PutTicket(1, kToday, {{4, 1}});
  PutTicket(2, kToday, {{4, 1}, {5, 2}});
  PutTicket(3, kToday, {}, 1);  // opened by New, never given a line: still free
  PutTicket(4, kToday, {{4, 1}});
  EXPECT_EQ(dispensing::FirstFreeTicket(app), 3);
  PutTicket(3, kToday, {{6, 1}});
  EXPECT_EQ(dispensing::FirstFreeTicket(app), 5);
}

TEST_F(TicketLines, FirstFreeTicketIsZeroWhenEveryTicketUpToTheCountIsUsed) {
  app.settings().setTicketCount(100);
  // Every ticket from 1 to the count of 100 gets a line, so no free number lies within the count.
  for (std::size_t n = 1; n <= 100; ++n) PutTicket(n, kToday, {{1, 1}});
  EXPECT_EQ(dispensing::FirstFreeTicket(app), 0);  // 101 is free but beyond the count
}

TEST_F(TicketLines, FirstFreeTicketStaysInsideTheTableWhateverTheCountSays) {
  // Every record of the 500000-record table gets a line, so no free ticket exists whatever the
  // count says.
  for (std::size_t n = 1; n <= 500000; ++n) app.tickets()[n].setDrugIndex(1, 1);
  // Counts above the table size must not lead the search past record 500000, and a zero or
  // negative count gives no range at all; each case is expected to answer 0.
  for (std::int32_t count : {900000, 500001, -5, 0}) {
    app.settings().setTicketCount(count);
    EXPECT_EQ(dispensing::FirstFreeTicket(app), 0) << count;
  }
}

TEST_F(TicketLines, QueriesOfOneTicket) {
  PutTicket(7, kToday, {{5, 10}, {8, 1}, {5, 3}});
  EXPECT_FALSE(dispensing::IsEmptyTicket(app, 7));
  EXPECT_TRUE(dispensing::IsEmptyTicket(app, 8));
  EXPECT_EQ(dispensing::LineCount(app, 7), 3);
  EXPECT_EQ(dispensing::FirstEmptyLine(app, 7), 4);
  EXPECT_EQ(dispensing::LineOfDrug(app, 5, 7), 3);  // the last line holding the drug
  // Unlike LineOfDrug, FirstLineOfDrug takes the ticket before the drug and returns the lowest
  // matching line.
  EXPECT_EQ(dispensing::FirstLineOfDrug(app, 7, 5), 1);
  EXPECT_EQ(dispensing::LineOfDrug(app, 9, 7), 0);
  EXPECT_EQ(dispensing::FirstLineOfDrug(app, 7, 9), 0);
  // Drug 0 marks an empty line and ticket 0 is outside the table, so neither may match anything.
  EXPECT_EQ(dispensing::FirstLineOfDrug(app, 7, 0), 0);
  EXPECT_EQ(dispensing::FirstLineOfDrug(app, 0, 5), 0);

  // Filling all 30 lines leaves no empty one, so FirstEmptyLine answers 0 instead of 31.
  for (int line = 1; line <= 30; ++line) app.tickets()[9].setDrugIndex(line, 2);
  EXPECT_EQ(dispensing::LineCount(app, 9), 30);
  EXPECT_EQ(dispensing::FirstEmptyLine(app, 9), 0);
}

TEST_F(TicketLines, NumbersOutsideTheTableAnswerNothing) {
  // Ticket 500000 is the last valid number and has a line, so the checks below show that only
  // numbers past the edge are rejected, not the edge itself.
  app.tickets()[500000].setDrugIndex(1, 5);
  for (std::int32_t n : {0, -1, 500001, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(n);
    // IsEmptyTicket answers false for an invalid number, so false alone does not mean the ticket
    // has lines.
    EXPECT_FALSE(dispensing::IsEmptyTicket(app, n));
    EXPECT_EQ(dispensing::LineCount(app, n), 0);
    EXPECT_EQ(dispensing::FirstEmptyLine(app, n), 0);
    EXPECT_EQ(dispensing::LineOfDrug(app, 5, n), 0);
    EXPECT_EQ(dispensing::FirstLineOfDrug(app, n, 5), 0);
    EXPECT_EQ(dispensing::DailySerial(app, n), 0);
  }
  EXPECT_EQ(dispensing::LineCount(app, 500000), 1);
}

// ---- saving and unsaving ----

using ToggleSaved = DispensingFixture;

TEST_F(ToggleSaved, SaveUnsaveSaveMovesBalancesAndStampsTheUserOfEachToggle) {
  PutDrug(1, "Amoxil", 100);
  PutDrug(2, "Brufen", 50);
  PutDrug(3, "Cataflam", 10);
  // The time 0.3 puts the ticket in the morning of today; quantity 20 exceeds the 10 in stock for
  // drug 3.
  PutTicket(12, kToday + 0.3, {{1, 5}, {2, 7}, {3, 20}});

  auto balances = [&] {
    return std::vector<std::int32_t>{app.drugs()[1].balance(), app.drugs()[2].balance(),
                                     app.drugs()[3].balance()};
  };
  auto balancesInFile = [&] {
    storage::DrugTable drugs(1500);
    EXPECT_TRUE(drugs.Load(DataFile("DrugOP.vlk")));
    return std::vector<std::int32_t>{drugs[1].balance(), drugs[2].balance(), drugs[3].balance()};
  };

  Store();
  // Saving subtracts each line's quantity (100-5=95, 50-7=43, 10-20=-10), rewrites the drug file
  // and the ticket file, and turns the state from 1 to -1.
  ASSERT_TRUE(dispensing::ToggleSaved(app, 12));
  EXPECT_EQ(balances(), (std::vector<std::int32_t>{95, 43, -10}));  // no balance check
  EXPECT_EQ(balancesInFile(), balances());
  EXPECT_EQ(app.tickets()[12].state(), -1);
  EXPECT_EQ(TicketInFile(12).state(), -1);
  EXPECT_EQ(TicketInFile(12).userNumber(), kUser);

  // Unsaving under a new current user adds every quantity back and stamps user 4; saving again
  // under user 5 stamps 5, so each toggle records its own user.
  app.settings().setCurrentUser(4);
  ASSERT_TRUE(dispensing::ToggleSaved(app, 12));
  EXPECT_EQ(balances(), (std::vector<std::int32_t>{100, 50, 10}));
  EXPECT_EQ(balancesInFile(), balances());
  EXPECT_EQ(TicketInFile(12).state(), 1);
  EXPECT_EQ(TicketInFile(12).userNumber(), 4);

  app.settings().setCurrentUser(5);
  ASSERT_TRUE(dispensing::ToggleSaved(app, 12));
  EXPECT_EQ(balances(), (std::vector<std::int32_t>{95, 43, -10}));
  EXPECT_EQ(balancesInFile(), balances());
  EXPECT_EQ(TicketInFile(12).state(), -1);
  EXPECT_EQ(TicketInFile(12).userNumber(), 5);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ToggleSaved, RefusedWithTheMessageOnTheAnchorDayAndAcceptedADayLater) {
  const double anchor = kToday - 10;
  app.settings().setAnchorDate(anchor);
  PutDrug(1, "Amoxil", 100);
  PutTicket(5, anchor + 0.9, {{1, 5}});  // late on the anchor day

  Store();
  // A ticket at 0.9 into the anchor day is still refused, so the whole anchor day falls on the
  // refused side; the refusal shows exactly one message and changes nothing.
  auto refused = dispensing::ToggleSaved(app, 5);
  EXPECT_TRUE(refused.refused());
  ASSERT_EQ(ui.MessageTexts(),
            std::vector<std::string>{"تاريخ التذكرة الحالية يقع قبل تاريخ الارتكاز ولا يسمح هذا الاجراء"});
  EXPECT_EQ(app.tickets()[5].state(), 1);
  EXPECT_EQ(app.drugs()[1].balance(), 100);
  EXPECT_EQ(TicketInFile(5).state(), 1);  // nothing written
  EXPECT_EQ(TicketInFile(5).userNumber(), 0);

  // Moving the ticket to the day after the anchor lets the save go through, taking 5 from the
  // balance without adding a second message.
  app.tickets()[5].setTicketDate(anchor + 1);
  Store();
  EXPECT_TRUE(dispensing::ToggleSaved(app, 5));
  EXPECT_EQ(app.drugs()[1].balance(), 95);
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ToggleSaved, RefusalsChangeAndWriteNothing) {
  PutTicket(8, kToday, {}, 1);  // no line: silent
  // Ticket 8 is refused because it has no line, and 0, -1 and 500001 lie outside the table; none
  // may show a message, change the state or create the ticket file.
  for (std::int32_t n : {8, 0, -1, 500001}) {
    SCOPED_TRACE(n);
    auto result = dispensing::ToggleSaved(app, n);
    EXPECT_TRUE(result.refused());
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(app.tickets()[8].state(), 1);
  EXPECT_FALSE(std::filesystem::exists(DataFile(kTicketFile)));
}

TEST_F(ToggleSaved, LinesWithDamagedDrugNumbersMoveNoBalance) {
  PutDrug(2, "Brufen", 50);
  PutDrug(1500, "Zyrtec", 40);
  // Drug numbers 9999 and -3 fall outside the drug table and are passed over, while 1500 is its
  // top valid number.
  PutTicket(3, kToday, {{2, 5}, {9999, 7}, {-3, 8}, {1500, 1}, {2, 6}});
  Store();
  // Drug 2 loses 5 and 6 from 50, giving 39, and drug 1500 loses 1 from 40, also 39; the damaged
  // lines do not stop the ticket from becoming saved.
  ASSERT_TRUE(dispensing::ToggleSaved(app, 3));
  EXPECT_EQ(app.drugs()[2].balance(), 39);  // both lines of drug 2
  EXPECT_EQ(app.drugs()[1500].balance(), 39);
  EXPECT_EQ(app.tickets()[3].state(), -1);
}

TEST_F(ToggleSaved, AFailedTicketWriteLeavesTableAndBalancesAsTheyWere) {
  PutDrug(1, "Amoxil", 100);
  PutTicket(4, kToday, {{1, 5}});
  // A nonzero user number and the full copy below let the check catch any stamp or state change
  // left behind after the failure.
  app.tickets()[4].setUserNumber(1);
  const storage::TicketRecord before = app.tickets()[4];
  std::filesystem::create_directory(DataFile(kTicketFile));  // a folder cannot be written as a file

  auto result = dispensing::ToggleSaved(app, 4);
  // A write failure is reported as failed, not refused, with a message naming the ticket file; the
  // whole ticket record and the balance must match their values before the call.
  EXPECT_TRUE(result.failed());
  EXPECT_NE(result.message().find(kTicketFile), std::string::npos);
  EXPECT_EQ(app.tickets()[4], before);
  EXPECT_EQ(app.drugs()[1].balance(), 100);
}

// ---- removing a line ----

using RemoveLine = DispensingFixture;

TEST_F(RemoveLine, RemovingLineTwoOfThreeMovesLineThreeUpAndWritesTheTicket) {
  PutTicket(6, kToday, {{1, 10}, {2, 20}, {3, 30}});
  Store();
  ASSERT_TRUE(dispensing::RemoveLine(app, 6, 2));

  storage::TicketRecord inFile = TicketInFile(6);
  for (const storage::TicketRecord* t : {&app.tickets()[6], &inFile}) {
    EXPECT_EQ(t->drugIndex(1), 1);
    EXPECT_EQ(t->quantity(1), 10);
    EXPECT_EQ(t->drugIndex(2), 3);
    EXPECT_EQ(t->quantity(2), 30);
    EXPECT_EQ(t->drugIndex(3), 0);
    EXPECT_EQ(t->quantity(3), 0);
  }
  EXPECT_EQ(inFile.userNumber(), kUser);
}

TEST_F(RemoveLine, RemovingLineThirtyEmptiesIt) {
  auto& t = app.tickets()[6];
  for (int line = 1; line <= 30; ++line) {
    t.setDrugIndex(line, static_cast<std::int16_t>(line));
    t.setQuantity(line, line);
  }
  t.setState(1);
  Store();
  ASSERT_TRUE(dispensing::RemoveLine(app, 6, 30));
  EXPECT_EQ(dispensing::LineCount(app, 6), 29);
  EXPECT_EQ(t.drugIndex(29), 29);
  EXPECT_EQ(t.quantity(30), 0);
}

TEST_F(RemoveLine, Refusals) {
  PutTicket(1, kToday, {{1, 10}});                       // the last line
  PutTicket(2, kToday, {{1, 10}, {2, 20}, {3, 30}}, -1);  // saved
  PutTicket(3, kToday, {{1, 10}, {2, 20}});
  struct Case {
    std::int32_t ticket;
    int line;
  };
  // Removing the only line of ticket 1 or any line of saved ticket 2 is refused, as are lines
  // outside 1..30 and tickets outside 1..500000; the unchanged line counts and the absent ticket
  // file show nothing was altered or written.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{3, 31}, Case{3, -1}, Case{0, 1},
                 Case{500001, 1}, Case{-7, 1}}) {
    SCOPED_TRACE(testing::Message() << c.ticket << " line " << c.line);
    auto result = dispensing::RemoveLine(app, c.ticket, c.line);
    EXPECT_TRUE(result.refused());
  }
  EXPECT_EQ(dispensing::LineCount(app, 1), 1);
  EXPECT_EQ(dispensing::LineCount(app, 2), 3);
  EXPECT_EQ(dispensing::LineCount(app, 3), 2);
  EXPECT_FALSE(std::filesystem::exists(DataFile(kTicketFile)));
}

// ---- serial within the day ----

using DailySerial = DispensingFixture;

TEST_F(DailySerial, CountsTheTicketsOfTheSameDayUpToThisOne) {
  PutTicket(9, kToday - 1 + 0.9, {{1, 1}});
  PutTicket(10, kToday + 0.3, {{1, 1}});
  PutTicket(11, kToday + 0.4, {{1, 1}});
  PutTicket(12, kToday + 0.99, {{1, 1}});
  PutTicket(13, kToday + 0.2, {{1, 1}});
  // Ticket 12 is the third of today among 10, 11 and 12; ticket 13 is also today but numbered
  // later, so it is left out even though its time is earlier. Ticket 10 is first because 9 is
  // yesterday, and 9 is first on its own day.
  EXPECT_EQ(dispensing::DailySerial(app, 12), 3);
  EXPECT_EQ(dispensing::DailySerial(app, 10), 1);
  EXPECT_EQ(dispensing::DailySerial(app, 9), 1);
}

TEST_F(DailySerial, LooksNoFurtherThanTwoThousandRecordsBack) {
  PutTicket(1, kToday + 0.1, {{1, 1}});  // 2001 records back: not counted
  PutTicket(2, kToday + 0.2, {{1, 1}});  // 2000 records back: counted
  PutTicket(2002, kToday + 0.3, {{1, 1}});
  // From 2002 the search reaches back to record 2, so tickets 2 and 2002 give a serial of 2.
  EXPECT_EQ(dispensing::DailySerial(app, 2002), 2);
}

// ---- open tickets report ----

using UnsavedTicketsReport = DispensingFixture;

TEST_F(UnsavedTicketsReport, NoneGivesItsSentenceAndZero) {
  // The only ticket is saved, so the report gives its fixed no-tickets sentence and a count of 0.
  PutTicket(1, kToday - 3, {{1, 1}}, -1);
  auto report = dispensing::UnsavedTicketsReport(app, kToday);
  EXPECT_EQ(report.count, 0);
  EXPECT_EQ(report.text, "لا يوجد تذاكر غير محفوظة قبل هذا التاريخ");
}

TEST_F(UnsavedTicketsReport, ListsOpenTicketsWithLinesUpToMidnightOfTheDay) {
  app.settings().setTicketCount(100);
  PutTicket(12, kToday - 5 + 0.4, {{1, 1}});
  PutTicket(13, kToday - 5, {{1, 1}}, -1);  // saved
  PutTicket(14, kToday - 5, {}, 1);         // no line
  PutTicket(15, kToday - 1 + 0.99, {{1, 1}, {2, 2}});
  PutTicket(16, kToday + 0.01, {{1, 1}});  // after midnight
  PutTicket(20, kToday, {{3, 1}});         // exactly midnight
  PutTicket(150, kToday - 5, {{1, 1}});    // beyond the ticket count

  // Only open tickets with a line, dated up to and including midnight at the start of the given
  // day and numbered within the count of 100, qualify: 12, 15 and 20. The text gives the count,
  // then the numbers joined by " - ", with CRLF breaks, and the busy indicator goes on and then
  // off.
  auto report = dispensing::UnsavedTicketsReport(app, kToday + 0.75);
  EXPECT_EQ(report.count, 3);
  EXPECT_EQ(report.text,
            "عدد التذاكر الغير محفوظة هو\r\n3\r\n وارقامها هي\r\n12 - 15 - 20");
  EXPECT_EQ(platform.busyChanges, (std::vector<bool>{true, false}));
}

// ---- quantities of a day and of a period ----

using DrugDayList = DispensingFixture;

TEST_F(DrugDayList, NameThenQuantityAndRecipientOfEveryLineOfTheDay) {
  PutDrug(4, "بنادول", 0);
  PutTicket(3, kToday + 0.2, {{4, 5}}).setPatientIndex(12);
  PutTicket(8, kToday + 0.6, {{4, 3}, {9, 1}, {4, 2}}).setPatientIndex(7);
  PutTicket(9, kToday - 1 + 0.6, {{4, 100}}).setPatientIndex(8);  // yesterday
  PutTicket(10, kToday + 1 + 0.1, {{4, 100}}).setPatientIndex(8);  // tomorrow

  // The day comes from the date, so kToday+0.9 covers all of today: the name and CRLF, then three
  // spaces and quantity:patient for ticket 3 (5:12) and both drug 4 lines of ticket 8 (3:7, 2:7),
  // then CRLF.
  EXPECT_EQ(dispensing::DrugDayList(app, kToday + 0.9, 4), "بنادول\r\n   5:12   3:7   2:7\r\n");
  // A day without the drug, a drug never dispensed and out-of-range drug numbers all give an empty
  // string, not the name alone.
  EXPECT_EQ(dispensing::DrugDayList(app, kToday - 2, 4), "");
  EXPECT_EQ(dispensing::DrugDayList(app, kToday, 5), "");
  for (std::int32_t drug : {0, -3, 9999}) EXPECT_EQ(dispensing::DrugDayList(app, kToday, drug), "");
}

using AddDispensedInPeriod = DispensingFixture;

TEST_F(AddDispensedInPeriod, BothBoundsIncludedSavedAndOpenAlike) {
  const double from = kToday - 10 + 0.25;
  const double to = kToday - 5 + 0.75;
  PutTicket(1, from, {{1, 1}, {2, 10}});
  PutTicket(2, to, {{1, 100}}, -1);
  PutTicket(3, from - 0.001, {{1, 1000}});
  PutTicket(4, to + 0.001, {{1, 10000}});
  PutTicket(5, kToday - 7, {{2, 5}, {9999, 7}, {-3, 8}, {1500, 9}});
  PutTicket(6, kToday - 7, {{-3, 1}, {0, 0}, {2, 500}});  // empty by its first two lines

  std::vector<std::int64_t> totals(1501, 0);
  totals[1] = 3;  // added to, not replaced
  // Both bounds count, so tickets 1 and 2 are in while 3 and 4, a thousandth of a day outside, are
  // not; saved and open count alike. Drug 1 gets 3+1+100=104; drug 2 gets 10+5=15, as ticket 6
  // counts as empty and its 500 is skipped; 9999 and -3 are skipped and 1500 gets 9.
  dispensing::AddDispensedInPeriod(app, from, to, totals);
  EXPECT_EQ(totals[1], 104);
  EXPECT_EQ(totals[2], 15);
  EXPECT_EQ(totals[1500], 9);
}

TEST_F(AddDispensedInPeriod, SumsAboveTheFloatRangeAreExactAndShortTotalsAreSafe) {
  PutTicket(1, kToday, {{7, 16777217}});
  PutTicket(2, kToday, {{7, 16777217}, {1, 1}});
  std::vector<std::int64_t> totals(1501, 0);
  totals[7] = 1;
  // 16777217 is 2^24+1, which a float cannot hold exactly; the int64 total must reach
  // 1+16777217+16777217=33554435 with no loss.
  dispensing::AddDispensedInPeriod(app, kToday, kToday, totals);
  EXPECT_EQ(totals[7], 33554435);

  std::vector<std::int64_t> shortTotals(5, 0);
  // A totals vector of 5 receives only drug 1's quantity of 1; drug 7 lies past its end and has no
  // effect.
  dispensing::AddDispensedInPeriod(app, kToday, kToday, shortTotals);
  EXPECT_EQ(shortTotals, (std::vector<std::int64_t>{0, 1, 0, 0, 0}));
}

// ---- first dispensing and monthly use ----

using MonthlyUse = DispensingFixture;

TEST_F(MonthlyUse, FirstDispensingDateIsTheDayOfTheLowestNumberedDatedTicket) {
  PutTicket(2, 0, {{3, 1}});  // no date: passed over
  PutTicket(5, kToday - 100 + 0.7, {{1, 1}, {3, 1}});
  PutTicket(8, kToday - 200, {{3, 1}});
  // Ticket 2 has no date and is passed over; ticket 5 is the lowest-numbered dated ticket with
  // drug 3, so its day kToday-100 wins over ticket 8's earlier date, and the 0.7 time is cut off.
  // A drug never dispensed and drug 0 give 0.
  EXPECT_DOUBLE_EQ(dispensing::FirstDispensingDate(app, 3), kToday - 100);
  EXPECT_DOUBLE_EQ(dispensing::FirstDispensingDate(app, 4), 0);
  EXPECT_DOUBLE_EQ(dispensing::FirstDispensingDate(app, 0), 0);
}

TEST_F(MonthlyUse, AveragesTheLastLineOfTheDrugPerThirtyDaysUpToYesterday) {
  PutTicket(1, kToday - 100 + 0.2, {{5, 4}, {6, 1}, {5, 10}}).setPatientIndex(7);  // last line: 10
  PutTicket(2, kToday - 50, {{5, 25}}).setPatientIndex(7);
  PutTicket(3, kToday + 0.1, {{5, 1000}}).setPatientIndex(7);  // today: not counted
  PutTicket(4, kToday - 20, {{5, 1000}}).setPatientIndex(8);   // another recipient
  PutTicket(5, kToday - 20, {{6, 1000}}).setPatientIndex(7);   // another drug
  // 35 over 100 days is 10.5 per 30 days.
  EXPECT_FLOAT_EQ(dispensing::MonthlyAverageUse(app, 7, 5), 10);
}

TEST_F(MonthlyUse, LooksBackAYearAtMostAndIsZeroWithoutDispensing) {
  PutTicket(1, kToday - 500, {{5, 5000}}).setPatientIndex(7);
  PutTicket(2, kToday - 300, {{5, 100}}).setPatientIndex(7);
  // 100 over 365 days: 8.2 per 30 days.
  EXPECT_FLOAT_EQ(dispensing::MonthlyAverageUse(app, 7, 5), 8);
  // A drug the recipient never received, or an out-of-range drug number, gives 0.
  EXPECT_FLOAT_EQ(dispensing::MonthlyAverageUse(app, 7, 6), 0);
  EXPECT_FLOAT_EQ(dispensing::MonthlyAverageUse(app, 7, 9999), 0);
}

// ---- future dates ----

using FixFutureDates = DispensingFixture;

TEST_F(FixFutureDates, AFutureTicketTakesThePreviousRecordsDateAndIsWritten) {
  // Repaired dates are expected to equal now, so this has to match the time the fixture clock
  // reports.
  const double now = kToday + 0.5;
  PutTicket(1, kToday + 1, {{1, 1}});       // tomorrow, first record: the repair time
  PutTicket(2, kToday + 0.25, {{1, 1}});    // this morning
  PutTicket(3, kToday + 1.2, {{1, 1}});     // tomorrow: the date of 2
  PutTicket(4, kToday + 30, {{1, 1}});      // next month, after a future one: the repair time
  PutTicket(5, now, {{1, 1}});              // now is not later than now
  PutTicket(400000, kToday + 2, {{1, 1}});  // far beyond the count

  Store();
  // A future ticket takes the date of the record before it, unless that record is first, blank or
  // was itself future, as for tickets 1, 400000 and 4, which take the current time.
  ASSERT_TRUE(dispensing::FixFutureDates(app));
  // No date becomes 0.
  EXPECT_DOUBLE_EQ(app.tickets()[1].ticketDate(), now);
  EXPECT_DOUBLE_EQ(app.tickets()[3].ticketDate(), kToday + 0.25);
  EXPECT_DOUBLE_EQ(app.tickets()[4].ticketDate(), now);
  EXPECT_DOUBLE_EQ(app.tickets()[5].ticketDate(), now);
  EXPECT_DOUBLE_EQ(app.tickets()[400000].ticketDate(), now);  // record 399999 is blank

  // The file copy of a repaired ticket carries the new date and the user who ran the repair.
  EXPECT_DOUBLE_EQ(TicketInFile(3).ticketDate(), kToday + 0.25);
  EXPECT_EQ(TicketInFile(3).userNumber(), kUser);
  EXPECT_EQ(TicketInFile(2).userNumber(), 0);  // untouched records are not written
  EXPECT_EQ(TicketInFile(5).userNumber(), 0);

  clock.Set(kToday + 3);  // the clock decides what is future
  PutTicket(6, kToday + 2, {{1, 1}});
  Store();
  ASSERT_TRUE(dispensing::FixFutureDates(app));
  // With the clock at kToday+3, ticket 6 at kToday+2 lies in the past and keeps its date; no run
  // showed a message.
  EXPECT_DOUBLE_EQ(app.tickets()[6].ticketDate(), kToday + 2);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FixFutureDates, MoreThanFiftyFutureTicketsMeanTheClockIsBehind) {
  for (std::size_t n = 1; n <= 51; ++n) PutTicket(n, kToday + 2, {{1, 1}});
  Store();
  // More than 50 future tickets are taken to mean the clock is wrong: the ticket file stays byte
  // for byte the same and the warning appears once over two calls.
  const auto before = ReadFile(kTicketFile);
  ASSERT_TRUE(dispensing::FixFutureDates(app));
  ASSERT_TRUE(dispensing::FixFutureDates(app));
  EXPECT_EQ(ReadFile(kTicketFile), before) << "no ticket moves";
  EXPECT_DOUBLE_EQ(app.tickets()[51].ticketDate(), kToday + 2);
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{std::string(core::kClockBehindMessage)})
      << "told once";
  // Fifty are repaired.
  app.tickets()[51] = {};
  // Clearing ticket 51 and giving it an undated line leaves exactly 50 future tickets, few enough
  // for the repair to run, so ticket 50 gets the repair time.
  app.tickets()[51].setDrugIndex(1, 1);
  ASSERT_TRUE(dispensing::FixFutureDates(app));
  EXPECT_DOUBLE_EQ(app.tickets()[50].ticketDate(), kToday + 0.5);
}

// ---- network mode ----

class NetworkRefresh : public DispensingFixture {
 protected:
  // Writes network.txt with today's day number minus days and a CRLF; stamps 0, 3 and 14 days old
  // turn rereading on, while a 16-day-old stamp or no file leaves it off.
  void StampDaysAgo(int days) {
    WriteTextFile("network.txt", std::to_string(static_cast<int>(kToday) - days) + "\r\n");
  }
  // Builds a ticket dated 0.3 into today whose single line holds the given drug with quantity 1,
  // so the drug number shows which copy a record came from.
  storage::TicketRecord Written(std::int16_t drug) {
    storage::TicketRecord t;
    FillTicket(t, kToday + 0.3, {{drug, 1}});
    return t;
  }
};

TEST_F(NetworkRefresh, BeforeANewTicketRereadsFromTwentyBelowToAHundredAboveTheFirstFree) {
  StampDaysAgo(14);
  // Tickets 1 to 50 go into both memory and file so the two agree before the refresh.
  for (std::size_t n = 1; n <= 50; ++n) WriteTicketElsewhere(n, PutTicket(n, kToday, {{1, 1}}));
  // First free is 51: records 31..151 are read again.
  WriteTicketElsewhere(30, Written(30));
  WriteTicketElsewhere(31, Written(31));
  WriteTicketElsewhere(51, Written(51));
  WriteTicketElsewhere(151, Written(151));
  WriteTicketElsewhere(152, Written(152));

  // Records 30 and 152 sit just outside the window and keep their memory copies, while 31, 51 and
  // 151 are replaced; ticket 51 now has a line, so the first free ticket becomes 52.
  ASSERT_TRUE(dispensing::RefreshBeforeNewTicket(app));
  EXPECT_EQ(app.tickets()[30].drugIndex(1), 1);
  EXPECT_EQ(app.tickets()[31].drugIndex(1), 31);
  EXPECT_EQ(app.tickets()[51].drugIndex(1), 51);
  EXPECT_EQ(app.tickets()[151].drugIndex(1), 151);
  EXPECT_TRUE(app.tickets()[152].IsEmpty());
  EXPECT_EQ(dispensing::FirstFreeTicket(app), 52);
}

TEST_F(NetworkRefresh, BeforeANewTicketTheRangeStartsAtOne) {
  StampDaysAgo(0);
  PutTicket(1, kToday, {{1, 1}});
  WriteTicketElsewhere(2, Written(2));
  WriteTicketElsewhere(102, Written(102));
  WriteTicketElsewhere(103, Written(103));
  // First free is 2, so the window would start at -18; it starts at 1 instead and ends at
  // 2+100=102, leaving 103 out.
  ASSERT_TRUE(dispensing::RefreshBeforeNewTicket(app));
  // Ticket 1 was never written to the file: rereading it empties it here too.
  EXPECT_TRUE(app.tickets()[1].IsEmpty());
  EXPECT_EQ(app.tickets()[2].drugIndex(1), 2);
  EXPECT_EQ(app.tickets()[102].drugIndex(1), 102);
  EXPECT_TRUE(app.tickets()[103].IsEmpty());
}

TEST_F(NetworkRefresh, ATicketAboveOneIsRereadBeforeItIsShown) {
  StampDaysAgo(3);
  PutTicket(1, kToday, {{1, 1}});
  PutTicket(40, kToday, {{1, 1}});
  WriteTicketElsewhere(1, Written(11));
  WriteTicketElsewhere(40, Written(44));
  WriteTicketElsewhere(41, Written(45));
  // RefreshTicket rereads only the ticket asked for, so 41 stays empty.
  ASSERT_TRUE(dispensing::RefreshTicket(app, 40));
  ASSERT_TRUE(dispensing::RefreshTicket(app, 1));
  EXPECT_EQ(app.tickets()[40].drugIndex(1), 44);
  EXPECT_TRUE(app.tickets()[41].IsEmpty());
  EXPECT_EQ(app.tickets()[1].drugIndex(1), 1);  // ticket 1 is never reread
  // A number past the table is refused.
  EXPECT_TRUE(dispensing::RefreshTicket(app, 500001).refused());
}

TEST_F(NetworkRefresh, NothingIsRereadWhenTheStampIsOldOrMissing) {
  PutTicket(1, kToday, {{1, 1}});
  WriteTicketElsewhere(2, Written(2));
  WriteTicketElsewhere(40, Written(40));
  // The first pass runs with no network.txt and the second with a 16-day-old stamp; both calls
  // succeed, yet neither reads records 2 or 40 back.
  for (bool stamped : {false, true}) {
    if (stamped) StampDaysAgo(16);
    ASSERT_TRUE(dispensing::RefreshBeforeNewTicket(app));
    ASSERT_TRUE(dispensing::RefreshTicket(app, 40));
    EXPECT_TRUE(app.tickets()[2].IsEmpty());
    EXPECT_TRUE(app.tickets()[40].IsEmpty());
  }
}

}  // namespace
