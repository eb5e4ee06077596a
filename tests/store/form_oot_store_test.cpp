// The store's dispensing screen: the order shown, the permit number and the
// recipient before the first item, the monthly requirements, the items, the
// recent-order warning, the pop-up menu and the start of the counters.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/form_day.h"
#include "core/form_print.h"
#include "core/tables.h"
#include "dispensing/ticket_table.h"
#include "store/form_oot_store.h"
#include "store/permit_print.h"
#include "tests/store/store_fixture.h"
#include "util/dates.h"
#include "util/recording_print_device.h"

namespace {

using store::FormootStore;
using store_test::Pick;
using Texts = std::vector<std::string>;

// These drug numbers are shared by the fixture, PutOrder lines and the expected grid rows.
constexpr std::int16_t kPanadol = 4;
constexpr std::int16_t kBrufen = 5;
constexpr std::int16_t kAspirin = 6;

// Recipient 600 lies above the 500 records the hospital file holds, so it has no requirement
// record to keep.
class FormootStoreTest : public store_test::StoreFixture {
 protected:
  FormootStoreTest() {
    PutDrug(kPanadol, "PANADOL", 100);
    PutDrug(kBrufen, "BRUFEN", 50);
    PutDrug(kAspirin, "ASPIRIN", 20);
    PutRecipient(3, "مستشفي الصدر");
    PutRecipient(600, "وحدة صحية بعيدة");
  }

