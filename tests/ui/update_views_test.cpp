// The update window counts its stars on top of the other windows and goes
// at once when there is nothing to replace; the main window's update and
// remote-support entries are part of the program.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "maintenance/form_updator.h"
#include "maintenance/update.h"
#include "tests/support/fakes.h"
#include "ui/form_updator_view.h"
#include "ui/main_services.h"
#include "ui/style.h"

namespace {

namespace fs = std::filesystem;
using maintenance::FormUpdator;

class UpdateViewsTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

// A tormo.new file in the program folder is what the window would put in place; the running
// executable, tormo.reno, is the name shown in LLLVersion.
TEST_F(UpdateViewsTest, TheWindowShowsTheRunningCopyAndItsStars) {
  std::ofstream(platform.programFolder / "tormo.new") << "NEW";
  platform.executablePath = platform.programFolder / "tormo.reno";
  FormUpdator logic(app, "tormo");
  ui::FormUpdatorView view(logic);
  view.setLayoutDirection(Qt::RightToLeft);
  view.show();
  EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
            QStringLiteral("انتظر جاري التحديث"));
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("LLLVersion"))->text(),
            QStringLiteral("tormo.reno"));
  EXPECT_EQ(view.palette().color(QPalette::Window), QColor(128, 255, 128));
  auto* stars = view.findChild<QLabel*>(QStringLiteral("LLLProgress"));
  // The stars come from a timer, so QTRY_VERIFY keeps processing events until the label fills or
  // its timeout ends.
  QTRY_VERIFY(!stars->text().isEmpty());
  EXPECT_TRUE(stars->text().count(QLatin1Char('*')) == stars->text().size());
  EXPECT_TRUE(view.isVisible());  // the replacement waits its ten seconds
}

// No tormo.new is written, so there is nothing to replace.
TEST_F(UpdateViewsTest, NothingToReplaceClosesTheWindowAtOnce) {
  FormUpdator logic(app, "tormo");
  ui::FormUpdatorView view(logic);
  // Should the window stay, the reject after 5 seconds ends exec with Rejected, and the test fails
  // instead of hanging.
  QTimer::singleShot(5000, &view, &QDialog::reject);  // a guard, not the expectation
  EXPECT_EQ(view.exec(), QDialog::Accepted);
  EXPECT_TRUE(logic.unloaded());
}

// The fixture sets no update or remote tool address, so each Open shows one message, in that
// order.
TEST_F(UpdateViewsTest, TheMenuEntriesSayWhenNoAddressIsSet) {
  ui::ProgramServices services(app);
  ASSERT_TRUE(services.Has(core::Screen::DownloadUpdate));
  ASSERT_TRUE(services.Has(core::Screen::RemoteSupport));
  services.Open(core::Screen::DownloadUpdate);
  services.Open(core::Screen::RemoteSupport);
  EXPECT_EQ(interaction.MessageTexts(),
            (std::vector<std::string>{std::string(maintenance::kNoUpdateAddress),
                                      std::string(maintenance::kNoRemoteToolAddress)}));
}

}  // namespace
