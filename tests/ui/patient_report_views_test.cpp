// The patient reports' views show their logic right to left and hand the
// clicks to it; the main window's entries of both screens are enabled.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "core/app.h"
#include "core/form_day.h"
#include "core/main_services.h"
#include "dispensing/form_ptnt.h"
#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "tests/support/fakes.h"
#include "ui/form_marid_drugs_view.h"
#include "ui/form_marid_q2_view.h"
#include "ui/main_services.h"
#include "util/dates.h"

namespace {

// Tickets 1 and 2 go to patient 1 and ticket 3 goes to patient 2. Each ticket hands out 2 units of
// drug 1, priced 10, in February 2025.
class PatientReportViews : public ::testing::Test {
 protected:
  PatientReportViews() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setTicketCount(3);
    app.drugs()[1].setDrugName("Augmentin");
    app.drugs()[1].setTenderPrice(10);
    app.drugs()[1].setPurchaseFeeRate(5);
    EXPECT_TRUE(app.patients()[1].setName("سعيد محمود"));
    EXPECT_TRUE(app.patients()[2].setName("فاطمة علي"));
    for (std::size_t n = 1; n <= 3; ++n) {
      auto& t = app.tickets()[n];
      t.setDrugIndex(1, 1);
      t.setQuantity(1, 2);
      // n + 2 dates the tickets 3, 4 and 5 February, inside the default range of the previous
      // month.
      t.setTicketDate(util::MakeDate(2025, 2, static_cast<int>(n) + 2));
      t.setPatientIndex(n == 3 ? 2 : 1);
    }
  }

  // The texts are flattened in menu order: each top menu's caption comes first, followed by its
  // entries' captions. This lets one list compare the whole menu bar.
  static QStringList MenuTexts(QMenuBar* bar) {
    QStringList texts;
    for (QAction* menu : bar->actions()) {
      texts << menu->text();
      for (QAction* entry : menu->menu()->actions()) texts << entry->text();
    }
    return texts;
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{util::MakeDateTime(2025, 3, 15, 10, 0, 0)};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(PatientReportViews, TheStatisticsRunAndAClickOnAPatientListsHisDrugs) {
  reports::FormMaridQ2 logic(app);
  ui::FormMaridQ2View view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("احصائيات مفصلة"));
  EXPECT_EQ(view.date1()->text(), QStringLiteral("01-02-2025"));
  EXPECT_EQ(view.date2()->text(), QStringLiteral("28-02-2025"));
  EXPECT_EQ(view.run()->text(), QString::fromUtf8("تنفيذ"));
  EXPECT_FALSE(view.wait()->isVisible());
  EXPECT_EQ(MenuTexts(view.menu()),
            (QStringList{QString::fromUtf8("ترتيب"), QString::fromUtf8("حسب الاسم"),
                         QString::fromUtf8("اكسيل"), QString::fromUtf8("حفظ الي اكسيل")}));

  QTest::mouseClick(view.run(), Qt::LeftButton);
  // The first column gives 2 and 1, matching patient 1's two tickets and patient 2's one.
  EXPECT_EQ(logic.XXX.Text(1, 0), "2");
  EXPECT_EQ(logic.XXX.Text(2, 0), "1");
  // After the run the button is enabled again and the wait indicator is hidden again, so it never
  // stays on once the run returns.
  EXPECT_TRUE(view.run()->isEnabled());
  EXPECT_FALSE(view.wait()->isVisible());

  // Clicking the centre of the cell's visual rectangle in the viewport reaches the table as a real
  // click would. The resulting totals are patient 1's.
  const QModelIndex second = view.patients()->model()->index(1, 1);
  QTest::mouseClick(view.patients()->viewport(), Qt::LeftButton, {},
                    view.patients()->visualRect(second).center());
  EXPECT_EQ(logic.XXX2.Text(1, 1), "Augmentin");
  // Internal total 2 tickets × 2 units × price 10 = 40, and the difference shown is 42.8 − 40 =
  // 2.8.
  EXPECT_EQ(view.totalInternal()->text(), QStringLiteral("40"));
  EXPECT_EQ(view.totalExternal()->text(), QStringLiteral("42.8"));
  EXPECT_EQ(view.difference()->text(), QStringLiteral("2.8"));
  // Listing a patient's drugs prints nothing.
  EXPECT_EQ(interaction.printouts, 0);
}

TEST_F(PatientReportViews, ThePatientsDrugsListForTheChosenPatient) {
  // The scripted pick list narrows the names by the typed fragment and chooses the first entry, so
  // a click on the name label selects patient 2.
  interaction.screens[std::string(dispensing::FFFPTNT::kName)] = [](util::ModalScreen& s) {
    auto& list = static_cast<dispensing::FFFPTNT&>(s);
    list.SetText1("فاطمة");
    list.ChooseEntry(0);
  };
  reports::FormMaridDrugs logic(app);
  ui::FormMaridDrugsView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("ادوية مريض عن مدة"));
  EXPECT_EQ(view.ok()->text(), QStringLiteral("OK"));
  EXPECT_EQ(MenuTexts(view.menu()),
            (QStringList{QString::fromUtf8("اكسيل"), QString::fromUtf8("حفظ الي اكسيل"),
                         QString::fromUtf8("طباعة"), QString::fromUtf8("طباعة نموذج ايه 4")}));
  QTest::mouseClick(view.name(), Qt::LeftButton);
  EXPECT_EQ(view.name()->text(), QString::fromUtf8("فاطمة علي"));
  // Each day dialog is scripted with day, month and year and then confirmed. The script is
  // replaced before the second click so the range becomes 1 to 28 February 2025.
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "1";
    day.Text2 = "2";
    day.Text3 = "2025";
    day.Ok();
  };
  QTest::mouseClick(view.date1(), Qt::LeftButton);
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "28";
    day.Text2 = "2";
    day.Text3 = "2025";
    day.Ok();
  };
  QTest::mouseClick(view.date2(), Qt::LeftButton);
  // Once chosen through the day dialog, the dates show as year-month-day.
  EXPECT_EQ(view.date1()->text(), QStringLiteral("2025-02-01"));
  EXPECT_EQ(view.date2()->text(), QStringLiteral("2025-02-28"));
  QTest::mouseClick(view.ok(), Qt::LeftButton);
  // Patient 2's single ticket gives 2 units × price 10 = 20, and its row adds 20 + 1 + 1.4 = 22.4,
  // the value the total label repeats.
  EXPECT_EQ(logic.Xxx.Row(1),
            (std::vector<std::string>{"1", "Augmentin", "2", "20", "1", "1.4", "22.4"}));
  EXPECT_EQ(view.total()->text(), QStringLiteral("22.4"));
}

// Both screens are available from the main window's services, and opening them records their names
// in the order opened.
TEST_F(PatientReportViews, TheMainWindowReachesBothScreens) {
  ui::ProgramServices services(app);
  EXPECT_TRUE(services.Has(core::Screen::DetailedStatistics));
  EXPECT_TRUE(services.Has(core::Screen::PatientDrugsInPeriod));
  services.Open(core::Screen::DetailedStatistics);
  services.Open(core::Screen::PatientDrugsInPeriod);
  EXPECT_EQ(interaction.modalScreens, (std::vector<std::string>{"FormMaridQ2", "FormMaridDrugs"}));
}

}  // namespace