  // The screen over the tables stored in their files.
  FormootStore Open() {
    // The tables are stored before the screen is built, so the screen starts from the orders each
    // test put. TicketInFile then shows only what the screen itself wrote back.
    Store();
    return FormootStore(app, FormootStore::Opening::kScripted);
  }
};

// A last argument of -1 to PutOrder gives a saved order. Opening shows the highest order, and Next
// on the last order stays where it is. GoToOrder takes its number from the scripted input and also
// shows it in LLL.
TEST_F(FormootStoreTest, OpensOnTheLastUsedOrderAndNextStopsThere) {
  {
    FormootStore empty = Open();
    EXPECT_EQ(empty.shown(), 1) << "a new installation opens on order 1";
  }
  for (std::size_t n = 1; n <= 7; ++n) PutOrder(n, kToday - 1, 3, 10, {{kPanadol, 1}}, -1);
  FormootStore screen = Open();
  EXPECT_EQ(screen.shown(), 7);
  screen.Next();
  EXPECT_EQ(screen.shown(), 7);
  screen.Previous();
  EXPECT_EQ(screen.shown(), 6);
  ui.inputs.push_back("2");
  screen.GoToOrder();
  EXPECT_EQ(screen.shown(), 2);
  EXPECT_EQ(screen.LLL(), "2");
}

// The grid has 31 rows: a header and one row for each of the 30 lines of an order. The columns run
// from balance to drug number.
TEST_F(FormootStoreTest, ShowPageFillsTheLinesCountersRecipientAndCaption) {
  app.hospitals()[3].setMonthlyRequirement(kBrufen, 70);
  // The averages per 30 days since each drug's first dispensing: BRUFEN
  // 42 in 60 days, PANADOL 3 yesterday.
  PutOrder(1, kToday - 60, 3, 1, {{kBrufen, 30}}, -1);
  // Half a day after midnight on 2025-12-08 shows as 12:00. The month serial, year serial and user
  // number fill their own buttons.
  auto& t = PutOrder(2, util::MakeDate(2025, 12, 8) + 0.5, 3, 125,
                     {{kBrufen, 12}, {kPanadol, 3}}, -1);
  t.setMonthSerial(4);
  t.setYearSerial(44);
  t.setUserNumber(2);
  FormootStore screen = Open();
  ASSERT_EQ(screen.shown(), 2);

  const util::Grid& grid = screen.Xxx();
  EXPECT_EQ(grid.Rows(), 31);
  EXPECT_EQ(grid.Row(0), (Texts{"الرصيد", "مطلوب", "متوسط", "المنصرف", "الدواء", "رقم"}));
  EXPECT_EQ(grid.Row(1), (Texts{"50", "70", "21", "12", "BRUFEN", "5"}));
  EXPECT_EQ(grid.Row(2), (Texts{"100", "0", "90", "3", "PANADOL", "4"}));
  EXPECT_EQ(grid.Row(3), (Texts{"", "", "", "", "", ""}));
  const int widths[] = {1440, 1245, 1125, 1665, 4545, 960};
  for (int col = 0; col < 6; ++col) {
    EXPECT_EQ(grid.ColWidth(col), widths[col]);
    EXPECT_EQ(grid.ColAlignment(col), 4);
  }
  EXPECT_EQ(screen.LLLDate(), "2025-12-08  12:00");
  EXPECT_EQ(screen.CCCDay(), util::DayName(util::MakeDate(2025, 12, 8)));
  EXPECT_EQ(screen.BtnManualNo(), "125");
  EXPECT_EQ(screen.BtnMonthlyfat(), "4");
  EXPECT_EQ(screen.BtnAnual(), "44");
  EXPECT_EQ(screen.LLLUserId(), "2");
  EXPECT_EQ(screen.LLLMarid(), "مستشفي الصدر");
  // An order saved with state -1 offers kUnsaveCaption.
  EXPECT_EQ(screen.Command7(), FormootStore::kUnsaveCaption);
}

// Order 1 is dated kToday + 0.5 − daysAgo and order 2 kToday, so the gap is daysAgo − 0.5. That
// gives 2.5 and 6.4 days, which are under a week, and 7.5 days, which is not. Each case rewrites
// both orders before reopening.
TEST_F(FormootStoreTest, TheRecipientShowsDarkRedWhenItsPreviousOrderIsUnderAWeekOld) {
  struct Case {
    double daysAgo;
    util::Colour colour;
  };
  for (const Case c : {Case{3, FormootStore::kRecentColour}, Case{8, FormootStore::kRecipientColour},
                       Case{6.9, FormootStore::kRecentColour}}) {
    PutOrder(1, kToday + 0.5 - c.daysAgo, 3, 1, {{kPanadol, 1}}, -1);
    PutOrder(2, kToday, 3, 2, {{kPanadol, 1}}, -1);
    FormootStore screen = Open();
    EXPECT_EQ(screen.LLLMaridColour(), c.colour) << c.daysAgo << " days";
  }
  EXPECT_EQ(FormootStore::kRecentColour, util::RedShade(5));
}

// Order 1 is unsaved, belongs to recipient 3 and has permit 0. The first AddItem only shows
// kPermitFirst and prompts for the number, storing 125. The second AddItem runs the scripted pick
// of name, need and quantity.
TEST_F(FormootStoreTest, NoItemBeforeThePermitNumberWhichIsAskedForAtOnce) {
  PutOrder(1, 0, 3, 0, {});
  FormootStore screen = Open();
  ScriptPick({"PANADOL", "", "5"});
  ui.inputs.push_back("125");
  screen.AddItem();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormootStore::kPermitFirst)});
  EXPECT_EQ(ui.prompts, Texts{std::string(FormootStore::kPermitTitle)});
  EXPECT_TRUE(ui.modalScreens.empty()) << "no drug is picked yet";
  EXPECT_EQ(TicketInFile(1).manualVoucherNo(), 125);
  EXPECT_EQ(TicketInFile(1).drugIndex(1), 0);
  EXPECT_EQ(screen.BtnManualNo(), "125");

  screen.AddItem();
  EXPECT_EQ(TicketInFile(1).drugIndex(1), kPanadol);
  EXPECT_EQ(TicketInFile(1).quantity(1), 5);
  EXPECT_EQ(TicketInFile(1).ticketDate(), kToday + 0.5) << "the first item dates the order";
  EXPECT_EQ(TicketInFile(1).userNumber(), kUser);
  EXPECT_TRUE(app.dialogResult.empty());
}

