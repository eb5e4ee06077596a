// The store screen's view and its drug pick dialog: right to left, their
// controls wired to their logic; and the main window reaches the store
// screen.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "core/app.h"
#include "core/main_services.h"
#include "core/settings.h"
#include "store/fff_ds_idara.h"
#include "store/form_oot_store.h"
#include "tests/support/fakes.h"
#include "ui/fff_ds_idara_view.h"
#include "ui/form_ootstore_view.h"
#include "ui/grid_view.h"
#include "ui/main_services.h"
#include "util/dates.h"

namespace {

using store::FFFDSIdara;
using store::FormootStore;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// Takes a string_view with its explicit length, so constants convert without relying on a
// terminating null; the bytes are read as UTF-8.
QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }

// Finds a control by object name; a missing one records a test failure naming it and returns null.
template <class W>
W* Named(const QWidget& view, const char* name) {
  W* widget = view.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

class StoreViewsTest : public ::testing::Test {
 protected:
  // The order below belongs to patient 3, whose name the store screen and the pick dialog both
  // show; setName reports success and is checked.
  StoreViewsTest() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setCurrentUser(3);
    app.settings().setTicketCount(20000);
    app.settings().setProgramType(core::kAdministrationStore);
    app.drugs()[5].setDrugName("AMOXIL 500");
    app.drugs()[5].setBalance(10);
    EXPECT_TRUE(app.patients()[3].setName("مستشفي الصدر"));
    // Ticket 1 is an order of 2 units of drug 5 for patient 3, dated 1 December 2025 with state 1;
    // it fills the first grid row and the pick dialog's average.
    auto& order = app.tickets()[1];
    order.setDrugIndex(1, 5);
    order.setQuantity(1, 2);
    order.setPatientIndex(3);
    order.setState(1);
    order.setTicketDate(util::MakeDate(2025, 12, 1));
  }

  TempFolder temp;
  FakeClock clock{util::MakeDateTime(2025, 12, 10, 12, 0, 0)};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(StoreViewsTest, TheStoreScreenShowsItsOrderRightToLeftAndTheSpaceKeyAddsAnItem) {
  FormootStore logic(app, FormootStore::Opening::kScripted);
  ui::FormootStoreView view(logic);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), Q(FormootStore::kCaption));
  EXPECT_EQ(Named<QPushButton>(view, "LLL")->text(), QStringLiteral("1"));
  EXPECT_EQ(Named<QPushButton>(view, "LLL")->toolTip(), Q(FormootStore::kRunningCounterTip));
  EXPECT_EQ(Named<QPushButton>(view, "BtnAnual")->toolTip(), Q(FormootStore::kAnnualCounterTip));
  EXPECT_EQ(Named<QPushButton>(view, "BtnManualNo")->text(), QStringLiteral("0"));
  EXPECT_EQ(Named<QPushButton>(view, "LLLMarid")->text(), Q("مستشفي الصدر"));
  EXPECT_EQ(Named<QPushButton>(view, "Command3")->text(), Q(FormootStore::kNewCaption));
  EXPECT_EQ(Named<QPushButton>(view, "Command8")->text(), Q(FormootStore::kAddCaption));
  EXPECT_EQ(Named<QPushButton>(view, "Command7")->text(), Q(FormootStore::kSaveCaption));
  EXPECT_EQ(Named<QPushButton>(view, "LLLPrintNoMatloop")->text(), QStringLiteral("2"));
  // Row 0, column 4 of the Xxx grid shows the name of the order's drug 5.
  EXPECT_EQ(Named<ui::GridView>(view, "Xxx")->model()->data(
                Named<ui::GridView>(view, "Xxx")->model()->index(0, 4)).toString(),
            QStringLiteral("AMOXIL 500"));
  QStringList menus;
  auto* menuBar = view.findChild<QMenuBar*>();
  ASSERT_NE(menuBar, nullptr);
  for (QAction* action : menuBar->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{Q(FormootStore::kToolsMenu), Q(FormootStore::kPrintoutsMenu),
                                Q(FormootStore::kSettingsMenu)}));
  QStringList entries;
  // Separators are skipped, so only the four entry captions and their order are compared.
  for (QAction* action : view.drugMenu()->actions()) {
    if (!action->isSeparator()) entries << action->text();
  }
  EXPECT_EQ(entries, (QStringList{Q(FormootStore::kItemCardEntry), Q(FormootStore::kTrackItemEntry),
                                  Q(FormootStore::kChangeRequirementEntry),
                                  Q(FormootStore::kRemoveItemEntry)}));

  // The order has no permit number yet: the space key asks for it.
  interaction.inputs.push_back("125");
  // The answer is queued before the key press because the prompt reads it during the press; the
  // message comes first, and the typed 125 then shows on BtnManualNo.
  QTest::keyClick(&view, Qt::Key_Space);
  ASSERT_EQ(interaction.MessageTexts(), std::vector<std::string>{std::string(FormootStore::kPermitFirst)});
  EXPECT_EQ(Named<QPushButton>(view, "BtnManualNo")->text(), QStringLiteral("125"));
}

TEST_F(StoreViewsTest, ThePickDialogListsChoosesAndReturnsWithTheKeyboard) {
  // The 3 matches the fixture's patient, whose name the dialog shows in LLLMostashfa.
  FFFDSIdara logic(app, 3);
  ui::FFFDSIdaraView view(logic);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), Q(FFFDSIdara::kCaption));
  EXPECT_EQ(Named<QLabel>(view, "LLLMostashfa")->text(), Q("مستشفي الصدر"));

  // Lower-case amox matches AMOXIL 500, so the search ignores case and leaves one item.
  QTest::keyClicks(view.searchBox(), QStringLiteral("amox"));
  ASSERT_EQ(view.list()->count(), 1);
  // Return in the search box passes to the list, and Return in the list picks the item, showing
  // its balance of 10.
  QTest::keyClick(view.searchBox(), Qt::Key_Return);
  QTest::keyClick(view.list(), Qt::Key_Return);
  EXPECT_EQ(Named<QLabel>(view, "LLLStokNow")->text(), QStringLiteral("10"));
  // 2 dispensed over the 9 days since the first order: 6 per 30 days.
  EXPECT_EQ(Named<QLabel>(view, "LLLMoadalSarf")->text(), QStringLiteral("6"));
  auto* need = Named<QLineEdit>(view, "TttNeed");
  auto* quantity = Named<QLineEdit>(view, "TttQuant");
  // Need comes first, then quantity, each closed by Return. The Return on the quantity closes the
  // logic and accepts the dialog, handing drug 5 and the quantity as text to the App.
  QTest::keyClicks(need, QStringLiteral("40"));
  QTest::keyClick(need, Qt::Key_Return);
  QTest::keyClicks(quantity, QStringLiteral("4"));
  QTest::keyClick(quantity, Qt::Key_Return);
  EXPECT_TRUE(logic.closed());
  EXPECT_EQ(view.result(), QDialog::Accepted);
  EXPECT_EQ(app.currentDrugNo, 5);
  EXPECT_EQ(app.dialogResult, "4");
  EXPECT_EQ(logic.requirement(), "40");
}

// Has only checks that the main window's services know the store screen; nothing is opened.
TEST_F(StoreViewsTest, TheMainWindowReachesTheStoreScreen) {
  ui::ProgramServices services(app);
  EXPECT_TRUE(services.Has(core::Screen::Store));
}

}  // namespace
