// The panorama of one drug: its dispensing and receipt listings, the
// highlight of unusual quantities, the lines of a selected document, and
// the screen's actions.

#include "reports/form_panorama.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/form_day.h"
#include "reports/recipient_name.h"
#include "tests/reports/movement_fixture.h"
#include "util/dates.h"

namespace {

using movement_test::Day;
using reports::FormPanorama;
using reports::PanoramaListing;

// Copies every row after the caption row 0.
std::vector<std::vector<std::string>> Body(const util::Grid& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < grid.Rows(); ++r) rows.push_back(grid.Row(r));
  return rows;
}

class PanoramaTest : public movement_test::MovementRun {
 protected:
  PanoramaTest() { SetUpPharmacy(); }

  // Scripts the next FFFDay dialog to fill day, month and year into Text1 to Text3 and press Ok.
  // The values are captured by copy, so they remain valid after this method returns.
  void ChooseDay(int year, int month, int day) {
    interaction.screens["FFFDay"] = [=](util::ModalScreen& s) {
      // The cast relies on the screen shown under "FFFDay" being an FFFDay.
      auto& dialog = static_cast<core::FFFDay&>(s);
      dialog.Text1 = std::to_string(day);
      dialog.Text2 = std::to_string(month);
      dialog.Text3 = std::to_string(year);
      dialog.Ok();
    };
  }
};

TEST_F(PanoramaTest, DispensingListingRunsFromTheNewestTicketAndLineAndMarksUnusualQuantities) {
  // A ticket whose date cannot be read lies in no range.
  Ticket(8, std::numeric_limits<double>::quiet_NaN(), {{1, 50}});
  util::Grid grid;
  // The start carries 15:00 on 10 April 2024, yet ticket 2 at 00:00 that day is listed, and ticket
  // 6 at 23:00 on the end day is listed too; both bounds are compared by day, not by time.
  reports::FillPanorama(app, 1, Day(2024, 4, 10, 15, 0), Day(2025, 4, 10), PanoramaListing::Dispensed,
                        grid);

  // Four columns: ticket, date, quantity, and the recipient column, whose caption is empty.
  EXPECT_EQ(grid.Row(0), (std::vector<std::string>{"تذكرة", "تاريخ", "منصرف", ""}));
  // Tickets 1 and 7 lie outside the days; ticket 3 holds the drug twice.
  EXPECT_EQ(Body(grid), (std::vector<std::vector<std::string>>{
                            {"6", "2025-04-10", "45", "سعاد علي"},
                            {"5", "2025-03-01", "12", "احمد محمد"},
                            {"4", "2025-02-28", "10", ""},
                            {"3", "2024-12-31", "4", "سعاد علي"},
                            {"3", "2024-12-31", "31", "سعاد علي"},
                            {"2", "2024-04-10", "30", "احمد محمد"},
                        }));
  // Three times the usual 10: 31 and 45 stand out, 30 does not.
  const std::vector<bool> marked = {true, false, false, false, true, false};
  // Every cell of a marked row must carry the colour, not only the quantity; unmarked rows carry
  // none.
  for (int r = 1; r < grid.Rows(); ++r) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      EXPECT_EQ(grid.CellForeColour(r, c),
                marked[static_cast<std::size_t>(r - 1)]
                    ? std::optional<util::Colour>(util::Rgb(250, 100, 100))
                    : std::nullopt);
    }
  }
  // Fixed widths of the first and the recipient columns; the recipient column is centred.
  EXPECT_EQ(grid.ColWidth(0), 2265);
  EXPECT_EQ(grid.ColWidth(3), 3930);
  EXPECT_EQ(grid.ColAlignment(3), util::Grid::kAlignCentre);
}

// Receipt 4's supplier number 7 names no supplier and shows empty; receipt 1 falls the day before
// the range; receipt 2's two lines of drug 1 come last line first (40 above 100).
TEST_F(PanoramaTest, ReceiptListingNamesTheSuppliersAndMarksNothing) {
  util::Grid grid;
  reports::FillPanorama(app, 1, Day(2024, 4, 10), Day(2025, 4, 10), PanoramaListing::Received, grid);

  EXPECT_EQ(grid.Text(0, 2), "وارد");
  EXPECT_EQ(Body(grid), (std::vector<std::vector<std::string>>{
                            {"4", "2025-04-10", "5", ""},
                            {"3", "2025-01-31", "900", "مخزن الادوية"},
                            {"2", "2024-04-10", "40", "الشركة المصرية"},
                            {"2", "2024-04-10", "100", "الشركة المصرية"},
                        }));
  // Not even 900 against a usual 10 is coloured in the receipt listing.
  for (int r = 1; r < grid.Rows(); ++r) EXPECT_EQ(grid.CellForeColour(r, 2), std::nullopt);
}

