// The views of the average consumption, the shortages, the stagnant stock
// and the expiry list show their logic's state and hand the user's actions
// to it; the main window opens them and starts the balances printout.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/form_day.h"
#include "core/main_services.h"
#include "receipts/form_mrd.h"
#include "reports/form_needs.h"
#include "reports/form_rates.h"
#include "tests/support/fakes.h"
#include "ui/form_needs_view.h"
#include "ui/form_rates_view.h"
#include "ui/main_services.h"
#include "util/dates.h"
#include "tests/ui/view_helpers.h"

namespace {

using ui_testing::Child;

// This is noon on 15 June 2025. The report dates below count from this day.
const util::OleDate kToday = util::MakeDate(2025, 6, 15) + 0.5;

class ReportRatesViews : public ::testing::Test {
 protected:
  // Drug 12 is below its minimum (300 < 400), expired on 20 May 2025 before the clock's day, and
  // supplied by store 2, whose name is set below. Ticket 1 gives it 9 five days earlier.
  ReportRatesViews() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setTicketCount(1);
    storage::DrugRecord& drug = app.drugs()[12];
    drug.setDrugName("انسولين");
    drug.setBalance(300);
    drug.setMinimumStock(400);
    drug.setMaximumStock(500);
    drug.setSupplyStore(2);
    drug.setExpiryDate(util::MakeDate(2025, 5, 20));
    app.tickets()[1].setDrugIndex(1, 12);
    app.tickets()[1].setQuantity(1, 9);
    app.tickets()[1].setTicketDate(kToday - 5);
    EXPECT_TRUE(app.suppliers()[2].setName("الشركة المصرية"));
  }
  // The lambda captures by value, so the scripted answer keeps day, month and year after AnswerDay
  // returns. A later call replaces the earlier script under the same name.
  void AnswerDay(int day, int month, int year) {
    interaction.screens["FFFDay"] = [=](util::ModalScreen& s) {
      auto& dialog = static_cast<core::FFFDay&>(s);
      dialog.Text1 = std::to_string(day);
      dialog.Text2 = std::to_string(month);
      dialog.Text3 = std::to_string(year);
      dialog.Ok();
    };
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{kToday};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(ReportRatesViews, AverageConsumptionDatesRunAndSave) {
  reports::FormRates logic(app);
  ui::FormRatesView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("متوسط الاستهلاك"));
  // The default start is 90 days before the clock's day: 17 March plus 30, 60 and 90 days reaches
  // 16 April, 16 May and 15 June.
  EXPECT_EQ(Child<QPushButton>(view, "LLLD1")->text(), QStringLiteral("17-03-2025"));
  EXPECT_EQ(Child<QPushButton>(view, "LLLD2")->text(), QStringLiteral("15-06-2025"));

  // VelkButtonBlue3 runs the report. Grid row 12 is drug 12, and its 9 comes from ticket 1 within
  // the default period.
  Child<QPushButton>(view, "VelkButtonBlue3")->click();
  EXPECT_EQ(logic.xxx.Text(12, 2), "9");
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{"Finished"});

  // The save is a menu action, triggered directly. The CSV lands on the fake platform's Desktop.
  Child<QAction>(view, "mnuSave")->trigger();
  EXPECT_TRUE(std::filesystem::exists(platform.root / "Desktop" / "Rates.csv"));

  // Ticket 1 (10 June) still lies inside a period starting 1 June. The empty cell therefore shows
  // that a date change clears the results rather than recomputing them.
  AnswerDay(1, 6, 2025);
  Child<QPushButton>(view, "LLLD1")->click();
  EXPECT_EQ(Child<QPushButton>(view, "LLLD1")->text(), QStringLiteral("01-06-2025"));
  EXPECT_EQ(logic.xxx.Text(12, 2), "");
}

TEST_F(ReportRatesViews, ShortagesStagnantAndExpiryButtons) {
  reports::FormNeeds needs(app);
  ui::FormNeedsView needsView(needs);
  needsView.show();
  EXPECT_EQ(needsView.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(needsView.windowTitle(), QString::fromUtf8("استكشاف النواقص"));
  Child<QPushButton>(needsView, "Command1")->click();
  // The 200 matches the maximum of 500 less the balance of 300, and the 300 is the balance itself.
  EXPECT_EQ(needs.xxx.Row(1), (std::vector<std::string>{"12", "انسولين", "200", "300"}));
  // The supplier dialog is scripted to select its first entry and send.
  interaction.screens["FFFMRD"] = [](util::ModalScreen& s) {
    auto& dialog = static_cast<receipts::FormMrd&>(s);
    dialog.Select(0);
    dialog.Send();
  };
  // The grid is cut to one row first, so the second row expected next can only come from Command2.
  needs.xxx.SetRows(1);
  Child<QPushButton>(needsView, "Command2")->click();
  EXPECT_EQ(needs.xxx.Rows(), 2);

  reports::FormRawakid stagnant(app);
  ui::FormRawakidView stagnantView(stagnant);
  stagnantView.show();
  EXPECT_EQ(stagnantView.windowTitle(), QString::fromUtf8("الرواكد"));
  // The rule text is given as data and size, so it need not end in a null character.
  EXPECT_EQ(Child<QLabel>(stagnantView, "Label1")->text(),
            QString::fromUtf8(reports::FormRawakid::kRule.data(),
                              static_cast<int>(reports::FormRawakid::kRule.size())));
  Child<QPushButton>(stagnantView, "Command1")->click();
  // 9 in 5 days: 54.9 a month, 300 last 5.5 months: not stagnant.
  EXPECT_EQ(stagnant.xxx.Rows(), 1);

  reports::FormExpire expiry(app);
  ui::FormExpireView expiryView(expiry);
  expiryView.show();
  EXPECT_EQ(expiryView.windowTitle(), QString::fromUtf8("الادوة منتهية الصلاحية"));
  // With no month chosen, the button shows no text.
  EXPECT_EQ(Child<QPushButton>(expiryView, "Command2")->text(), QString());
  AnswerDay(1, 6, 2025);
  Child<QPushButton>(expiryView, "Command2")->click();
  // The day of the answer is dropped; only month and year show.
  EXPECT_EQ(Child<QPushButton>(expiryView, "Command2")->text(), QStringLiteral("06-2025"));
  // Column 3 of row 1 shows drug 12's expiry month, May 2025.
  EXPECT_EQ(expiry.xxx.Text(1, 3), "05-2025");
}

TEST_F(ReportRatesViews, TheMainWindowOpensTheScreensAndStartsThePrintout) {
  ui::ProgramServices services(app);
  for (core::Screen screen :
       {core::Screen::AverageUse, core::Screen::ShortageReport, core::Screen::StagnantReport,
        core::Screen::ExpiryDates, core::Screen::BalancesAndRates}) {
    EXPECT_TRUE(services.Has(screen));
    // BalancesAndRates opens no screen. It asks for confirmation and prints, so four names are
    // recorded for five entries.
    services.Open(screen);
  }
  EXPECT_EQ(interaction.modalScreens,
            (std::vector<std::string>{"FormRates", "FormNeeds", "FormRawakid", "FormExpire"}));
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{"انقر موافق لبدأ عملية الطباعة"});
  EXPECT_EQ(interaction.printouts, 1);
}

}  // namespace
