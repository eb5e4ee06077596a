// The receipt screen's and the opening-balance screen's views hand what is
// typed, chosen and clicked to their logic and show its state, right to left.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/users.h"
#include "receipts/form_inn.h"
#include "receipts/form_rasid_start.h"
#include "receipts/receipt_table.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"
#include "ui/form_inn_view.h"
#include "ui/form_rasid_start_view.h"
#include "ui/grid_view.h"
#include "util/dates.h"

namespace {

using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// U turns a UTF-8 literal into a QString, which the Arabic captions need.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Named looks up a child by object name. A miss records a failure that names the missing object,
// and the returned pointer is then null.
template <class W>
W* Named(const QWidget& view, const char* name) {
  W* widget = view.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Clicks the cell of the grid row (1 and below) and column.
void ClickCell(ui::GridView* grid, int row, int col) {
  // The grid scrolls first so the cell is inside the viewport before its rectangle is taken. row −
  // 1 turns the 1-based row into the model's 0-based index.
  grid->scrollTo(grid->model()->index(row - 1, col));
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The fake clock stands at noon on 10 December 2025 with user 3 logged in. Drug 5 holds 10 units
// and drug 6 holds none.
class ReceiptViewTest : public ::testing::Test {
 protected:
  ReceiptViewTest() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setCurrentUser(3);
    app.drugs()[5].setDrugName("اموكسيسيلين 500");
    app.drugs()[5].setBalance(10);
    app.drugs()[6].setDrugName("باراسيتامول 500");
    testing_support::StoreTables(app);
  }

  TempFolder temp;
  FakeClock clock{util::MakeDateTime(2025, 12, 10, 12, 0, 0)};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

// The logic and view are members declared after the base, so the base's app exists before the
// logic is built on it. The logic also exists before the view that takes it.
class FormInnViewTest : public ReceiptViewTest {
 protected:
  receipts::FormInn logic{app};
  ui::FormInnView view{logic};
};

TEST_F(FormInnViewTest, ShowsTheOrderRightToLeft) {
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), U("طلبية وارد"));
  EXPECT_EQ(Named<QLabel>(view, "LLL")->text(), QStringLiteral("1"));
  EXPECT_EQ(Named<QPushButton>(view, "Command7")->text(), QStringLiteral("Send"));
  EXPECT_EQ(Named<QPushButton>(view, "Command3")->text(), U("طلبية جديدة"));
  EXPECT_EQ(Named<QPushButton>(view, "Command8")->text(), U("اضف"));
  // The drug combo holds two entries, one for each named drug.
  EXPECT_EQ(Named<QComboBox>(view, "Combo1")->count(), 2);
  auto* expiry = Named<QComboBox>(view, "ComboExpire");
  // The expiry combo offers 60 months and starts 24 months after the fake clock's December 2025,
  // at 12-2027.
  EXPECT_EQ(expiry->count(), 60);
  EXPECT_EQ(expiry->currentText(), QStringLiteral("12-2027"));
  QStringList captions;
  for (auto* label : view.findChildren<QLabel*>()) captions << label->text();
  // Captions are checked by membership only, so the order of the labels in the layout is not
  // tested.
  for (const char* caption : {"بحث بالرقم", "الاسم", "الوارد", "الصلاحية", "جهة التوريد", "رقم المستخدم"}) {
    EXPECT_TRUE(captions.contains(U(caption))) << caption;
  }
  auto* grid = Named<ui::GridView>(view, "xxx");
  EXPECT_EQ(grid->model()->rowCount(), 30);
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), U("الدواء"));
}

// The view is never shown here: QTest delivers key events straight to the widgets, which is enough
// to drive the logic.
TEST_F(FormInnViewTest, AnOrderIsTypedAndSentFromTheKeyboard) {
  auto* text1 = Named<QLineEdit>(view, "Text1");
  auto* combo1 = Named<QComboBox>(view, "Combo1");
  auto* text2 = Named<QLineEdit>(view, "Text2");
  auto* expiry = Named<QComboBox>(view, "ComboExpire");

  // Typing drug number 5 selects its name in the combo, and each Return moves on to the next
  // input. The Return in the expiry box adds the line.
  QTest::keyClicks(text1, QStringLiteral("5"));
  EXPECT_EQ(combo1->currentText(), U("اموكسيسيلين 500"));
  QTest::keyClick(text1, Qt::Key_Return);
  QTest::keyClicks(text2, QStringLiteral("40"));
  QTest::keyClick(text2, Qt::Key_Return);
  expiry->lineEdit()->selectAll();
  QTest::keyClicks(expiry->lineEdit(), QStringLiteral("03-2028"));
  QTest::keyClick(expiry->lineEdit(), Qt::Key_Return);

  EXPECT_EQ(app.receipts()[1].lineDrug(1), 5);
  EXPECT_EQ(app.receipts()[1].lineQuantity(1), 40);
  // The typed month 03-2028 is stored as 15 March 2028, the middle of that month.
  EXPECT_EQ(app.receipts()[1].lineExpiry(1), util::MakeDate(2028, 3, 15));
  auto* grid = Named<ui::GridView>(view, "xxx");
  EXPECT_EQ(grid->model()->index(0, 2).data().toString(), U("اموكسيسيلين 500"));
  // After a line is added both inputs are cleared for the next one, and the date label shows the
  // fake clock's time.
  EXPECT_EQ(text1->text(), QString());
  EXPECT_EQ(text2->text(), QString());
  EXPECT_EQ(Named<QLabel>(view, "LLLDate")->text(), QStringLiteral("2025-12-10   12:00:00"));

  // Sending adds the line's 40 units to drug 5's 10, giving 50. It turns the button to Back and
  // disables the inputs that edit the order.
  QTest::mouseClick(Named<QPushButton>(view, "Command7"), Qt::LeftButton);
  EXPECT_EQ(app.drugs()[5].balance(), 50);
  EXPECT_EQ(Named<QPushButton>(view, "Command7")->text(), QStringLiteral("Back"));
  EXPECT_FALSE(text1->isEnabled());
  EXPECT_FALSE(Named<QPushButton>(view, "Command8")->isEnabled());
}

