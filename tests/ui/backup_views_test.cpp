// The closing window makes the backups and shows what they did before the
// program ends; the copy-program window takes a two-digit number.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/form_main.h"
#include "maintenance/form_copy_me.h"
#include "tests/support/fakes.h"
#include "ui/form_copy_me_view.h"
#include "ui/form_main_view.h"
#include "ui/main_services.h"
#include "util/dates.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// Each test gets its own temporary folder, a fixed clock, and a data folder holding one data file.
class BackupViewsTest : public ::testing::Test {
 protected:
  BackupViewsTest() {
    fs::create_directories(app.DataFolder());
    // Gives the backup something to archive and the copy window a file to copy.
    std::ofstream(app.DataFile("DrugOP.vlk")) << "drugs";
    app.startTime = clock.Now();
  }

  TempFolder temp;
  FakeClock clock{util::MakeDateTime(2024, 3, 5, 14, 0, 0)};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

// Looks up a top-level window by object name and returns null if there is none. The end window is
// not a child of the main view, so it is searched for among the application's top-level widgets.
QWidget* TopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(name)) return widget;
  }
  return nullptr;
}

TEST_F(BackupViewsTest, ClosingTheMainWindowMakesTheBackupsShowsThemAndEnds) {
  ui::ProgramServices services(app);
  core::FormMain logic(app, services);
  ui::FormMainView view(app, logic);
  view.show();
  // One hour after the fixture's start, so the archive name at the check below carries the later
  // hour (.15).
  clock.Advance(1.0 / 24);

  view.close();

  EXPECT_FALSE(view.isVisible());
  QWidget* end = TopLevel("FormEnd");
  ASSERT_NE(end, nullptr);
  // QTRY polls while events run, because the archive and the report appear only after the close
  // has been processed.
  QTRY_VERIFY(fs::exists(temp.path() / "Varavizid-Backup" / "XJ" / "XJ.240305.15.zip"));
  auto* report = end->findChild<QLabel*>(QStringLiteral("Report"));
  ASSERT_NE(report, nullptr);
  QTRY_VERIFY(report->isVisible());
  EXPECT_TRUE(report->text().contains(QStringLiteral("XJ.240305.15.zip")));
  // The lines stay on screen for a moment; then the program ends.
  EXPECT_FALSE(app.ExitRequested());
  // Waits up to 5000 ms for the exit request that follows the pause.
  QTRY_VERIFY_WITH_TIMEOUT(app.ExitRequested(), 5000);
}

TEST_F(BackupViewsTest, TheCopyWindowTakesTwoDigitsAndCopiesOnEnter) {
  maintenance::FormCopyMe logic(app);
  ui::FormCopyMeView view(logic);
  view.show();
  auto* text1 = view.findChild<QLineEdit*>(QStringLiteral("Text1"));
  ASSERT_NE(text1, nullptr);
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("نسخ البرنامج الي مكان اخر"));
  EXPECT_EQ(view.findChild<QComboBox*>(QStringLiteral("Drive1"))->count(), 1);

  // Only digits are kept, and at most two of them, so "a1x234" leaves "12".
  QTest::keyClicks(text1, QStringLiteral("a1x234"));
  EXPECT_EQ(text1->text(), QStringLiteral("12"));
  QTest::keyClick(text1, Qt::Key_Return);

  // The copy goes to a folder whose name ends with the typed number, and it includes the data
  // file.
  EXPECT_TRUE(fs::exists(temp.path() / "M-TORMO-WORK-12" / "Files" / "DBI" / "DrugOP.vlk"));
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_EQ(view.result(), QDialog::Accepted);
}

}  // namespace
