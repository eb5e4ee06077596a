// The views of the recipient screens and the hospital sub-data screen show
// their logic's state and hand the user's actions to it.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMetaObject>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/form_hospital_data.h"
#include "core/form_input_box.h"
#include "core/tables.h"
#include "dispensing/form_marid.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/form_ptnt.h"
#include "tests/support/fakes.h"
#include "ui/form_hospital_data_view.h"
#include "ui/form_marid_edit_view.h"
#include "ui/form_marid_view.h"
#include "ui/form_ptnt_view.h"
#include "util/dates.h"
#include "tests/ui/view_helpers.h"

namespace {

using ui_testing::Child;
using ui_testing::ClickCell;

using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// U turns a UTF-8 literal into a QString, which the Arabic names need.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Types the text key by key (QTest::keyClicks knows Latin keys only).
void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Four patients are named and saved to file so screens that read the patient file see them.
// Patient 3's name differs from the other three, which share a first word.
class RecipientViewTest : public ::testing::Test {
 protected:
  RecipientViewTest() {
    std::filesystem::create_directories(app.DataFolder());
    for (std::size_t n = 1; n <= 4; ++n) {
      EXPECT_TRUE(app.patients()[n].setName(n == 3 ? "زينب محمود" : "محمد " + std::to_string(n)));
    }
    EXPECT_TRUE(core::SavePatients(app));
  }



  TempFolder temp;
  FakeClock clock{46000.5};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(RecipientViewTest, PickListSearchesAndChoosesAClickedName) {
  app.settings().setProgramType(1001);
  dispensing::FFFPTNT logic(app);
  ui::FormPtntView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), U("احتيار مريض"));
  // The pick list is empty until something is typed.
  EXPECT_EQ(view.names()->rowCount(), 0);

  // Typing narrows the list to the one name that matches. Clicking that name stores patient 3 as
  // chosen and accepts the dialog.
  Type(view.text1(), U("زينب"));
  ASSERT_EQ(view.names()->rowCount(), 1);
  EXPECT_EQ(view.names()->text(0), U("زينب محمود"));

  QTest::mouseClick(view.list1()->viewport(), Qt::LeftButton, {},
                    view.list1()->visualRect(view.names()->index(0)).center());

  EXPECT_EQ(app.chosenPatient, 3);
  EXPECT_EQ(view.result(), QDialog::Accepted);
}

// Under this program type there are 18 quick buttons, and the first shows the shared first word.
// Clicking it lists patients 1, 2 and 4.
TEST_F(RecipientViewTest, PickListTakesANumberWithEnterAndShowsQuickButtonsWhereWide) {
  app.settings().setProgramType(1002);
  dispensing::FFFPTNT logic(app);
  ui::FormPtntView view(logic);
  view.show();
  ASSERT_EQ(view.quickButtons().size(), 18u);
  EXPECT_TRUE(view.quickButtons()[0]->isVisible());
  EXPECT_EQ(view.quickButtons()[0]->text(), U("محمد"));

  view.quickButtons()[0]->click();
  EXPECT_EQ(view.names()->rowCount(), 3);

  // A typed number followed by Return chooses that patient directly, without a list click.
  QTest::keyClicks(view.text1(), QStringLiteral("4"));
  QTest::keyClick(view.text1(), Qt::Key_Return);
  EXPECT_EQ(app.chosenPatient, 4);
  EXPECT_EQ(view.result(), QDialog::Accepted);
}

// Under this program type the list is filled at once with all four and the quick buttons are
// hidden. Escape rejects the dialog, marks the logic closed and resets the chosen patient from 2
// to 0.
TEST_F(RecipientViewTest, PickListOfDepartmentsIsFilledAndNarrowAndEscapeChoosesNothing) {
  app.settings().setProgramType(1003);
  app.chosenPatient = 2;
  dispensing::FFFPTNT logic(app);
  ui::FormPtntView view(logic);
  view.show();
  EXPECT_EQ(view.names()->rowCount(), 4);
  EXPECT_FALSE(view.quickButtons()[0]->isVisible());

  QTest::keyClick(&view, Qt::Key_Escape);

  EXPECT_EQ(view.result(), QDialog::Rejected);
  EXPECT_TRUE(logic.closed());
  EXPECT_EQ(app.chosenPatient, 0);
}

