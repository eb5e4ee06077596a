#pragma once
// Helpers of the view tests: a named control of a view, and a click on a
// cell of a grid view.

#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/grid_view.h"

namespace ui_testing {

// The control of that object name (a test failure when there is none).
template <class T>
T* Child(QWidget& view, const char* name) {
  T* child = view.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// A click on the cell of grid row gridRow (1 = the first row under the
// header) and column col.
inline void ClickCell(ui::GridView& grid, int gridRow, int col) {
  const QRect cell = grid.visualRect(grid.model()->index(gridRow - 1, col));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace ui_testing
