#pragma once
// The average consumption view: the from and to dates, the run button and
// the grid of the range, the spreadsheet menu that saves it on the desktop.

#include <QDialog>

#include "reports/form_rates.h"
#include "ui/button.h"
#include "ui/grid_view.h"

class QMenuBar;

namespace ui {

class FormRatesView : public QDialog {
  Q_OBJECT
 public:
  FormRatesView(reports::FormRates& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  void Refresh();

  reports::FormRates& logic_;
  QMenuBar* menuBar_;
  Button* date1_;
  Button* date2_;
  GridView* grid_;
};

}  // namespace ui
