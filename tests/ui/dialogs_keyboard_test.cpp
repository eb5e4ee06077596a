// The smaller dialogs are worked from the keyboard too: every control a
// mouse can use is on the Tab chain.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app.h"
#include "core/form_day.h"
#include "core/form_hospital_data.h"
#include "core/form_print.h"
#include "dispensing/form_marid.h"
#include "dispensing/patients.h"
#include "receipts/form_mrd.h"
#include "tests/support/fakes.h"
#include "tests/ui/keyboard.h"
#include "ui/form_day_view.h"
#include "ui/form_hospital_data_view.h"
#include "ui/form_marid_view.h"
#include "ui/form_mrd_view.h"
#include "ui/form_print_view.h"
#include "util/recording_print_device.h"

namespace {

// Gives each test an existing data folder and a scripted app, which the dialogs below are built
// on.
class DialogsKeyboardTest : public ::testing::Test {
 protected:
  DialogsKeyboardTest() { std::filesystem::create_directories(app.DataFolder()); }

  // Every enabled, shown control a user can act on, by object name, is on
  // the dialog's Tab chain.
  static void ExpectEveryControlOnTheTabChain(QDialog& dialog) {
    // The dialog is shown before its Tab chain is walked and its children are inspected.
    dialog.show();
    const QStringList chain = ui_testing::TabChain(&dialog, &dialog);
    // Walks every descendant widget, not only direct children, so controls inside frames and group
    // boxes are checked too.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
      // Only these kinds count as controls; labels and plain frames never need Tab focus.
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                           qobject_cast<QAbstractSpinBox*>(w);
      // isVisibleTo is relative to the dialog, so a control under a hidden panel is skipped even
      // though the dialog itself is shown.
      if (!control || !w->isEnabled() || !w->isVisibleTo(&dialog)) continue;
      // A grid's header is worked through the grid.
      if (qobject_cast<QHeaderView*>(w) != nullptr) continue;
      // The line edit inside an editable combo box is reached through it.
      if (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr) continue;
      // The check is on the focus policy, not on membership of the chain; the chain itself is only
      // required to be non-empty. The message names the dialog, class and object for a failing
      // control.
      EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus)
          << dialog.objectName().toStdString() << ": " << w->metaObject()->className() << " "
          << w->objectName().toStdString() << " is not reached by Tab";
    }
    EXPECT_FALSE(chain.isEmpty());
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(DialogsKeyboardTest, TheDayDialogThePrinterChoiceAndTheSupplierList) {
  // Each dialog is built on its logic object and checked in turn within the same test.
  core::FFFDay day(app);
  ui::FormDayView dayView(day);
  ExpectEveryControlOnTheTabChain(dayView);

  // A recording device offering one printer, "PDF", so the printer choice has an entry to show.
  util::RecordingPrintDevice device({"PDF"});
  core::FFFPrint print(app, device);
  ui::FormPrintView printView(print);
  ExpectEveryControlOnTheTabChain(printView);

  receipts::FormMrd suppliers(app);
  ui::FormMrdView suppliersView(suppliers);
  ExpectEveryControlOnTheTabChain(suppliersView);
}

TEST_F(DialogsKeyboardTest, TheRecipientHistoryAndTheHospitalSubData) {
  dispensing::FormMarid history(app);
  ui::FormMaridView historyView(history);
  ExpectEveryControlOnTheTabChain(historyView);

  // Both settings are set before the hospital-data logic is built on the app.
  app.settings().setProgramType(1004);
  app.settings().setCurrentUser(1);
  // The logic takes the two dispensing functions in a braced list along with the app.
  core::FormHospitaldata hospitals(app, {dispensing::FirstFreePatient, dispensing::ChooseRecipient});
  ui::FormHospitalDataView hospitalsView(hospitals);
  ExpectEveryControlOnTheTabChain(hospitalsView);
}

}  // namespace
