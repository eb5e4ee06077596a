#pragma once
// The view of a patient's drugs over a period: the patient's name and the
// two days under their captions (a click on each chooses it), "OK", the
// grid and its four totals; the menus save the list and print the A4
// statement.

#include <QDialog>
#include <QLabel>
#include <QMenuBar>

#include "reports/form_marid_drugs.h"
#include "ui/form_ptnt_view.h"
#include "ui/grid_view.h"

namespace ui {

class FormMaridDrugsView : public QDialog {
  Q_OBJECT
 public:
  FormMaridDrugsView(reports::FormMaridDrugs& logic, QWidget* parent = nullptr);

  ClickLabel* name() const { return name_; }
  ClickLabel* date1() const { return date1_; }
  ClickLabel* date2() const { return date2_; }
  ClickLabel* ok() const { return ok_; }
  GridView* grid() const { return grid_; }
  QLabel* tender() const { return tender_; }
  QLabel* fee() const { return fee_; }
  QLabel* seven() const { return seven_; }
  QLabel* total() const { return total_; }
  QMenuBar* menu() const { return menu_; }

 private:
  void Refresh();

  reports::FormMaridDrugs& logic_;
  QMenuBar* menu_;
  ClickLabel* name_;
  ClickLabel* date1_;
  ClickLabel* date2_;
  ClickLabel* ok_;
  GridView* grid_;
  QLabel* tender_;
  QLabel* fee_;
  QLabel* seven_;
  QLabel* total_;
};

}  // namespace ui
