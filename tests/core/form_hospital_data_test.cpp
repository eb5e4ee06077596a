// The hospital sub-data screen, without a window.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/form_hospital_data.h"
#include "core/form_input_box.h"
#include "core/tables.h"
#include "core/users.h"
#include "tests/core/core_fixture.h"
#include "util/numbers.h"

namespace {

using core::FormHospitaldata;
using Texts = std::vector<std::string>;

// Foreground of every cell in a row whose requirement is above zero (40, or 1 after an answer of
// 0.6).
constexpr util::Colour kBlack = util::Rgb(0, 0, 0);
// Foreground of every cell in a row whose requirement is zero or below, as 0 and -2 show.
constexpr util::Colour kDarkRed = util::Rgb(155, 10, 10);

class HospitalData : public core_test::AppFixture {
 protected:
  // Type 1004 with user 1 logged in, the only combination that opens this screen. Only the
  // in-memory tables are set; hospitals.vlk is not written until a test saves.
  HospitalData() {
    std::filesystem::create_directories(DataFolder());
    app.settings().setProgramType(1004);
    app.settings().setCurrentUser(1);
    app.drugs()[1].setDrugName("اسبرين");
    // The surrounding spaces do not reach the grid, where row 2 shows the name trimmed.
    app.drugs()[7].setDrugName("  انسولين ");
    app.drugs()[1500].setDrugName("فيتامين");
    for (std::size_t n = 1; n <= 3; ++n) {
      EXPECT_TRUE(app.patients()[n].setName("مستشفي " + std::to_string(n)));
    }
    app.hospitals()[2].setMonthlyRequirement(7, 40);
    // A negative requirement is kept and shown as -2, coloured like zero.
    app.hospitals()[2].setMonthlyRequirement(1500, -2);
  }

  // The first free recipient is `free`; the pick list chooses `chosen`.
  core::RecipientSearch Recipients(std::int32_t free, std::int32_t chosen = 0) {
    // The first callable gives the first free recipient, and the screen opens on the one before
    // it. The second stands for the pick list: it stores its choice in chosenPatient and counts
    // calls, and 0 means it closed without a choice.
    return {[free](const core::App&) { return free; },
            [this, chosen](core::App& a) {
              a.chosenPatient = chosen;
              ++pickLists;
              return chosen;
            }};
  }

  // The input dialog answers the text (empty: cancelled).
  void InputAnswers(std::string answer) {
    // Replaces the FFFIB dialog with a script so ClickRow runs without a window. An empty answer
    // cancels; any other text is typed and confirmed.
    ui.screens["FFFIB"] = [answer](util::ModalScreen& screen) {
      // The cast holds only because the screen shown under FFFIB is a FormInputBox.
      auto& box = static_cast<core::FormInputBox&>(screen);
      if (answer.empty()) {
        box.Cancel();
      } else {
        box.SetUserInput(answer);
        box.Ok();
      }
    };
  }

  // The requirement of the drug in hospital record n as the file holds it.
  std::int32_t InFile(std::size_t n, int drug) {
    // Loads a fresh table, so the value comes from disk and not from app.hospitals(), which edits
    // change at once.
    storage::HospitalTable table(storage::kMaxHospitals);
    EXPECT_TRUE(table.Load(app.DataFile("hospitals.vlk")));
    return table[n].monthlyRequirement(drug);
  }

