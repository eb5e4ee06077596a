// The views of the panorama, the record of one item and health form 44 show
// their logic's state and hand the user's actions to it; the main window
// opens all three.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/form_day.h"
#include "core/main_services.h"
#include "reports/form44.h"
#include "reports/form_one_drug_history.h"
#include "reports/form_panorama.h"
#include "tests/support/fakes.h"
#include "ui/form44_view.h"
#include "ui/form_one_drug_history_view.h"
#include "ui/form_panorama_view.h"
#include "ui/grid_view.h"
#include "ui/main_services.h"
#include "util/dates.h"
#include "tests/ui/view_helpers.h"

namespace {

using ui_testing::Child;
using ui_testing::ClickCell;

// Both tickets are dated on this day, and the clock reads kDay + 0.75.
const util::OleDate kDay = util::MakeDate(2025, 3, 5);

// Members are built in declaration order, so temp exists before platform takes its path, and app
// comes last, after what it is given.
class ReportMovementViews : public ::testing::Test {
 protected:
  ReportMovementViews() {
    std::filesystem::create_directories(app.DataFolder());
    app.drugs()[12].setDrugName("انسولين");
    app.drugs()[40].setDrugName("اسبرين 81");
    EXPECT_TRUE(app.patients()[7].setName("مني حسن"));
    // Ticket 1 carries drug 12 with 3 and drug 40 with 2. Ticket 2 carries drug 40 with 1. Both
    // are for patient 7.
    Ticket(1, {{12, 3}, {40, 2}});
    Ticket(2, {{40, 1}});
    // The ticket count is set to match the two tickets written above.
    app.settings().setTicketCount(2);
  }
  // Writes each pair into consecutive slots starting at 1. It then dates the ticket n tenths of a
  // day after kDay, so ticket 2 is later than ticket 1 on the same day.
  void Ticket(std::size_t n, std::vector<std::pair<std::int16_t, std::int32_t>> lines) {
    int k = 1;
    for (const auto& [drug, quantity] : lines) {
      app.tickets()[n].setDrugIndex(k, drug);
      app.tickets()[n].setQuantity(k, quantity);
      ++k;
    }
    app.tickets()[n].setTicketDate(kDay + 0.1 * static_cast<double>(n));
    app.tickets()[n].setPatientIndex(7);
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{kDay + 0.75};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(ReportMovementViews, PanoramaListsAndShowsTheSelectedTicket) {
  app.currentDrugNo = 40;
  reports::FormPanorama logic(app);
  ui::FormPanoramaView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("بانوراما"));
  EXPECT_EQ(Child<QPushButton>(view, "LLLDRUG")->text(), QString::fromUtf8("اسبرين 81"));
  // The period starts one year before the clock's day, 2024-03-05, and ends on it.
  EXPECT_EQ(Child<QPushButton>(view, "LLLdate1")->text(), QStringLiteral("2024-03-05"));
  EXPECT_EQ(Child<QPushButton>(view, "LLLDate2")->text(), QStringLiteral("2025-03-05"));

  Child<QPushButton>(view, "Command1")->click();
  // Both tickets carry drug 40. Ticket 2 is dated later and is listed first.
  EXPECT_EQ(logic.Xxx.Text(1, 0), "2");
  EXPECT_EQ(logic.Xxx.Text(2, 0), "1");
  // Row 2 is ticket 1. Its two lines, drug 12 then drug 40, fill the second grid in slot order.
  ClickCell(*view.grid(), 2, 1);
  EXPECT_EQ(logic.xxx2.Text(1, 0), "انسولين");
  EXPECT_EQ(logic.xxx2.Text(2, 0), "اسبرين 81");

  // Answering 1 January 2025 moves the start date, and the label shows it year first.
  interaction.screens["FFFDay"] = [](util::ModalScreen& s) {
    auto& day = static_cast<core::FFFDay&>(s);
    day.Text1 = "1";
    day.Text2 = "1";
    day.Text3 = "2025";
    day.Ok();
  };
  Child<QPushButton>(view, "LLLdate1")->click();
  EXPECT_EQ(Child<QPushButton>(view, "LLLdate1")->text(), QStringLiteral("2025-01-01"));

  // The drug search screen is scripted to pick drug 12 by setting the current drug, as a user's
  // choice would.
  interaction.screens["FFFDS"] = [this](util::ModalScreen&) { app.currentDrugNo = 12; };
  Child<QPushButton>(view, "LLLDRUG")->click();
  EXPECT_EQ(Child<QPushButton>(view, "LLLDRUG")->text(), QString::fromUtf8("انسولين"));
  // After the drug change, Command2 fills the grid again, and the test checks the text in its
  // header row at column 2.
  Child<QPushButton>(view, "Command2")->click();
  EXPECT_EQ(logic.Xxx.Text(0, 2), "وارد");
}

TEST_F(ReportMovementViews, DrugHistoryLabelChoosesTheDrug) {
  reports::FormOneDrugHistory logic(app);
  ui::FormOneDrugHistoryView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  // Before any drug is chosen, the label shows a prompt instead of a name.
  EXPECT_EQ(Child<QPushButton>(view, "LLLDRugName")->text(), QString::fromUtf8("اختر صنف"));
  interaction.screens["FFFDS"] = [this](util::ModalScreen&) { app.currentDrugNo = 40; };
  Child<QPushButton>(view, "LLLDRugName")->click();
  EXPECT_EQ(Child<QPushButton>(view, "LLLDRugName")->text(), QString::fromUtf8("اسبرين 81"));
  // Choosing a drug refills the grid at once. Row 1 is expected to hold the month text 2025-02.
  EXPECT_EQ(logic.Xxx.Text(1, 0), "2025-02");
  EXPECT_EQ(view.grid()->model()->headerData(5, Qt::Horizontal).toString(),
            QString::fromUtf8("صلاحية"));
}

TEST_F(ReportMovementViews, Form44ShowsAndPrints) {
  reports::Form44 logic(app);
  ui::Form44View view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  // The label shows the clock's month and year, 03-2025.
  EXPECT_EQ(Child<QPushButton>(view, "Label1")->text(), QStringLiteral("03-2025"));
  // Command1 fills the grid. The first data row is expected to be drug 12.
  Child<QPushButton>(view, "Command1")->click();
  EXPECT_EQ(logic.XXX.Text(1, 0), "انسولين");
  EXPECT_EQ(logic.XXX.Text(2, 5), "3");
  // Command3 and Command4 are each expected to print once, giving two printouts.
  Child<QPushButton>(view, "Command3")->click();
  Child<QPushButton>(view, "Command4")->click();
  EXPECT_EQ(interaction.printouts, 2);
}

TEST_F(ReportMovementViews, TheMainWindowOpensAllThree) {
  ui::ProgramServices services(app);
  // Each screen is checked as available and then opened in the same pass, so the recorded names
  // follow this list's order.
  for (core::Screen screen :
       {core::Screen::DrugPanorama, core::Screen::DrugReport, core::Screen::Form44}) {
    EXPECT_TRUE(services.Has(screen));
    services.Open(screen);
  }
  EXPECT_EQ(interaction.modalScreens,
            (std::vector<std::string>{"FormPanorama", "FormOneDrugHistory", "Form44"}));
}

}  // namespace
