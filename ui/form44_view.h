#pragma once
// Health form 44's view: the month (a click opens the day dialog), show and
// the two prints above the register grid.

#include <QDialog>

#include "reports/form44.h"

class QPushButton;

namespace ui {

class GridView;

class Form44View : public QDialog {
  Q_OBJECT
 public:
  Form44View(reports::Form44& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  void Refresh();
  template <class Action>
  void Act(Action action);

  reports::Form44& logic_;
  QPushButton* month_;
  GridView* grid_;
};

}  // namespace ui