TEST_F(RecipientViewTest, HistoryListsTheChosenRecipientAndTheClickedTicketsDrugs) {
  app.settings().setProgramType(1003);
  app.drugs()[5].setDrugName("باراسيتامول");
  auto& t = app.tickets()[30];
  t.setDrugIndex(1, 5);
  t.setQuantity(1, 3);
  t.setTicketDate(util::MakeDate(2025, 5, 4));
  t.setPatientIndex(3);
  // The scripted pick list does not interact; it only sets the chosen recipient to 3.
  interaction.screens["FFFPTNT"] = [this](util::ModalScreen&) { app.chosenPatient = 3; };
  dispensing::FormMarid logic(app);
  ui::FormMaridView view(logic);
  view.show();
  EXPECT_EQ(view.windowTitle(), U("سجل مسحوبات  قسم"));
  EXPECT_EQ(Child<QLabel>(view, "LLLSelectMaridTitle")->text(), U("اختر قسم"));

  // A click on the recipient label opens the pick list. Patient 3's only ticket, number 30, is
  // then listed.
  QTest::mouseClick(view.patientLabel(), Qt::LeftButton);

  EXPECT_EQ(view.patientLabel()->text(), U("زينب محمود"));
  ASSERT_EQ(view.tickets()->model()->rowCount(), 1);
  EXPECT_EQ(view.tickets()->model()->index(0, 0).data().toString(), QStringLiteral("30"));

  // Clicking the ticket lists its drug and its quantity of 3.
  ClickCell(*view.tickets(), 1, 0);

  EXPECT_EQ(view.drugs()->model()->index(0, 0).data().toString(), U("باراسيتامول"));
  EXPECT_EQ(view.drugs()->model()->index(0, 1).data().toString(), QStringLiteral("3"));
}

TEST_F(RecipientViewTest, EditorShowsTheRecordAndSavesWhatIsTyped) {
  app.settings().setProgramType(1001);
  app.chosenPatient = 2;
  dispensing::FormMaridEdit logic(app);
  ui::FormMaridEditView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Child<QLabel>(view, "LLLMostashfaOrpatient")->text(), U("اسم المريض"));
  EXPECT_EQ(Child<QLabel>(view, "LLL")->text(), QStringLiteral("2"));
  auto* name = Child<QLineEdit>(view, "TextName");
  EXPECT_EQ(name->text(), U("محمد 2"));

  // Typing a fragment shows, in the status label, the stored name it matches with leading spaces.
  // Command1 saves the fragment itself, not the suggestion.
  name->clear();
  Type(name, U("زي"));
  EXPECT_EQ(Child<QLabel>(view, "LLLStatus")->text(), U("   زينب محمود"));
  // The money box still holds its shown 0, so the typed 7 makes "07", which is stored as 7.
  QTest::keyClicks(Child<QLineEdit>(view, "TextQMony"), QStringLiteral("7"));
  Child<QPushButton>(view, "Command1")->click();

  EXPECT_EQ(app.patients()[2].name(), "زي");
  EXPECT_EQ(app.patients()[2].decisionAmount(), 7);  // typed after the "0" shown
}

