#pragma once
// Helpers of the widget tests for typing and for the Tab order, which is
// read from the focus chain (the offscreen platform does not move the real
// focus reliably).

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace ui_testing {

// Types the text key by key (QTest::keyClicks knows Latin keys only).
inline void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The object names of the controls Tab visits in `window`, from `first`
// once round: enabled, shown and taking the focus from Tab.
inline QStringList TabChain(QWidget* window, QWidget* first) {
  QStringList names;
  QWidget* w = first;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) &&
        w->window() == window && w->focusProxy() == nullptr) {
      names << w->objectName();
    }
    w = w->nextInFocusChain();
  } while (w != nullptr && w != first);
  return names;
}

// The box receives the focus as Tab gives it.
inline void GiveFocus(QLineEdit* box) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(box, &in);
  QApplication::processEvents();
}

}  // namespace ui_testing
