// The views of the daily report, the day table and the item tracking show
// their logic's state and hand the user's actions to it; the main window
// opens the first two.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/form_day.h"
#include "core/main_services.h"
#include "reports/form_patient_drugs.h"
#include "reports/form_track_item_inoot.h"
#include "reports/form_yaomy.h"
#include "tests/support/fakes.h"
#include "ui/form_patient_drugs_view.h"
#include "ui/form_track_item_inoot_view.h"
#include "ui/form_yaomy_view.h"
#include "ui/main_services.h"
#include "util/dates.h"
#include "tests/ui/view_helpers.h"

namespace {

using ui_testing::Child;
using ui_testing::ClickCell;

// All three tickets are dated on this day, and the fake clock reads its evening, kDay + 0.75, so
// the screens open on this day.
const util::OleDate kDay = util::MakeDate(2025, 3, 5);

// Members are built in declaration order, so temp exists before platform takes its path, and app
// is built last, after the clock, platform and interaction it is given.
class ReportDailyViews : public ::testing::Test {
 protected:
  ReportDailyViews() {
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setTicketCount(20000);
    // Drugs 12 and 40 and patient 7 are the only named records that the assertions look for.
    app.drugs()[12].setDrugName("انسولين");
    app.drugs()[40].setDrugName("اسبرين 81");
    EXPECT_TRUE(app.patients()[7].setName("مني حسن"));
    // Drug 40 appears on tickets 2 and 3 with 2 and 1, giving a total of 3 and the tracking rows 2
    // then 1. Drug 12 appears once, with 3.
    Line(1, 12, 3);
    Line(2, 40, 2);
    Line(3, 40, 1);
  }
  // Writes slot 1 of a ticket and dates it a tenth of a day per ticket number after kDay. Ticket 3
  // sits at kDay + 0.3, still on the same day and before the clock's kDay + 0.75.
  void Line(std::size_t ticket, std::int16_t drug, std::int32_t quantity) {
    app.tickets()[ticket].setDrugIndex(1, drug);
    app.tickets()[ticket].setQuantity(1, quantity);
    app.tickets()[ticket].setTicketDate(kDay + 0.1 * static_cast<double>(ticket));
    app.tickets()[ticket].setPatientIndex(7);
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{kDay + 0.75};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(ReportDailyViews, DailyReportButtonsAndARowClick) {
  reports::FormYaomy logic(app);
  ui::FormYaomyView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("المنصرف اليومي"));
  // Before any day is chosen, the button shows the clock's day as dd-mm-yyyy.
  EXPECT_EQ(Child<QPushButton>(view, "CmdDate")->text(), QStringLiteral("05-03-2025"));

  // Command1 runs the report. Row 1 is drug 40 with 3, the sum of tickets 2 and 3.
  Child<QPushButton>(view, "Command1")->click();
  EXPECT_EQ(logic.xxx.Text(1, 0), "40");
  EXPECT_EQ(logic.xxx.Text(1, 2), "3");

  // find returning 0 means the copied text starts with the first drug's name.
  Child<QPushButton>(view, "Command3")->click();
  EXPECT_EQ(platform.clipboard.find("انسولين"), 0u);

  Child<QPushButton>(view, "Command2")->click();
  EXPECT_EQ(interaction.printouts, 1);

  int tracked = 0;
  // Scripted screens run by name when the view opens them. This one only counts the opening.
  interaction.screens["FormTrackItemInoot"] = [&](util::ModalScreen&) { ++tracked; };
  // Row 2, column 1 is drug 12's row, so the click both opens the tracking screen and makes 12 the
  // current drug.
  ClickCell(*view.grid(), 2, 1);
  EXPECT_EQ(tracked, 1);
  EXPECT_EQ(app.currentDrugNo, 12);

  // The day dialog is answered with 6 March 2025 and confirmed. The cast relies on FFFDay being
  // the screen passed under that name.
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "6";
    day.Text2 = "3";
    day.Text3 = "2025";
    day.Ok();
  };
  Child<QPushButton>(view, "CmdDate")->click();
  EXPECT_EQ(Child<QPushButton>(view, "CmdDate")->text(), QStringLiteral("06-03-2025"));
  // No ticket is dated 6 March, and row 1 is expected to be empty after the date changes.
  EXPECT_EQ(logic.xxx.Text(1, 0), "");
}

TEST_F(ReportDailyViews, TrackingFillsItsGridWhenShown) {
  app.currentDrugNo = 40;
  app.chosenDay = kDay;
  reports::FormTrackItemInoot logic(app, kDay, kDay);
  ui::FormTrackItemInootView view(logic);
  // Nothing is filled until the view is shown.
  EXPECT_EQ(logic.Xxx2.Text(1, 0), "");
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Child<QLabel>(view, "LLLDrugName")->text(), QString::fromUtf8("اسبرين 81"));
  // This label uses year-month-day, unlike the dd-mm-yyyy of the daily report's date button.
  EXPECT_EQ(Child<QLabel>(view, "LLLdate1")->text(), QStringLiteral("2025-03-05"));
  // Tickets 2 and 3 give drug 40's quantities, 2 and 1, in ticket order.
  EXPECT_EQ(logic.Xxx2.Text(1, 0), "3");
  EXPECT_EQ(logic.Xxx2.Text(2, 0), "2");
  EXPECT_EQ(view.grid()->model()->headerData(2, Qt::Horizontal).toString(),
            QString::fromUtf8("جهة الصرف"));
}

TEST_F(ReportDailyViews, DayTableStartAndSave) {
  reports::FormPatientDrugs logic(app);
  ui::FormPatientDrugsView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  // The dialog returns the fixture's own day, 5 March.
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "5";
    day.Text2 = "3";
    day.Text3 = "2025";
    day.Ok();
  };
  Child<QPushButton>(view, "Command1")->click();
  // Row 1 starts with patient 7's name, and row 0 holds drug names across the columns.
  EXPECT_EQ(logic.Xxx.Text(1, 0), "مني حسن");
  EXPECT_EQ(logic.Xxx.Text(0, 2), "اسبرين 81");
  Child<QPushButton>(view, "CmdSave")->click();
  // The table is saved to the Desktop folder under the fake platform's root.
  EXPECT_TRUE(std::filesystem::exists(platform.root / "Desktop" / "Drugs2Day.csv"));
}

TEST_F(ReportDailyViews, TheMainWindowOpensTheDailyReportAndTheDayTable) {
  ui::ProgramServices services(app);
  for (core::Screen screen : {core::Screen::DailyReport, core::Screen::PatientsAndDrugs}) {
    EXPECT_TRUE(services.Has(screen));
  }
  // Each Open is expected to show exactly one modal screen, recorded by name in call order.
  services.Open(core::Screen::DailyReport);
  services.Open(core::Screen::PatientsAndDrugs);
  EXPECT_EQ(interaction.modalScreens, (std::vector<std::string>{"FormYaomy", "FormPatientDrugs"}));
}

}  // namespace
