// The monthly ledger's view shows its logic's state and hands the user's
// actions to it.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <string>

#include "core/app.h"
#include "reports/form_shahry.h"
#include "tests/support/fakes.h"
#include "ui/form_shahry_view.h"
#include "ui/grid_view.h"
#include "util/dates.h"
#include "tests/ui/view_helpers.h"

namespace {

using ui_testing::Child;

using reports::FormShahry;

// Members are initialised in declaration order, so the clock, platform and interaction exist
// before the App that is built from them. The fake clock sits in March 2025, and the month and
// year combos start from it.
class FormShahryViewTest : public ::testing::Test {
 protected:
  // Drug 1 gets both balances and the endemic flag, while drug 2 gets only an opening balance.
  // Because of this, the endemic category later keeps drug 1 alone.
  FormShahryViewTest() {
    app.drugs()[1].setDrugName("Panadol");
    app.drugs()[1].setOpeningBalance(4);
    app.drugs()[1].setBalance(4);
    app.drugs()[1].setEndemic(true);
    app.drugs()[2].setDrugName("Aspirin");
    app.drugs()[2].setOpeningBalance(2);
  }


  testing_support::TempFolder temp;
  testing_support::FakeClock clock{util::MakeDate(2025, 3, 12)};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(FormShahryViewTest, ShowsTheMonthRightToLeftAndWiresItsButtonsAndMenus) {
  FormShahry logic(app);
  logic.TextManual = "دفتر";
  ui::FormShahryView view(logic);
  view.show();

  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("المنصرف الشهري"));
  EXPECT_EQ(view.comboM()->currentText(), QStringLiteral("3"));
  EXPECT_EQ(view.comboY()->currentText(), QStringLiteral("2025"));
  // The year combo offers twelve years; the test checks only how many, not which ones.
  EXPECT_EQ(view.comboY()->count(), 12);
  EXPECT_EQ(view.titleBox()->text(), QString::fromUtf8("دفتر"));

  QTest::mouseClick(view.startButton(), Qt::LeftButton);
  // The logic counts three ledger rows while the grid model shows two, so the grid shows one row
  // fewer than the logic.
  ASSERT_EQ(logic.xxx.Rows(), 3);
  EXPECT_EQ(view.grid()->model()->rowCount(), 2);
  EXPECT_EQ(view.grid()->model()->data(view.grid()->model()->index(1, 1)).toString(),
            QStringLiteral("Aspirin"));

  // The menus hold the four orderings and the seven categories.
  const QList<QAction*> menus = view.menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QString::fromUtf8("ترتيب"));
  EXPECT_EQ(menus[0]->menu()->actions().size(), 4);
  EXPECT_EQ(menus[1]->text(), QString::fromUtf8("تخصيص"));
  EXPECT_EQ(menus[1]->menu()->actions().size(), 7);
  // Ordering by name moves Aspirin ahead of Panadol into ledger row 1.
  menus[0]->menu()->actions()[1]->trigger();  // by name
  EXPECT_EQ(logic.xxx.Text(1, 1), "Aspirin");
  // Only drug 1 carries the endemic flag, so row 2 empties. The title box takes the category's
  // title in place of the typed one.
  menus[1]->menu()->actions()[0]->trigger();  // endemic
  EXPECT_EQ(logic.xxx.Text(1, 1), "Panadol");
  EXPECT_EQ(logic.xxx.Text(2, 1), "");
  EXPECT_EQ(view.titleBox()->text(), QString::fromUtf8("منصرف ادوية الامراض المتوطنة"));

  // This button grows the ledger to seven rows, written as the sum the logic builds.
  QTest::mouseClick(Child<QPushButton>(view, "VelkButtonBlue3"), Qt::LeftButton);
  EXPECT_EQ(logic.xxx.Rows(), 1 + 1 + 5);

  // A typed title is the logic's.
  view.titleBox()->clear();
  // Each key reaches the logic at once, so no separate save step is needed for the title.
  QTest::keyClicks(view.titleBox(), "March");
  EXPECT_EQ(logic.TextManual, "March");

  // Choosing a month empties the ledger.
  view.comboM()->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, because Qt emits it only for user choices, so
  // the test emits it by hand. Index 1 is month 2.
  emit view.comboM()->activated(1);
  EXPECT_EQ(logic.month(), 2);
  EXPECT_EQ(logic.xxx.Rows(), FormShahry::kLedgerRows);

  // The scripted interaction records every modal screen the view asks to open, so the last entry
  // shows what this button opened.
  QTest::mouseClick(Child<QPushButton>(view, "VelkButtonBlue2"), Qt::LeftButton);
  EXPECT_EQ(interaction.modalScreens.back(), "FFFDS");
}

}  // namespace
