// Ending the run: every event loop returns, also behind a modal window that
// refuses to close (as the program-type choice does), so a session end or a
// stop from the terminal never leaves the program hanging.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include "ui/program.h"

namespace {

class StubbornDialog : public QDialog {
 public:
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(EndEventLoops, EndsBehindAModalWindowThatRefusesToCloseAndLaterOnesReturnAtOnce) {
  bool firstReturned = false;
  bool laterReturned = false;
  bool watchdogFired = false;
  QTimer::singleShot(0, [&] {
    StubbornDialog stubborn;
    // Should the loops not end, the test closes its windows itself and fails.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      watchdogFired = true;
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->done(0);
    });
    watchdog.start(3000);
    QTimer::singleShot(20, &ui::EndEventLoops);
    stubborn.exec();
    firstReturned = true;
    // What the code after the window opens next (a message) does not wait.
    StubbornDialog later;
    later.exec();
    laterReturned = true;
    watchdog.stop();
    if (watchdogFired) QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
  EXPECT_FALSE(watchdogFired);
  EXPECT_TRUE(firstReturned);
  EXPECT_TRUE(laterReturned);
}

}  // namespace
