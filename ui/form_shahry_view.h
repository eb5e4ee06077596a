#pragma once
// The monthly ledger's view: the month and year lists with "Start", the
// report title, the print, find and remove-the-zeroed buttons, the
// ordering and customise menus, and the ledger grid below them.

#include <QDialog>

#include "reports/form_shahry.h"

class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace ui {

class GridView;

class FormShahryView : public QDialog {
  Q_OBJECT
 public:
  FormShahryView(reports::FormShahry& logic, QWidget* parent = nullptr);

  QComboBox* comboM() const { return comboM_; }
  QComboBox* comboY() const { return comboY_; }
  QPushButton* startButton() const { return command1_; }
  QLineEdit* titleBox() const { return textManual_; }
  QMenuBar* menuBar() const { return menuBar_; }
  GridView* grid() const { return grid_; }

 private:
  // Redraws the controls from the logic.
  void Refresh();
  // Runs a user action on the logic, then redraws.
  template <class Action>
  void Act(Action action);

  reports::FormShahry& logic_;
  QMenuBar* menuBar_;
  QComboBox* comboM_;
  QComboBox* comboY_;
  QPushButton* command1_;
  QLineEdit* textManual_;
  GridView* grid_;
};

}  // namespace ui