TEST_F(RecipientViewTest, EditorForDepartmentsAndItsClicksMenuAndBlink) {
  app.settings().setProgramType(1003);
  dispensing::FormMaridEdit logic(app);
  ui::FormMaridEditView view(logic);
  view.show();
  EXPECT_EQ(Child<QLabel>(view, "LLLMostashfaOrpatient")->text(), U("القسم"));
  EXPECT_EQ(Child<QLabel>(view, "LLLNID")->text(), U("رقم القسم"));

  auto* classy = Child<QLabel>(view, "LLLClassy");
  // A click on the category label steps it to Kidny.
  QTest::mouseClick(classy, Qt::LeftButton);
  EXPECT_EQ(classy->text(), QStringLiteral("Kidny"));

  // Command2 moves to record 5, the one after the four saved patients.
  Child<QPushButton>(view, "Command2")->click();
  EXPECT_EQ(Child<QLabel>(view, "LLL")->text(), QStringLiteral("5"));

  QAction* replace = view.findChild<QAction*>(QStringLiteral("mnuReplace"));
  ASSERT_NE(replace, nullptr);
  replace->trigger();
  // Replacing shows two messages and brings the editor back to record 2.
  EXPECT_EQ(interaction.messages.size(), 2u);  // the explanation and the last visit
  EXPECT_EQ(Child<QLabel>(view, "LLL")->text(), QStringLiteral("2"));

  // The blink timer runs every 500 ms. Invoking its timeout directly flips the status colour
  // without waiting.
  EXPECT_TRUE(view.blinkTimer().isActive());
  EXPECT_EQ(view.blinkTimer().interval(), 500);
  const util::Colour before = logic.statusColour();
  ASSERT_TRUE(QMetaObject::invokeMethod(&view.blinkTimer(), "timeout"));
  EXPECT_NE(logic.statusColour(), before);
}

TEST_F(RecipientViewTest, HospitalDataEditsARowAndXTakesItBack) {
  app.settings().setProgramType(1004);
  app.drugs()[1].setDrugName("اسبرين");
  app.drugs()[2].setDrugName("انسولين");
  // The scripted input box answers every question with 12 and confirms.
  interaction.screens["FFFIB"] = [](util::ModalScreen& screen) {
    auto& box = static_cast<core::FormInputBox&>(screen);
    box.SetUserInput("12");
    box.Ok();
  };
  // In both hospital tests the record shown is one below the number the supplied function returns:
  // 5 gives 4 here and 3 gives 2 below.
  core::FormHospitaldata logic(app, {[](const core::App&) { return 5; }, nullptr});
  ui::FormHospitalDataView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Child<QLabel>(view, "LLL")->text(), QStringLiteral("4"));
  EXPECT_EQ(Child<QLineEdit>(view, "TextName")->text(), U("محمد 4"));
  // The grid shows one row per named drug, which is two here.
  ASSERT_EQ(view.grid()->model()->rowCount(), 2);

  ClickCell(*view.grid(), 2, 2);  // drug 1
  EXPECT_EQ(app.hospitals()[4].monthlyRequirement(1), 12);
  EXPECT_EQ(view.grid()->model()->index(1, 2).data().toString(), QStringLiteral("12"));

  // Closing rejects the dialog and takes back the in-memory edit, so the requirement returns to 0.
  Child<QPushButton>(view, "CmdClose")->click();

  EXPECT_EQ(view.result(), QDialog::Rejected);
  EXPECT_EQ(app.hospitals()[4].monthlyRequirement(1), 0);
}

TEST_F(RecipientViewTest, HospitalDataSaveWritesAndCloses) {
  app.settings().setProgramType(1004);
  app.drugs()[1].setDrugName("اسبرين");
  interaction.screens["FFFIB"] = [](util::ModalScreen& screen) {
    auto& box = static_cast<core::FormInputBox&>(screen);
    box.SetUserInput("30");
    box.Ok();
  };
  core::FormHospitaldata logic(app, {[](const core::App&) { return 3; }, nullptr});
  ui::FormHospitalDataView view(logic);
  view.show();

  // Clicking row 1 edits drug 1's requirement with the scripted 30 before saving.
  ClickCell(*view.grid(), 1, 1);
  Child<QPushButton>(view, "CmdSave")->click();

  EXPECT_EQ(view.result(), QDialog::Accepted);
  // The file is reloaded from disk to show that the save reached the hospital file and not just
  // memory.
  storage::HospitalTable file(storage::kMaxHospitals);
  ASSERT_TRUE(file.Load(app.DataFile("hospitals.vlk")));
  EXPECT_EQ(file[2].monthlyRequirement(1), 30);
}

}  // namespace