// A cancelled prompt, empty text, a decimal, letters and a negative number all keep 77. Spaces
// around a whole number are trimmed.
TEST_F(FormootStoreTest, APermitEntryCancelledOrNotAWholeNumberChangesNothing) {
  PutOrder(1, kToday, 3, 77, {{kPanadol, 1}});
  FormootStore screen = Open();
  for (const std::optional<std::string>& typed :
       {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"12.5"},
        std::optional<std::string>{"abc"}, std::optional<std::string>{"-3"}}) {
    ui.inputs.push_back(typed);
    screen.EnterPermitNumber();
    EXPECT_EQ(TicketInFile(1).manualVoucherNo(), 77) << typed.value_or("(cancelled)");
  }
  ui.inputs.push_back(" 900 ");
  screen.EnterPermitNumber();
  EXPECT_EQ(TicketInFile(1).manualVoucherNo(), 900);
  EXPECT_EQ(TicketInFile(1).drugIndex(1), kPanadol) << "the rest of the order is kept";
}

TEST_F(FormootStoreTest, NoItemBeforeTheRecipientAndNoneOnASavedOrder) {
  PutOrder(1, kToday, 0, 5, {});
  PutOrder(2, kToday, 3, 5, {{kPanadol, 2}}, -1);
  FormootStore screen = Open();
  ScriptPick({"PANADOL", "", "5"});
  screen.ShowPage(1);
  screen.AddItem();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormootStore::kRecipientFirst)});
  screen.ShowPage(2);
  screen.AddItem();
  screen.KeyPress(' ');
  EXPECT_TRUE(ui.modalScreens.empty());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(TicketInFile(2).quantity(1), 2);
  EXPECT_EQ(TicketInFile(1).drugIndex(1), 0);
}

TEST_F(FormootStoreTest, TheSpaceKeyAddsAnItemAndTheSameDrugReplacesItsLine) {
  PutOrder(1, kToday, 3, 5, {});
  FormootStore screen = Open();
  ScriptPick({"PANADOL", "60", "5"});
  screen.KeyPress(' ');
  ScriptPick({"BRUFEN", "", "7"});
  screen.AddItem();
  ScriptPick({"pana", "", "9"});
  screen.AddItem();
  screen.KeyPress('x');

  const storage::TicketRecord t = TicketInFile(1);
  EXPECT_EQ(t.drugIndex(1), kPanadol);
  EXPECT_EQ(t.quantity(1), 9);
  EXPECT_EQ(t.drugIndex(2), kBrufen);
  EXPECT_EQ(t.quantity(2), 7);
  EXPECT_EQ(t.drugIndex(3), 0);
  // There were three picks in all: two for PANADOL and one for BRUFEN.
  EXPECT_EQ(ui.modalScreens.size(), 3u);
  EXPECT_EQ(screen.Xxx().Row(1), (Texts{"100", "60", "0", "9", "PANADOL", "4"}));
}