TEST_F(FormInnViewTest, ButtonsGridMenuAndSupplierReachTheLogic) {
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // The lines are added through the logic directly, so the grid already holds two rows before the
  // clicks below.
  logic.Combo1 = "اموكسيسيلين 500";
  logic.Text2 = "4";
  logic.AddLine();
  logic.Combo1 = "باراسيتامول 500";
  logic.AddLine();

  // A click on a line asks whether to remove it, and with the scripted answer the order keeps one
  // line.
  ClickCell(Named<ui::GridView>(view, "xxx"), 2, 2);
  EXPECT_EQ(interaction.questions.back(), receipts::FormInn::kAskRemoveLine);
  EXPECT_EQ(receipts::ReceiptLineCount(app, 1), 1);

  QTest::mouseClick(Named<QPushButton>(view, "LLLMRD"), Qt::LeftButton);
  EXPECT_EQ(interaction.modalScreens.back(), "FFFMRD");

  // The menu actions carry object names, so they are found without walking the menu bar.
  auto* deleteAll = view.findChild<QAction*>(QStringLiteral("MnuDeleteAllFat"));
  ASSERT_NE(deleteAll, nullptr);
  EXPECT_EQ(deleteAll->text(), U("حذف كل الطلبية"));
  deleteAll->trigger();
  EXPECT_EQ(interaction.questions.back(), receipts::FormInn::kAskDeleteAll);

  auto* changeDate = view.findChild<QAction*>(QStringLiteral("mnu_Edit_ChangrDate"));
  ASSERT_NE(changeDate, nullptr);
  changeDate->trigger();
  EXPECT_EQ(interaction.modalScreens.back(), "FFFDay");

  // A new order takes number 2, and "<" steps back to order 1.
  QTest::mouseClick(Named<QPushButton>(view, "Command3"), Qt::LeftButton);  // new order
  EXPECT_EQ(Named<QLabel>(view, "LLL")->text(), QStringLiteral("2"));
  QTest::mouseClick(Named<QPushButton>(view, "Command2"), Qt::LeftButton);  // "<"
  EXPECT_EQ(Named<QLabel>(view, "LLL")->text(), QStringLiteral("1"));
}

class FormRasidStartViewTest : public ReceiptViewTest {};

TEST_F(FormRasidStartViewTest, ADrugIsChosenFromTheGridAndStored) {
  receipts::FormRasidStart logic(app);
  ui::FormRasidStartView view(logic);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), U("الاصردة الافتتاحية"));
  EXPECT_EQ(Named<QLabel>(view, "Label3")->text(),
            U("الارصدة المدخلة يجب ان تكون مطابقة لرصيد الادوية في نهاية احد الشهور"));
  auto* grid = Named<ui::GridView>(view, "xxx");
  // The grid holds 1500 rows, one per drug slot whether or not the drug is named.
  EXPECT_EQ(grid->model()->rowCount(), 1500);

  // Clicking row 5 chooses drug 5. The quantity box starts at 0, and selecting it first lets the
  // typed 120 replace that 0.
  ClickCell(grid, 5, 1);
  EXPECT_EQ(Named<QLabel>(view, "LLLDrugName")->text(), U("اموكسيسيلين 500"));
  auto* quantity = Named<QLineEdit>(view, "TextQ");
  EXPECT_EQ(quantity->text(), QStringLiteral("0"));
  quantity->selectAll();
  QTest::keyClicks(quantity, QStringLiteral("120"));
  auto* month = Named<QComboBox>(view, "ComboM");
  auto* year = Named<QComboBox>(view, "ComboY");
  // Both the month and the year combos hold 13 entries each.
  EXPECT_EQ(month->count(), 13);
  EXPECT_EQ(year->count(), 13);
  month->setCurrentIndex(month->findText(QStringLiteral("6")));
  year->setCurrentIndex(year->findText(QStringLiteral("2026")));
  // Storing sets both the opening balance and the current balance to 120. The chosen month becomes
  // an expiry on the 1st, 1 June 2026, unlike a receipt's 15th.
  QTest::mouseClick(Named<QPushButton>(view, "Command2"), Qt::LeftButton);

  EXPECT_EQ(app.drugs()[5].openingBalance(), 120);
  EXPECT_EQ(app.drugs()[5].balance(), 120);
  EXPECT_EQ(app.drugs()[5].expiryDate(), util::MakeDate(2026, 6, 1));
  // Model row 4 is grid row 5, which now shows the quantity and the expiry as month-year.
  EXPECT_EQ(grid->model()->index(4, 2).data().toString(), QStringLiteral("120"));
  EXPECT_EQ(grid->model()->index(4, 3).data().toString(), QStringLiteral("06-2026"));
}

// The ticket must exist before the logic is built, since a ticket that uses drug 6 disables every
// input, even without the view being shown.
TEST_F(FormRasidStartViewTest, DocumentsCloseTheInputs) {
  app.tickets()[600].setDrugIndex(1, 6);
  receipts::FormRasidStart logic(app);
  ui::FormRasidStartView view(logic);
  for (const char* name : {"TextQ", "ComboM", "ComboY", "Command2"}) {
    EXPECT_FALSE(Named<QWidget>(view, name)->isEnabled()) << name;
  }
}

}  // namespace
