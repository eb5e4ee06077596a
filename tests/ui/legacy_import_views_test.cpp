// The main window's import entries of the Kelo, Bru and Store 3.0 data are
// enabled and run the import.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/app.h"
#include "core/form_main.h"
#include "core/main_services.h"
#include "tests/support/fakes.h"
#include "ui/form_main_view.h"
#include "ui/main_services.h"

namespace {

// The test builds the whole app inline with a default fake clock, since it needs no seeded data.
TEST(LegacyImportViews, TheImportEntriesAreEnabledAndRunTheImport) {
  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
  // The data folder must exist before the main window and its services are built on the app.
  std::filesystem::create_directories(app.DataFolder());
  ui::ProgramServices services(app);
  core::FormMain logic(app, services);
  ui::FormMainView view(app, logic);

  // Each caption must match the menu text exactly, spaces included. It is paired with the folder
  // that the help message must end with.
  const std::pair<const char*, const char*> entries[] = {
      {"Import from    Kelo", "444\\Files\\"},
      {"Import from    Bru", "555\\Files\\"},
      {"Import from    Store", "777\\Files\\"},
  };
  for (const auto& [caption, folder] : entries) {
    SCOPED_TRACE(caption);
    QAction* entry = nullptr;
    // Import entries sit one level down, inside a submenu of a top menu, so the search walks two
    // menu levels. A later match overwrites an earlier one.
    for (QAction* top : view.menuBar()->actions()) {
      if (top->menu() == nullptr) continue;
      for (QAction* a : top->menu()->actions()) {
        if (a->menu() == nullptr) continue;
        for (QAction* b : a->menu()->actions()) {
          if (b->text() == QString::fromUtf8(caption)) entry = b;
        }
      }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    // Clearing the messages here makes the count of one below belong to this entry alone.
    interaction.messages.clear();
    // No folder on the desktop: the help message names the source's.
    entry->trigger();
    ASSERT_EQ(interaction.messages.size(), 1u);
    EXPECT_TRUE(interaction.messages[0].text.ends_with(folder)) << interaction.messages[0].text;
    // A missing source folder only produces the message; it does not ask the program to exit.
    EXPECT_FALSE(app.ExitRequested());
  }
}

}  // namespace
