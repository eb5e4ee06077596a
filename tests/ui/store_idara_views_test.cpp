// The administration store reports' view and form 118's view show their
// logic right to left and hand the user's actions to it; the main window
// opens both.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/form_day.h"
#include "core/main_services.h"
#include "reports/form118_idara.h"
#include "reports/form_report_idara_store.h"
#include "tests/support/fakes.h"
#include "ui/form118_idara_view.h"
#include "ui/form_report_idara_store_view.h"
#include "ui/grid_view.h"
#include "ui/main_services.h"
#include "util/dates.h"
#include "tests/ui/view_helpers.h"

namespace {

using ui_testing::Child;

// Builds the QString from the bytes read explicitly as UTF-8, so the Arabic literals below compare
// equal to the texts the views set.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test gets a fresh App over a fake clock, a fake platform rooted in a temporary folder and a
// scripted interaction, filled with two named drugs, one ticket and one receipt.
class StoreIdaraViews : public ::testing::Test {
 protected:
  StoreIdaraViews() {
    app.settings().setProgramType(1004);
    app.settings().setTicketCount(100);
    app.drugs()[1].setDrugName("اسبرين 81");
    app.drugs()[1].setTherapeuticGroup(11);
    app.drugs()[2].setDrugName("انسولين");
    app.drugs()[2].setTherapeuticGroup(60);
    // Ticket 1 dispenses 6 of drug 2 on 12 February 2025. That falls inside the period 1 February
    // to 1 March answered later, so the consumption report lists drug 2 with quantity 6.
    storage::TicketRecord& t = app.tickets()[1];
    t.setDrugIndex(1, 2);
    t.setQuantity(1, 6);
    t.setTicketDate(util::MakeDateTime(2025, 2, 12, 11, 0, 0));
    // Receipt 1 brings 40 of drug 2 on 3 February, which gives Form118 its 40 received; with
    // nothing before and 6 dispensed, 0 + 40 - 6 leaves 34.
    storage::ReceiptRecord& r = app.receipts()[1];
    r.setLineDrug(1, 2);
    r.setLineQuantity(1, 40);
    r.setReceiptDate(util::MakeDate(2025, 2, 3));
  }


  // Scripts each later showing of FFFDay: the showing takes the next date of days, writes its day,
  // month and year as texts and presses Ok. With {1 February, 1 March}, the first showing gets
  // 1/2/2025 and the second 1/3/2025. A further showing makes days.at throw, so an unexpected date
  // prompt fails the test.
  void AnswerDays(std::vector<util::OleDate> days) {
    interaction.screens["FFFDay"] = [days, next = std::size_t{0}](util::ModalScreen& s) mutable {
      auto& dialog = static_cast<core::FFFDay&>(s);
      const util::CivilDateTime c = util::ToCivil(days.at(next++));
      dialog.Text1 = std::to_string(c.day);
      dialog.Text2 = std::to_string(c.month);
      dialog.Text3 = std::to_string(c.year);
      dialog.Ok();
    };
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{util::MakeDateTime(2025, 3, 12, 9, 0, 0)};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  // Members are built in declaration order, and app takes the clock, platform and interaction
  // declared above it, so they exist before it and outlive it.
  core::App app{clock, platform, interaction};
};

TEST_F(StoreIdaraViews, ReportsViewCarriesEveryMenuEntryAndShowsTheChosenReport) {
  reports::FormReportIdaraStore logic(app);
  ui::FormReportIdaraStoreView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), U("تقارير مخازن ادارات الصيدلة"));

  const QList<QAction*> menus = view.menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  std::vector<QString> captions;
  // Flattens the captions in menu order: each top menu, then its entries, then one level of
  // submenu entries right after the entry that holds them.
  for (QAction* menu : menus) {
    captions.push_back(menu->text());
    for (QAction* entry : menu->menu()->actions()) {
      captions.push_back(entry->text());
      if (entry->menu() != nullptr) {
        for (QAction* sub : entry->menu()->actions()) captions.push_back(sub->text());
      }
    }
  }
  EXPECT_EQ(captions,
            (std::vector<QString>{U("التقارير"), U("استهلاك الاصناف حسب الفارماكولوجي"),
                                  U("ادوية المتوطنة"), U("فواتير دخلت بتواريخ غير منطقية"),
                                  U("الاصناف"), U("تتبع تاريخ صنف"), U("اكسيل"),
                                  U("حفظ في ملف اكسيل"), U("فلترة"), U("ابقاء علي"),
                                  U("اذالة من الجدول"), U("ادوات"), U("نسخ عرض اعمدة الجدول")}));