  // Counts how often the pick list was shown, including when it closed without a choice.
  int pickLists = 0;
};

// Opens on one below the first free recipient but never past 499, with 1 staying 1 and 0 meaning
// none shown: 4→3, 2→1, 1→1, 501→499, 30000→499, 0→0. Row 1 holds a drug only when a recipient is
// shown.
TEST_F(HospitalData, OpensOnTheLastUsedRecipientAtMost500) {
  struct Case {
    std::int32_t firstFree;
    std::int32_t shown;
  };
  for (Case c : {Case{4, 3}, Case{2, 1}, Case{1, 1}, Case{501, 499}, Case{30000, 499},
                 Case{0, 0}}) {
    SCOPED_TRACE(c.firstFree);
    FormHospitaldata screen(app, Recipients(c.firstFree));
    EXPECT_EQ(screen.LLL(), c.shown);
    EXPECT_EQ(screen.Xxx.Rows() > 1 && !screen.Xxx.Text(1, 0).empty(), c.shown > 0);
  }
}

// Drug rows run from 1500 down to 1, skipping unnamed drugs, below an empty caption row. All cells
// of a row share one colour, dark red for -2 and 0 and black for 40. Column widths are 825, 4185
// and 1215, and every column shares column 0's alignment.
TEST_F(HospitalData, ListsTheNamedDrugsFromTheHighestNumberWithTheirNeedAndColour) {
  FormHospitaldata screen(app, Recipients(3));  // recipient 2

  EXPECT_EQ(screen.TextName(), "مستشفي 2");
  ASSERT_EQ(screen.Xxx.Rows(), 4);
  EXPECT_EQ(screen.Xxx.Row(0), (Texts{"", "", ""}));
  EXPECT_EQ(screen.Xxx.Row(1), (Texts{"1500", "فيتامين", "-2"}));
  EXPECT_EQ(screen.Xxx.Row(2), (Texts{"7", "انسولين", "40"}));
  EXPECT_EQ(screen.Xxx.Row(3), (Texts{"1", "اسبرين", "0"}));
  const util::Colour expected[] = {kDarkRed, kBlack, kDarkRed};
  for (int row = 1; row <= 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(screen.Xxx.CellForeColour(row, col), expected[row - 1]) << row << "," << col;
    }
  }
  EXPECT_EQ(FormHospitaldata::kNoNeedColour, util::RedShade(5));
  EXPECT_EQ(screen.Xxx.ColWidth(0), 825);
  EXPECT_EQ(screen.Xxx.ColWidth(1), 4185);
  EXPECT_EQ(screen.Xxx.ColWidth(2), 1215);
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(screen.Xxx.ColAlignment(col), screen.Xxx.ColAlignment(0));
  }
}

// 700 is clamped to 500. 0 and -4 leave the screen on the recipient last shown (3), and a pick
// list closed with 0 changes nothing, although it still counts as shown once.
TEST_F(HospitalData, ARecipientNumberIsClampedAndNoneChangesNothing) {
  app.patients()[500].setName("الوحدة 500");
  FormHospitaldata screen(app, Recipients(3, 0));

  screen.Show(700);
  EXPECT_EQ(screen.LLL(), 500);
  EXPECT_EQ(screen.TextName(), "الوحدة 500");

  screen.Show(3);
  screen.Show(0);
  screen.Show(-4);
  screen.ClickLLL();  // the pick list closes without a choice
  EXPECT_EQ(screen.LLL(), 3);
  EXPECT_EQ(screen.TextName(), "مستشفي 3");
  EXPECT_EQ(screen.Xxx.Rows(), 4);
  EXPECT_EQ(pickLists, 1);
}

// The pick list answers 2, so the screen moves from recipient 1 to 2, and row 2 (drug 7) shows
// hospital 2's 40.
TEST_F(HospitalData, AClickOnTheNumberShowsThePickListsChoice) {
  FormHospitaldata screen(app, Recipients(2, 2));
  ASSERT_EQ(screen.LLL(), 1);
  screen.ClickLLL();
  EXPECT_EQ(screen.LLL(), 2);
  EXPECT_EQ(screen.Xxx.Text(2, 2), "40");
}

// Cases run in order on the same row, each starting from the value the previous case left. Only
// the leading number is used and halves go to the even neighbour: 12.5→12, 13.5→14, 0.6→1, text
// alone→0. A cancel leaves the 0 in place.
TEST_F(HospitalData, TheRequirementIsAskedThroughTheInputDialog) {
  FormHospitaldata screen(app, Recipients(3));  // recipient 2
  struct Case {
    std::string answer;
    std::string shown;
    util::Colour colour;
  };
  // Row 3 is drug 1.
  for (const Case& c : {Case{"30", "30", kBlack}, Case{"12.5", "12", kBlack},
                        Case{"13.5 علبة", "14", kBlack}, Case{"abc", "0", kDarkRed},
                        Case{"", "0", kDarkRed},  // cancelled: unchanged
                        Case{"0.6", "1", kBlack}}) {
    SCOPED_TRACE(c.answer);
    InputAnswers(c.answer);
    ui.modalScreens.clear();

    screen.ClickRow(3);

    // Exactly one dialog opens per click, cancelled or not.
    EXPECT_EQ(ui.modalScreens, Texts{"FFFIB"});
    EXPECT_EQ(screen.Xxx.Text(3, 2), c.shown);
    EXPECT_EQ(screen.Xxx.CellForeColour(3, 0), c.colour);
    EXPECT_EQ(app.hospitals()[2].monthlyRequirement(1), std::stoi(c.shown));
  }
  // Each answer changed only app.hospitals(); the file was never written, so drug 1 reads 0 there.
  EXPECT_EQ(InFile(2, 1), 0);  // nothing written before "حفظ"
}

