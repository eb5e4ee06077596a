// The ticket screen's view hands what is typed to its logic and shows its
// state, right to left.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/settings.h"
#include "dispensing/form_oot.h"
#include "drugs/form_ds.h"
#include "tests/support/fakes.h"
#include "ui/form_oot_view.h"
#include "ui/grid_view.h"
#include "util/dates.h"

namespace {

using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// Turns UTF-8 literals into QString for comparing with captions.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Finds a widget by object name and records a failure naming it if it is missing. It uses EXPECT
// rather than ASSERT, because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns a pointer.
template <class W>
W* Named(const QWidget& view, const char* name) {
  W* widget = view.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

class FormOotViewTest : public ::testing::Test {
 protected:
  FormOotViewTest() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setCurrentUser(3);
    app.settings().setTicketCount(20000);
    app.settings().setProgramType(core::kOutpatient);
    app.lastBalanceRecompute = clock.Now();
    app.drugs()[5].setDrugName("AMOXIL 500");
    // Drug 5's balance of 10 and normal-out quantity of 2 are what the view fills in when 5 is
    // typed.
    app.drugs()[5].setBalance(10);
    app.drugs()[5].setNormalOut(2);
  }

  TempFolder temp;
  // The backup folder checked at the end is named from this clock's two-digit year, month and day.
  FakeClock clock{util::MakeDateTime(2025, 12, 10, 12, 0, 0)};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(FormOotViewTest, ShowsTheTicketRightToLeft) {
  dispensing::FormOot logic(app);
  ui::FormOotView view(logic);
  view.show();
  // Waits until the window is exposed, so focus and key events reach its widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), U("ادوية منصرفة"));
  EXPECT_EQ(Named<QPushButton>(view, "LLL")->text(), QString::fromStdString(logic.LLL()));
  EXPECT_EQ(Named<QPushButton>(view, "Command7")->text(), U("حفظ"));
  EXPECT_EQ(Named<QPushButton>(view, "Command3")->text(), U("جديد"));
  EXPECT_EQ(Named<QLabel>(view, "LLLMaridTitle")->text(), U("المريض"));
  // The outpatient program has no state-expense panel.
  EXPECT_FALSE(Named<QWidget>(view, "PPPNafaqa")->isVisible());
  EXPECT_NE(Named<ui::GridView>(view, "Xxx"), nullptr);
  EXPECT_NE(Named<QLabel>(view, "LLLStatus"), nullptr);
  EXPECT_NE(Named<QLabel>(view, "LLLCode"), nullptr);
}

TEST_F(FormOotViewTest, ANumberAndAQuantityWithEnterAddALine) {
  dispensing::FormOot logic(app);
  ui::FormOotView view(logic);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // The logic shows a ticket as soon as it is built; that ticket's number indexes app.tickets()
  // below.
  const std::int32_t ticket = logic.shown();
  ASSERT_GT(ticket, 0);

  auto* text1 = Named<QLineEdit>(view, "Text1");
  auto* text2 = Named<QLineEdit>(view, "Text2");
  // Typing drug number 5 fills in its name, its normal quantity of 2 and its balance of 10.
  QTest::keyClicks(text1, QStringLiteral("5"));
  EXPECT_EQ(Named<QComboBox>(view, "Combo1")->currentText(), QStringLiteral("AMOXIL 500"));
  EXPECT_EQ(text2->text(), QStringLiteral("2"));
  EXPECT_EQ(Named<QLineEdit>(view, "TextRasid")->text(), QStringLiteral("10"));
  QTest::keyClick(text1, Qt::Key_Return);

  // The suggested 2 is replaced by 4 before Enter adds the line, so the record holds 4.
  text2->clear();
  QTest::keyClicks(text2, QStringLiteral("4"));
  QTest::keyClick(text2, Qt::Key_Return);

  const auto& record = app.tickets()[static_cast<std::size_t>(ticket)];
  EXPECT_EQ(record.drugIndex(1), 5);
  EXPECT_EQ(record.quantity(1), 4);
  // Row 1, column 5 of the grid shows the added drug's name.
  EXPECT_EQ(logic.Xxx().Text(1, 5), "AMOXIL 500");

  // Ctrl+S saves the ticket from wherever the focus is.
  QTest::keyClick(text1, Qt::Key_S, Qt::ControlModifier);
  // Saving sets the ticket's state to -1, and the save button's caption changes.
  EXPECT_EQ(record.state(), -1);
  EXPECT_EQ(Named<QPushButton>(view, "Command7")->text(), U("الغاء الحفظ"));
}

TEST_F(FormOotViewTest, TheMenusAndTheSmallButtonsReachTheirCommands) {
  app.settings().setTicketLayout(0);
  dispensing::FormOot logic(app);
  ui::FormOotView view(logic);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  // The three menus in their order, with their entries.
  QStringList titles;
  // The menu bar has no object name, so it is looked up with an empty one.
  for (QAction* menu : Named<QMenuBar>(view, "")->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{U("طباعة"), U("تقارير"), U("تحرير")}));
  QStringList printEntries;
  // Separators are skipped in the print menu; the edit menu below is listed whole.
  for (QAction* entry : Named<QMenu>(view, "mnu_Print")->actions()) {
    if (!entry->isSeparator()) printEntries << entry->text();
  }
  EXPECT_EQ(printEntries,
            (QStringList{U("اصل وصورة علي ورق ايه فور-نموذج 1"), U("اصل وصورة علي ورق ايه فور-نموذج 2"),
                         U("طباعة التذكرة الحالية علي ورق ايه فايف"), U("كل اربع تذاكر في ورقة ايه فور"),
                         U("طباعة التذكرة الحالية علي ورق ايه فايف رسم شرا"),
                         U("طباعة   30 صنف   برسم الشراء ايه  4"), U("ضبط الهامش الافقي")}));
  QStringList editEntries;
  for (QAction* entry : Named<QMenu>(view, "mnu_Edit")->actions()) editEntries << entry->text();
  EXPECT_EQ(editEntries, (QStringList{U("اضافة دواء الي التذكرة"), U("تغيير تاريخ التذكرة الحالية"),
                                      U("تغيير تاريخ مجموعة تذاكر")}));

  // F4 anywhere on the screen opens the drug pick list.
  Named<QLineEdit>(view, "Text1")->setFocus();
  QTest::keyClick(Named<QLineEdit>(view, "Text1"), Qt::Key_F4);
  // F4 opens only the drug search screen, which is recorded under its kName.
  EXPECT_EQ(interaction.modalScreens, std::vector<std::string>{std::string(drugs::FormDs::kName)});

  // "^" copies the data files; "P" before any printout says how to start.
  ASSERT_TRUE(Named<QPushButton>(view, "Label7")->isEnabled());
  // Before any hover, the code label shows its default caption.
  EXPECT_EQ(Named<QLabel>(view, "LLLCode")->text(), U("اوامر متغيرة"));
  QTest::mouseMove(Named<QPushButton>(view, "Label7"));
  // The caption follows the hovered button; QTRY waits for the hover events to be handled.
  QTRY_COMPARE(Named<QLabel>(view, "LLLCode")->text(), U("نسخة احتياطية"));
  QTest::mouseMove(Named<QPushButton>(view, "LLLPRINT"));
  QTRY_COMPARE(Named<QLabel>(view, "LLLCode")->text(), U("اطبع"));
  // With no printout made yet, the print button only shows a single message.
  QTest::mouseClick(Named<QPushButton>(view, "LLLPRINT"), Qt::LeftButton);
  EXPECT_EQ(interaction.MessageTexts(),
            std::vector<std::string>{"نفذ امر طباعة من قائمة الطباعة كاول مرة فقط"});

  // A data file is written so the backup has something to copy.
  std::ofstream(app.DataFolder() / "DrugOP.vlk") << "drugs";
  QTest::mouseClick(Named<QPushButton>(view, "Label7"), Qt::LeftButton);
  // The copy goes under a folder named from the clock's date, keeping the Files/DBI layout.
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Varavizid-Backup" / "251210" / "Files" /
                                      "DBI" / "DrugOP.vlk"));
  EXPECT_TRUE(view.isEnabled());
  // The view is enabled again after the copy, and the backup added no message to the one from
  // printing.
  EXPECT_EQ(interaction.messages.size(), 1u);
}

}  // namespace
