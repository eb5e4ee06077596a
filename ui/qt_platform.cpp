/*
 * Qt platform services: opening a folder in the desktop's file manager, clipboard text, a busy
 * cursor and brief event processing.
 */
#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QUrl>

namespace ui {

bool QtPlatform::OpenFolder(const std::filesystem::path& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

void QtPlatform::SetClipboardText(const std::string& text) {
  auto* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

void QtPlatform::SetBusyCursor(bool busy) {
  // busy_ keeps the override cursor pushed at most once, so one restore undoes it; repeated calls
  // with the same value do nothing.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtPlatform::Yield() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