  // The consumption report asks for two days through FFFDay, start then end, which appear in the
  // title below as 01-02-2025 and 01-03-2025.
  AnswerDays({util::MakeDate(2025, 2, 1), util::MakeDate(2025, 3, 1)});
  Child<QAction>(view, "mnuUseByClass")->trigger();
  EXPECT_EQ(view.title()->text(),
            U("اجمالي المنصرف في فترة من  01-02-2025  الي 01-03-2025  مرتبة حسب الفارماكولوجي "));
  // The model pointer is read once and checked again after the next report, so the grid must keep
  // one model and refill it.
  const QAbstractItemModel* model = view.grid()->model();
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), U("التصنيف"));
  EXPECT_EQ(model->data(model->index(0, 1)).toString(), U("انسولين"));
  EXPECT_EQ(model->data(model->index(0, 4)).toString(), QStringLiteral("6"));

  // No dates are queued for this report; had it shown FFFDay, the scripted answer would run past
  // both dates and throw.
  Child<QAction>(view, "mnuFutureDated")->trigger();
  EXPECT_EQ(view.title()->text(), U("الفواتير التي دخلت بتواريخ غير منطقية"));
  EXPECT_EQ(model->columnCount(), 4);

  // The endemic entry does nothing; a click on the window copies the widths.
  Child<QAction>(view, "mnuEndemic")->trigger();
  EXPECT_EQ(view.title()->text(), U("الفواتير التي دخلت بتواريخ غير منطقية"));
  // Clicks 3 pixels inside the window's bottom left corner; the expected clipboard text carries
  // widths for the four columns of the grid just shown.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(3, view.height() - 3));
  EXPECT_EQ(platform.clipboard, "FlxSetColumnWdth Xxx,\"3675-0-3090-2505\"");
}

TEST_F(StoreIdaraViews, Form118ViewListsTheDrugsAndShowsTheChosenOnesMonth) {
  reports::Form118Idara logic(app);
  ui::Form118IdaraView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QStringLiteral("118"));
  // The month button opens on 202502, in the year-then-month form that FormatYearMonth writes.
  EXPECT_EQ(view.month()->text(), QStringLiteral("202502"));
  ASSERT_EQ(view.list()->count(), 2);
  EXPECT_EQ(view.list()->item(1)->text(), U("انسولين"));

  QListWidget* list = view.list();
  const QRect second = list->visualItemRect(list->item(1));
  // Clicking the centre of the second item chooses drug 2 and fills both grids and the four
  // balance labels for the shown month.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(view.receipts()->model()->data(view.receipts()->model()->index(0, 3)).toString(),
            QStringLiteral("40"));
  EXPECT_EQ(view.dispensed()->model()->data(view.dispensed()->model()->index(0, 1)).toString(),
            QStringLiteral("2025-02-12"));
  EXPECT_EQ(Child<QLabel>(view, "LLLSabiq")->text(), QStringLiteral("0"));
  EXPECT_EQ(Child<QLabel>(view, "LLLwarid")->text(), QStringLiteral("40"));
  EXPECT_EQ(Child<QLabel>(view, "LLLMonsarif")->text(), QStringLiteral("6"));
  EXPECT_EQ(Child<QLabel>(view, "LLLBaqi")->text(), QStringLiteral("34"));

  // Only the month and year of the answered day count: 9 January 2025 turns the button to 202501.
  AnswerDays({util::MakeDate(2025, 1, 9)});
  view.month()->click();
  EXPECT_EQ(view.month()->text(), QStringLiteral("202501"));
}

// Each Open adds its screen's name to modalScreens, in call order.
TEST_F(StoreIdaraViews, TheMainWindowOpensBothScreens) {
  ui::ProgramServices services(app);
  EXPECT_TRUE(services.Has(core::Screen::VariousReports));
  EXPECT_TRUE(services.Has(core::Screen::Form118));
  services.Open(core::Screen::VariousReports);
  services.Open(core::Screen::Form118);
  EXPECT_EQ(interaction.modalScreens,
            (std::vector<std::string>{"FormReportIdaraStore", "Form118Idara"}));
}

}  // namespace