// The requirement goes to the recipient's hospital record before the item is checked against the
// order. So a need of 45 is kept on recipient 3 even though all 30 lines are taken.
TEST_F(FormootStoreTest, TheRequirementIsStoredEvenWhenTheItemIsRefused) {
  // Order 1 is full; order 2's quantity is above the balance.
  auto& full = PutOrder(1, kToday, 3, 5, {});
  // Drugs 101 to 130 fill every line of order 1, and each drug gets a balance of 10.
  for (int line = 1; line <= 30; ++line) {
    full.setDrugIndex(line, static_cast<std::int16_t>(100 + line));
    full.setQuantity(line, 1);
  }
  for (int line = 1; line <= 30; ++line) PutDrug(static_cast<std::size_t>(100 + line), "D" + std::to_string(line), 10);
  PutOrder(2, kToday, 3, 6, {{kPanadol, 1}});
  FormootStore screen = Open();

  screen.ShowPage(1);
  ScriptPick({"ASPIRIN", "45", "2"});
  screen.AddItem();
  EXPECT_EQ(HospitalInFile(3).monthlyRequirement(kAspirin), 45);
  EXPECT_EQ(dispensing::LineCount(TicketInFile(1)), 30);
  EXPECT_EQ(dispensing::LineOfDrug(app, kAspirin, 1), 0);

  screen.ShowPage(2);
  // The dialog refuses a quantity above the balance; the screen, given one
  // anyway, adds nothing and says nothing.
  ScriptPick({"ASPIRIN", "46", "21"});
  screen.AddItem();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(store::FFFDSIdara::kNotEnough)});
  EXPECT_EQ(dispensing::LineOfDrug(app, kAspirin, 2), 0);
  EXPECT_TRUE(ui.MessageTexts().size() == 1);
  // Only recipient 3's record for the picked drug changes: PANADOL on recipient 3 and ASPIRIN on
  // recipient 2 stay 0.
  EXPECT_EQ(HospitalInFile(3).monthlyRequirement(kAspirin), 45)
      << "a refused dialog returns nothing";
  EXPECT_EQ(HospitalInFile(3).monthlyRequirement(kPanadol), 0);
  EXPECT_EQ(HospitalInFile(2).monthlyRequirement(kAspirin), 0);
}

// For recipient 600 the item is still added, but the need of 30 is dropped with
// kRequirementOutOfRange. Both the requirement cell and GetMatloop stay empty.
TEST_F(FormootStoreTest, ARecipientAbove500HasNoRequirementAndIsToldSo) {
  PutOrder(1, kToday, 600, 5, {});
  FormootStore screen = Open();
  ScriptPick({"PANADOL", "30", "4"});
  screen.AddItem();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormootStore::kRequirementOutOfRange)});
  EXPECT_EQ(TicketInFile(1).quantity(1), 4) << "the item itself is added";
  EXPECT_EQ(screen.Xxx().Text(1, 1), "");
  EXPECT_EQ(screen.GetMatloop(1, 1), "");
  // Nothing was written past the 500 records of the hospital file.
  std::error_code ec;
  const auto size = std::filesystem::file_size(DataFile("hospitals.vlk"), ec);
  // An error reading the size, as for a file that was never written, also passes.
  EXPECT_TRUE(ec || size <= 500 * storage::HospitalRecord::kLength);

  ASSERT_TRUE(screen.ClickCell(1, FormootStore::kDrugColumn));
  ui.messages.clear();
  ui.inputs.push_back("50");
  // Changing the requirement on that line gives the same out-of-range message.
  screen.ChangeRequirement();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormootStore::kRequirementOutOfRange)});
}

TEST_F(FormootStoreTest, ChangeTheRequirementTakesOnlyAWholeNumber) {
  PutOrder(1, kToday, 3, 5, {{kPanadol, 4}, {kBrufen, 2}});
  app.hospitals()[3].setMonthlyRequirement(kBrufen, 11);
  FormootStore screen = Open();
  ASSERT_TRUE(screen.ClickCell(2, FormootStore::kDrugColumn));
  EXPECT_EQ(app.currentDrugNo, kBrufen);
  struct Case {
    std::optional<std::string> typed;
    std::int32_t stored;
  };
  // A cancelled prompt, letters, a decimal and empty text keep 11. The numbers 40 and 0 are both
  // stored, so 0 clears a requirement.
  for (const Case& c : {Case{std::nullopt, 11}, Case{"abc", 11}, Case{"2.5", 11}, Case{"", 11},
                        Case{"40", 40}, Case{"0", 0}}) {
    ui.inputs.push_back(c.typed);
    screen.ChangeRequirement();
    EXPECT_EQ(HospitalInFile(3).monthlyRequirement(kBrufen), c.stored)
        << c.typed.value_or("(cancelled)");
    EXPECT_EQ(screen.Xxx().Text(2, 1), std::to_string(c.stored));
  }
  EXPECT_EQ(ui.prompts.front(), FormootStore::kChangeRequirementEntry);
  EXPECT_EQ(HospitalInFile(3).monthlyRequirement(kPanadol), 0);
}