// The dialog opens primed with the row's current value: row 2 is drug 7 at 40.
TEST_F(HospitalData, TheDialogCarriesTheTitleAndTheRowsNeed) {
  FormHospitaldata screen(app, Recipients(3));
  std::string title;
  std::string initial;
  ui.screens["FFFIB"] = [&](util::ModalScreen& screen) {
    auto& box = static_cast<core::FormInputBox&>(screen);
    title = box.title();
    initial = box.userInput();
    box.Cancel();
  };
  screen.ClickRow(2);  // drug 7
  EXPECT_EQ(title, "ادخل المطلوب شهريا من هذا الصنف لهذه المستشفي");
  EXPECT_EQ(initial, "40");
}

// Row 0 is the caption row, row 4 is one past the three drug rows, and -1 lies before them; none
// of them opens the dialog. A screen opened on no recipient has no drug rows, so row 1 asks
// nothing either.
TEST_F(HospitalData, TheCaptionRowAndRowsOutsideTheListAskNothing) {
  FormHospitaldata screen(app, Recipients(3));
  InputAnswers("5");
  screen.ClickRow(0);
  screen.ClickRow(4);
  screen.ClickRow(-1);
  EXPECT_TRUE(ui.modalScreens.empty());

  FormHospitaldata empty(app, Recipients(0));  // nobody shown: the grid has no drug
  empty.ClickRow(1);
  EXPECT_TRUE(ui.modalScreens.empty());
}

// Sixty more named drugs make the grid long enough to scroll. Top row 20 must survive both an edit
// and showing the same recipient again.
TEST_F(HospitalData, AnEditKeepsTheTopRowAndTheNextRecipientScrollsThere) {
  for (std::size_t d = 100; d < 160; ++d) app.drugs()[d].setDrugName("دواء " + std::to_string(d));
  FormHospitaldata screen(app, Recipients(3));
  screen.Xxx.SetTopRow(20);
  InputAnswers("9");

  screen.ClickRow(25);

  EXPECT_EQ(screen.Xxx.TopRow(), 20);
  screen.Show(3);
  EXPECT_EQ(screen.Xxx.TopRow(), 20);
}

// SaveHospital first puts record 2 on disk with drug 7 at 40. Save then writes only that record,
// so the file holds two 6148-byte records, keeps 40 for drug 7, gains 25 for drug 1, and the
// screen closes without a message.
TEST_F(HospitalData, SaveWritesTheOneRecordAndCloses) {
  ASSERT_TRUE(core::SaveHospital(app, 2));  // the file holds 40 for drug 7
  FormHospitaldata screen(app, Recipients(3));  // recipient 2
  InputAnswers("25");
  screen.ClickRow(3);  // drug 1

  ASSERT_TRUE(screen.Save());

  EXPECT_TRUE(screen.closed());
  EXPECT_EQ(InFile(2, 1), 25);
  EXPECT_EQ(InFile(2, 7), 40);
  EXPECT_EQ(std::filesystem::file_size(app.DataFile("hospitals.vlk")), 2u * 6148u);
  EXPECT_EQ(app.hospitals()[2].monthlyRequirement(1), 25);
  EXPECT_TRUE(ui.messages.empty());
}

// Another workstation writes record 2 directly, with drug 1 at 0 and drug 7 at 99. After Save, the
// drug edited here keeps its 25 while drug 7 takes the file's 99, both on disk and in memory.
TEST_F(HospitalData, SaveKeepsTheRequirementsAnotherWorkstationWroteMeanwhile) {
  ASSERT_TRUE(core::SaveHospital(app, 2));
  FormHospitaldata screen(app, Recipients(3));
  InputAnswers("25");
  screen.ClickRow(3);  // drug 1
  // Meanwhile another workstation sets drug 7 of the same hospital to 99.
  storage::HospitalRecord elsewhere = app.hospitals()[2];
  elsewhere.setMonthlyRequirement(1, 0);
  elsewhere.setMonthlyRequirement(7, 99);
  ASSERT_TRUE(storage::WriteRecord(app.DataFile("hospitals.vlk"), 6148, 2, elsewhere.bytes()));

  ASSERT_TRUE(screen.Save());
  EXPECT_EQ(InFile(2, 1), 25);
  EXPECT_EQ(InFile(2, 7), 99);
  EXPECT_EQ(app.hospitals()[2].monthlyRequirement(7), 99);
}