TEST_F(PanoramaTest, TheLimitIsThreeTimesTheUsualQuantityForAnyUsualQuantity) {
  struct Case {
    std::int16_t normalOut;
    std::int32_t quantity;
    bool marked;
  };
  // The boundaries: a quantity equal to three times the usual is not marked, and one above it is.
  // A usual 0 marks any positive quantity. 10923 × 3 = 32769 and 32767 × 3 = 98301 exceed the
  // int16_t range, so the limit must be computed in wider arithmetic for these cases to pass.
  for (const Case& c : {Case{10, 30, false}, Case{10, 31, true}, Case{0, 1, true},
                        Case{0, 0, false}, Case{10922, 32766, false}, Case{10923, 32769, false},
                        Case{20000, 60000, false}, Case{20000, 60001, true},
                        Case{32767, 98301, false}, Case{32767, 98302, true}}) {
    SCOPED_TRACE(testing::Message() << c.normalOut << " x3 against " << c.quantity);
    // Drug 9 and ticket 9 are rewritten for each case, and from and to are the same day, so the
    // grid holds exactly one line.
    app.drugs()[9].setDrugName("دواء");
    app.drugs()[9].setNormalOut(c.normalOut);
    Ticket(9, Day(2025, 4, 1), {{9, c.quantity}});
    util::Grid grid;
    reports::FillPanorama(app, 9, Day(2025, 4, 1), Day(2025, 4, 1), PanoramaListing::Dispensed, grid);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.CellForeColour(1, 0).has_value(), c.marked);
  }
}

// The listing as the rows come when every line found is put in at row 1
// while the records are walked upward.
util::Grid InsertedAtTheTop(const core::App& app, std::int32_t drug, util::OleDate from,
                            util::OleDate to) {
  // Reference grid: caption row only, four columns, the same name as the screen grid.
  util::Grid grid("Xxx", 1, 4);
  // Walks tickets upward and puts each match in at row 1, so earlier finds are pushed down: the
  // newest ticket ends on top, and within a ticket the last line comes first (ticket 3's 4 above
  // its 31).
  for (std::size_t n = 1; n <= app.tickets().capacity(); ++n) {
    const auto& t = app.tickets()[n];
    // DateOnly drops the time, so a ticket late on the end day still lies within the range.
    const util::OleDate day = util::DateOnly(t.ticketDate());
    if (day < from || day > to) continue;
    for (int k = 1; k <= 30; ++k) {
      if (t.drugIndex(k) != drug) continue;
      grid.AddRow();
      // The recipient cell goes through RecipientNumber on the stored double, as the listing does.
      grid.SetRow(1, {std::to_string(n), util::DateToYmdText(day), std::to_string(t.quantity(k)),
                      reports::RecipientName(app, reports::RecipientNumber(t.patientIndex()))});
    }
  }
  return grid;
}

TEST_F(PanoramaTest, RowsComeInTheOrderOfInsertingEachLineAtTheTop) {
  // Many tickets with the drug on several lines, some outside the days.
  for (int n = 10; n < 400; ++n) {
    // Drug 1 appears on three lines with quantities n, n + 1 and n % 7, the last of which is
    // sometimes 0; insulin sits between them.
    Ticket(n, Day(2025, 1, 1 + n % 40), {{1, n}, {2, 1}, {1, n + 1}, {1, n % 7}});
    // Recipients alternate between 1 and 2.
    TicketFor(n, 1 + n % 2);
  }
  // A wide range that holds every ticket, and a narrow one that leaves many out.
  for (const auto& [from, to] : {std::pair{Day(2024, 1, 1), Day(2026, 1, 1)},
                                 std::pair{Day(2025, 1, 15), Day(2025, 1, 20)}}) {
    util::Grid grid;
    reports::FillPanorama(app, 1, from, to, PanoramaListing::Dispensed, grid);
    EXPECT_EQ(Body(grid), Body(InsertedAtTheTop(app, 1, from, to)));
  }
}

// The screen takes its drug from currentDrugNo and its range from one year before today up to
// today. The mode stays None until a listing is made.
TEST_F(PanoramaTest, OpensOnTheCurrentDrugAndTheYearBeforeToday) {
  app.currentDrugNo = 1;
  FormPanorama screen(app);
  EXPECT_EQ(screen.drug(), 1);
  EXPECT_EQ(screen.LLLDRUG(), "اموكسيسيللين 500 مجم");
  EXPECT_EQ(screen.LLLdate1(), "2024-04-10");
  EXPECT_EQ(screen.LLLDate2(), "2025-04-10");
  EXPECT_EQ(screen.mode(), FormPanorama::Mode::None);

  // The dispensing listing is newest first: row 1 is ticket 6 and row 6 is ticket 2, as in
  // FillPanorama's result.
  screen.ListDispensed();
  EXPECT_EQ(screen.Xxx.Text(1, 0), "6");
  EXPECT_EQ(screen.Xxx.Text(6, 0), "2");
  // Filler rows below the listing, up to the grid's height.
  EXPECT_GT(screen.Xxx.Rows(), 7);
  EXPECT_EQ(screen.Xxx.Text(7, 0), "");
  // The busy cursor must be off again once the listing is done.
  EXPECT_FALSE(platform.busyCursor);
}