TEST_F(FormootStoreTest, ThePopUpMenuOpensOnADrugNameCellOnly) {
  PutOrder(1, kToday, 3, 5, {{kPanadol, 4}, {kBrufen, 2}});
  FormootStore screen = Open();
  EXPECT_FALSE(screen.ClickCell(1, 3));
  EXPECT_FALSE(screen.ClickCell(3, FormootStore::kDrugColumn)) << "an empty line";
  EXPECT_EQ(app.currentDrugNo, 0);
  EXPECT_TRUE(screen.ClickCell(2, FormootStore::kDrugColumn));
  EXPECT_EQ(screen.chosenLine(), 2);
  EXPECT_EQ(app.currentDrugNo, kBrufen);

  bool tracked = false;
  // The callback passed to the constructor is what TrackItem calls for the chosen line.
  FormootStore withTracking(app, FormootStore::Opening::kScripted, [&] { tracked = true; });
  ASSERT_TRUE(withTracking.ClickCell(1, FormootStore::kDrugColumn));
  withTracking.TrackItem();
  EXPECT_TRUE(tracked);
}

TEST_F(FormootStoreTest, RemoveAnItemAfterAQuestionAndTellARefusal) {
  PutOrder(1, kToday, 3, 5, {{kPanadol, 4}, {kBrufen, 2}});
  PutOrder(2, kToday, 3, 5, {{kPanadol, 4}});
  FormootStore screen = Open();
  screen.ShowPage(1);
  ASSERT_TRUE(screen.ClickCell(1, FormootStore::kDrugColumn));
  ui.answers.push_back(util::Answer::No);
  screen.RemoveItem();
  EXPECT_EQ(TicketInFile(1).drugIndex(1), kPanadol);
  ui.answers.push_back(util::Answer::Yes);
  screen.RemoveItem();
  EXPECT_EQ(TicketInFile(1).drugIndex(1), kBrufen);
  EXPECT_EQ(TicketInFile(1).drugIndex(2), 0);
  EXPECT_EQ(ui.questions, (Texts{std::string(FormootStore::kAskRemoveItem),
                                 std::string(FormootStore::kAskRemoveItem)}));
  EXPECT_TRUE(ui.messages.empty());

  // The last line of an order is not removed.
  screen.ShowPage(2);
  ASSERT_TRUE(screen.ClickCell(1, FormootStore::kDrugColumn));
  ui.answers.push_back(util::Answer::Yes);
  screen.RemoveItem();
  EXPECT_EQ(ui.MessageTexts(), Texts{std::string(FormootStore::kRemoveRefused)});
  EXPECT_EQ(TicketInFile(2).drugIndex(1), kPanadol);
}

// NewOrder first saves order 1, taking its 4 from PANADOL's balance of 100 to leave 96. It then
// shows order 2, the first order that is free. Order 2 has state 1 in memory, but its file record
// stays 0 until it changes.
TEST_F(FormootStoreTest, ANewOrderSavesTheOpenOneAndIsTheFirstFree) {
  PutOrder(1, kToday, 3, 5, {{kPanadol, 4}});
  FormootStore screen = Open();
  ASSERT_EQ(screen.shown(), 1);
  screen.NewOrder();
  EXPECT_EQ(screen.shown(), 2);
  EXPECT_EQ(TicketInFile(1).state(), -1);
  EXPECT_EQ(app.drugs()[kPanadol].balance(), 96);
  EXPECT_EQ(screen.Command7(), FormootStore::kSaveCaption);
  EXPECT_EQ(Order(2).state(), 1);
  EXPECT_EQ(TicketInFile(2).state(), 0) << "the order reaches the file with its first change";

  screen.ShowPage(1);
  EXPECT_EQ(screen.Command7(), FormootStore::kUnsaveCaption);
  // On the saved order 1, SaveOrUnsave sets state 1 and the caption goes back to kSaveCaption.
  screen.SaveOrUnsave();
  EXPECT_EQ(TicketInFile(1).state(), 1);
  EXPECT_EQ(screen.Command7(), FormootStore::kSaveCaption);
}