// The edit changes app.hospitals() at once (30), and Close puts back the file's 40.
TEST_F(HospitalData, CloseDiscardsTheEditsThatWereNotWritten) {
  ASSERT_TRUE(core::SaveHospital(app, 2));  // the file holds 40 for drug 7
  FormHospitaldata screen(app, Recipients(3));
  InputAnswers("30");
  screen.ClickRow(2);  // drug 7
  ASSERT_EQ(app.hospitals()[2].monthlyRequirement(7), 30);

  screen.Close();

  EXPECT_TRUE(screen.closed());
  EXPECT_EQ(app.hospitals()[2].monthlyRequirement(7), 40);
  EXPECT_EQ(InFile(2, 7), 40);
}

// Recipient 2's unsaved edit is dropped once recipient 3 is saved. Hospital 2 returns to its state
// in the file, which has no record and so reads 0; the fixture's 40 existed only in memory.
TEST_F(HospitalData, SavingOneRecipientDiscardsTheEditsOfAnotherLeftUnsaved) {
  FormHospitaldata screen(app, Recipients(3, 3));  // recipient 2, then 3
  InputAnswers("30");
  screen.ClickRow(2);  // drug 7 of recipient 2, never saved
  screen.ClickLLL();
  screen.ClickRow(2);  // drug 7 of recipient 3

  ASSERT_TRUE(screen.Save());

  EXPECT_EQ(app.hospitals()[3].monthlyRequirement(7), 30);
  EXPECT_EQ(InFile(3, 7), 30);
  EXPECT_EQ(app.hospitals()[2].monthlyRequirement(7), 0);  // as the file has it (no record)
  EXPECT_EQ(InFile(2, 7), 0);
}

// A directory at the file's path makes the write fail. Save reports failure with one message, and
// the screen stays open with the edit (30) kept in memory for another try.
TEST_F(HospitalData, AFailedWriteIsShownAndTheScreenStaysWithItsEdits) {
  std::filesystem::create_directories(app.DataFile("hospitals.vlk"));  // a folder where the file belongs
  FormHospitaldata screen(app, Recipients(3));
  InputAnswers("30");
  screen.ClickRow(2);

  EXPECT_TRUE(screen.Save().failed());

  EXPECT_FALSE(screen.closed());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(app.hospitals()[2].monthlyRequirement(7), 30);
}

// Only type 1004 opens the screen, and only for user 1. Users 2, 88 and 0 under 1004 get the
// first-user message, while other types open nothing and say nothing.
TEST_F(HospitalData, OnlyTheFirstUserOfTheAdministrationStoreOpensIt) {
  struct Case {
    int type;
    std::int16_t user;
    bool opened;
    Texts messages;
  };
  for (const Case& c : {Case{1004, 1, true, {}},
                        Case{1004, 2, false, {"من صلاحيات المستخدم الاول فقط"}},
                        Case{1004, 88, false, {"من صلاحيات المستخدم الاول فقط"}},
                        Case{1004, 0, false, {"من صلاحيات المستخدم الاول فقط"}},
                        Case{1003, 1, false, {}}, Case{1001, 1, false, {}}}) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.user);
    app.settings().setProgramType(static_cast<std::int16_t>(c.type));
    app.settings().setCurrentUser(c.user);
    ui.messages.clear();
    ui.modalScreens.clear();

    core::OpenHospitalSubData(app, Recipients(2));

    EXPECT_EQ(ui.modalScreens, c.opened ? Texts{"FormHospitaldata"} : Texts{});
    EXPECT_EQ(ui.MessageTexts(), c.messages);
  }
}

// The scripted window edits drug 7 to 77 and returns without Save or Close. OpenHospitalSubData
// must still discard the edit, leaving the file's 40.
TEST_F(HospitalData, AWindowClosedWithoutXStillDiscardsTheEdits) {
  ASSERT_TRUE(core::SaveHospital(app, 2));
  InputAnswers("77");
  ui.screens["FormHospitaldata"] = [](util::ModalScreen& screen) {
    static_cast<FormHospitaldata&>(screen).ClickRow(2);  // drug 7, then the window goes away
  };
  core::OpenHospitalSubData(app, Recipients(3));
  EXPECT_EQ(app.hospitals()[2].monthlyRequirement(7), 40);
}

}  // namespace