// With drug 0, both listings only show the message; the grid keeps just its caption row and the
// mode stays None.
TEST_F(PanoramaTest, WithoutADrugItAsksForOne) {
  app.currentDrugNo = 0;
  FormPanorama screen(app);
  screen.ListDispensed();
  screen.ListReceived();
  EXPECT_EQ(interaction.MessageTexts(),
            (std::vector<std::string>{"اختر دواء اولا", "اختر دواء اولا"}));
  EXPECT_EQ(screen.Xxx.Rows(), 1);
  EXPECT_EQ(screen.mode(), FormPanorama::Mode::None);

  // The drug dialog is scripted to set currentDrugNo to 3; ChooseDrug then takes the drug and its
  // name from there.
  interaction.screens["FFFDS"] = [this](util::ModalScreen&) { app.currentDrugNo = 3; };
  screen.ChooseDrug();
  EXPECT_EQ(screen.drug(), 3);
  EXPECT_EQ(screen.LLLDRUG(), "فوليك اسيد");
  // Receipt 3 is the only document holding folic acid, with 60.
  screen.ListReceived();
  EXPECT_EQ(screen.Xxx.Text(1, 0), "3");
  EXPECT_EQ(screen.Xxx.Text(1, 2), "60");
}

TEST_F(PanoramaTest, SelectingARowShowsAllLinesOfThatTicketOrReceipt) {
  app.currentDrugNo = 1;
  FormPanorama screen(app);
  // Before any listing nothing happens.
  screen.SelectCell(1, 0);
  EXPECT_EQ(screen.xxx2.Text(1, 0), "");

  screen.ListDispensed();
  EXPECT_EQ(screen.mode(), FormPanorama::Mode::Tickets);
  // Row 4 of the listing (6, 5, 4, 3 …) is ticket 3's first row.
  screen.SelectCell(4, 1);  // ticket 3: insulin, then amoxicillin twice
  // Caption plus 30 rows, one for each line slot of the ticket; slots after the used ones stay
  // empty.
  EXPECT_EQ(screen.xxx2.Rows(), 31);
  EXPECT_EQ(screen.xxx2.Row(0), (std::vector<std::string>{"صنف", "كمية"}));
  EXPECT_EQ(screen.xxx2.Row(1), (std::vector<std::string>{"انسولين", "2"}));
  EXPECT_EQ(screen.xxx2.Row(2), (std::vector<std::string>{"اموكسيسيللين 500 مجم", "31"}));
  EXPECT_EQ(screen.xxx2.Row(3), (std::vector<std::string>{"اموكسيسيللين 500 مجم", "4"}));
  EXPECT_EQ(screen.xxx2.Row(4), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(screen.xxx2.ColWidth(0), 6585);

  screen.ListReceived();
  EXPECT_EQ(screen.mode(), FormPanorama::Mode::Receipts);
  // The receipt listing rows are 4, 3, 2, 2, so row 3 is receipt 2; its lines show in stored
  // order, duplicates included.
  screen.SelectCell(3, 0);  // receipt 2
  EXPECT_EQ(screen.xxx2.Row(1), (std::vector<std::string>{"اموكسيسيللين 500 مجم", "100"}));
  EXPECT_EQ(screen.xxx2.Row(2), (std::vector<std::string>{"انسولين", "20"}));
  EXPECT_EQ(screen.xxx2.Row(3), (std::vector<std::string>{"اموكسيسيللين 500 مجم", "40"}));

  // A filler row names no receipt: the lower grid is only emptied.
  screen.SelectCell(screen.Xxx.Rows() - 1, 0);
  EXPECT_EQ(screen.xxx2.Rows(), 31);
  EXPECT_EQ(screen.xxx2.Text(1, 0), "");
}

TEST_F(PanoramaTest, TheDayDialogMovesTheRangeAndLeavesTheGrids) {
  app.currentDrugNo = 1;
  FormPanorama screen(app);
  screen.ListDispensed();
  ChooseDay(2025, 3, 1);
  // ChooseFrom and ChooseTo only change the day labels; the grid keeps the earlier listing until a
  // new listing is asked for.
  screen.ChooseFrom();
  ChooseDay(2025, 3, 31);
  screen.ChooseTo();
  EXPECT_EQ(screen.LLLdate1(), "2025-03-01");
  EXPECT_EQ(screen.LLLDate2(), "2025-03-31");
  EXPECT_EQ(screen.Xxx.Text(6, 0), "2");  // the earlier listing stays

  // A cancelled dialog leaves the day.
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    static_cast<core::FFFDay&>(s).Cancel();
  };
  screen.ChooseFrom();
  EXPECT_EQ(screen.LLLdate1(), "2025-03-01");

  // Within 1 to 31 March only ticket 5 on 1 March remains; ticket 4 on 28 February falls out.
  screen.ListDispensed();
  EXPECT_EQ(screen.Xxx.Row(1), (std::vector<std::string>{"5", "2025-03-01", "12", "احمد محمد"}));
  EXPECT_EQ(screen.Xxx.Text(2, 0), "");
}

}  // namespace