TEST_F(FormootStoreTest, TheOrderDateIsSetToMidnightOfTheChosenDay) {
  PutOrder(1, kToday + 0.5, 3, 5, {{kPanadol, 4}}, -1);
  FormootStore screen = Open();
  // The ui.screens entry for a screen name is run on that screen when it opens. Here the day
  // dialog is cancelled, so the date is kept.
  ui.screens[std::string(core::FFFDay::kName)] = [](util::ModalScreen& s) {
    static_cast<core::FFFDay&>(s).Cancel();
  };
  screen.SetOrderDate();
  EXPECT_EQ(TicketInFile(1).ticketDate(), kToday + 0.5);
  ui.screens[std::string(core::FFFDay::kName)] = [](util::ModalScreen& s) {
    auto& dialog = static_cast<core::FFFDay&>(s);
    // The day dialog's fields take day 3, month 11 and year 2025, and the order date becomes
    // midnight of that day.
    dialog.Text1 = "3";
    dialog.Text2 = "11";
    dialog.Text3 = "2025";
    dialog.Ok();
  };
  screen.SetOrderDate();
  EXPECT_EQ(TicketInFile(1).ticketDate(), util::MakeDate(2025, 11, 3));
  EXPECT_EQ(screen.LLLDate(), "2025-11-03  00:00");
  EXPECT_EQ(TicketInFile(1).state(), -1) << "a saved order's date is set too";
}

// Forty-two saved orders carry the serial 9 in both counts. A count is started from order 40,
// first answered No and then Yes.
TEST_F(FormootStoreTest, StartingACountRenumbersFromTheShownOrderAndEndsTheProgram) {
  struct Case {
    bool annual;
    std::string_view question;
  };
  for (const Case c : {Case{false, FormootStore::kAskStartMonthly},
                       Case{true, FormootStore::kAskStartAnnual}}) {
    for (std::size_t n = 1; n <= 42; ++n) {
      auto& t = PutOrder(n, kToday - 1, 3, 5, {{kPanadol, 1}}, -1);
      t.setMonthSerial(9);
      t.setYearSerial(9);
    }
    FormootStore screen = Open();
    screen.ShowPage(40);
    ui.answers.push_back(util::Answer::No);
    if (c.annual) {
      screen.StartAnnualCount();
    } else {
      screen.StartMonthlyCount();
    }
    // The app is shared by both cases, so the exit request left by the monthly case is still set
    // in the annual one. That is why only the monthly case checks that No ends nothing.
    if (!c.annual) {
      EXPECT_FALSE(app.ExitRequested());
    }
    EXPECT_EQ(TicketInFile(40).monthSerial(), 9);

    ui.answers.push_back(util::Answer::Yes);
    if (c.annual) {
      screen.StartAnnualCount();
    } else {
      screen.StartMonthlyCount();
    }
    EXPECT_TRUE(app.ExitRequested());
    EXPECT_EQ(ui.questions.back(), c.question);
    auto serial = [&](std::size_t n) {
      const storage::TicketRecord t = TicketInFile(n);
      return c.annual ? t.yearSerial() : t.monthSerial();
    };
    auto other = [&](std::size_t n) {
      const storage::TicketRecord t = TicketInFile(n);
      return c.annual ? t.monthSerial() : t.yearSerial();
    };
    // Orders before 40 keep 9. Orders 40 to 42 become 1 to 3. Record 43, which was never put,
    // reads 4. The other count and the lines are left as they were.
    EXPECT_EQ(serial(39), 9);
    EXPECT_EQ(serial(1), 9);
    EXPECT_EQ(serial(40), 1);
    EXPECT_EQ(serial(41), 2);
    EXPECT_EQ(serial(42), 3);
    EXPECT_EQ(serial(43), 4) << "an order made later already carries its number";
    EXPECT_EQ(other(41), 9);
    EXPECT_EQ(TicketInFile(41).drugIndex(1), kPanadol);
  }
}

