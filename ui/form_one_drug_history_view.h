#pragma once
// The record of one item's view: the drug label (a click opens the drug
// search) above the grid of its 24 months.

#include <QDialog>

#include "reports/form_one_drug_history.h"

class QPushButton;

namespace ui {

class GridView;

class FormOneDrugHistoryView : public QDialog {
  Q_OBJECT
 public:
  FormOneDrugHistoryView(reports::FormOneDrugHistory& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  void Refresh();

  reports::FormOneDrugHistory& logic_;
  QPushButton* drug_;
  GridView* grid_;
};

}  // namespace ui
