// The accounts screen's view shows its logic right to left, hands the
// clicks on the category and on OK to it, and the main window's entries
// of the accounts and the handover minutes are enabled.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "core/app.h"
#include "core/main_services.h"
#include "reports/accounts.h"
#include "tests/support/fakes.h"
#include "ui/formcalcu_view.h"
#include "ui/main_services.h"
#include "util/dates.h"

namespace {

// The fake clock stands in mid-March 2025, and the screen's default range is the whole previous
// month, 1 to 28 February. Tickets 1 and 2 carry classification 0 and ticket 3 carries 66.
class FormcalcuViewTest : public ::testing::Test {
 protected:
  FormcalcuViewTest() {
    // The data folder must exist before the logic or the main window's services write to it.
    std::filesystem::create_directories(app.DataFolder());
    app.settings().setTicketCount(10);
    app.drugs()[1].setDrugName("Augmentin");
    app.drugs()[1].setTenderPrice(12.5f);
    // setName reports whether the name was accepted; a refusal would leave the tickets pointing at
    // an unnamed patient.
    EXPECT_TRUE(app.patients()[1].setName("سعيد محمود"));
    // Three tickets each hand out 8 units of drug 1 to patient 1 on 3 February 2025, which lies
    // inside the default range.
    for (std::size_t n = 1; n <= 3; ++n) {
      auto& t = app.tickets()[n];
      t.setDrugIndex(1, 1);
      t.setQuantity(1, 8);
      t.setTicketDate(util::MakeDate(2025, 2, 3));
      t.setClassification(n == 3 ? 66 : 0);
      t.setPatientIndex(1);
    }
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{util::MakeDateTime(2025, 3, 15, 10, 0, 0)};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(FormcalcuViewTest, ShowsTheCategoryAndRangeAndListsOnOk) {
  reports::Formcalcu logic(app);
  ui::FormcalcuView view(logic);
  view.show();
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("حسابات"));
  EXPECT_EQ(view.classy()->text(), QStringLiteral("General"));
  EXPECT_EQ(view.date1()->text(), QStringLiteral("01-02-2025"));
  EXPECT_EQ(view.date2()->text(), QStringLiteral("28-02-2025"));
  EXPECT_EQ(view.command2()->text(), QStringLiteral("OK"));
  EXPECT_EQ(view.command4()->text(), QString::fromUtf8("طباعة"));

  // With the General category, OK lists two rows, and the button is enabled again once the listing
  // ends.
  QTest::mouseClick(view.command2(), Qt::LeftButton);
  EXPECT_EQ(view.list()->model()->rowCount(), 2);
  EXPECT_TRUE(view.command2()->isEnabled());

  // A click on the category label steps it to Kidny and clears the list. OK then lists one row,
  // against two for General.
  QTest::mouseClick(view.classy(), Qt::LeftButton);
  EXPECT_EQ(view.classy()->text(), QStringLiteral("Kidny"));
  EXPECT_EQ(view.list()->model()->rowCount(), 0);
  QTest::mouseClick(view.command2(), Qt::LeftButton);
  EXPECT_EQ(view.list()->model()->rowCount(), 1);
}

// ProgramServices reports whether each screen can be opened and opens it through the scripted
// interaction, which records its name.
TEST_F(FormcalcuViewTest, TheMainWindowReachesTheAccountsAndBothHandoverForms) {
  ui::ProgramServices services(app);
  for (core::Screen screen : {core::Screen::MonthlyAccounts, core::Screen::HandoverOneColumn,
                              core::Screen::HandoverTwoColumns}) {
    EXPECT_TRUE(services.Has(screen));
  }
  services.Open(core::Screen::MonthlyAccounts);
  services.Open(core::Screen::HandoverOneColumn);  // the day dialog closes untouched: nothing
  // Opening the accounts records Formcalcu. The one-column handover records only its day dialog,
  // and no printout is made.
  EXPECT_EQ(interaction.modalScreens,
            (std::vector<std::string>{"Formcalcu", "FFFDay"}));
  EXPECT_EQ(interaction.printouts, 0);
}

}  // namespace