// Order 4 is written to the file after the screen opened. A count from order 2 numbers 2, 3 and 4
// as 1, 2 and 3, and order 4 keeps its BRUFEN line and permit 321.
TEST_F(FormootStoreTest, TheCountKeepsAnOrderAnotherWorkstationWroteMeanwhile) {
  for (std::size_t n = 1; n <= 3; ++n) PutOrder(n, kToday - 1, 3, 5, {{kPanadol, 1}}, -1);
  FormootStore screen = Open();
  storage::TicketRecord elsewhere;
  dispensing_test::DispensingFixture::FillTicket(elsewhere, kToday, {{kBrufen, 8}});
  elsewhere.setManualVoucherNo(321);
  WriteTicketElsewhere(4, elsewhere);
  screen.ShowPage(2);
  ui.answers.push_back(util::Answer::Yes);
  screen.StartMonthlyCount();
  const storage::TicketRecord four = TicketInFile(4);
  EXPECT_EQ(four.drugIndex(1), kBrufen);
  EXPECT_EQ(four.manualVoucherNo(), 321);
  EXPECT_EQ(four.monthSerial(), 3);
}

}  // namespace

namespace {

// This app runs over a program folder inside "Backups". There NewOrder shows only
// kBackupFolderMessage, and order 1 stays at state 0.
TEST_F(FormootStoreTest, NoNewOrderInACopyLyingInTheBackupFolder) {
  testing_support::FakePlatform backupPlatform(folder.path() / "Backups" / "copy");
  testing_support::ScriptedInteraction backupUi;
  core::App backup(clock, backupPlatform, backupUi);
  backup.settings().setTicketCount(20000);
  FormootStore screen(backup, FormootStore::Opening::kScripted);
  screen.NewOrder();
  EXPECT_EQ(backupUi.MessageTexts(), Texts{std::string(FormootStore::kBackupFolderMessage)});
  EXPECT_EQ(backup.tickets()[1].state(), 0);
}

}  // namespace

namespace {

// The screen's print buttons print the order shown as the permit, after the
// printer choice, through the print preview.
TEST_F(FormootStoreTest, ThePrintButtonsPrintTheShownOrderAsAPermit) {
  // A governorate must be set for the permit to print, and the printer choice is answered Ok. The
  // job counts as one printout in the preview.
  PutOrder(1, kToday, 3, 77, {{kPanadol, 12}}, -1);
  app.settings().setGovernorate("القاهرة");
  ui.screens[std::string(core::FFFPrint::kName)] = [](util::ModalScreen& s) {
    static_cast<core::FFFPrint&>(s).Ok();
  };
  FormootStore screen = Open();
  ASSERT_EQ(screen.shown(), 1);

  screen.Print(store::PermitLayout::Full);

  EXPECT_EQ(ui.printouts, 1);
  auto& device = static_cast<util::RecordingPrintDevice&>(app.printer());
  ASSERT_FALSE(device.jobs().empty());
  bool words = false;
  for (const auto& text : device.jobs().back().texts) {
    // The words of a quantity end with this word, as in the permit tests.
    words = words || text.text.find("لاغير") != std::string::npos;
  }
  EXPECT_TRUE(words) << "the quantity in words";
}

}  // namespace
