#pragma once
// The detailed statistics' view: the period under its captions (a click on
// a date changes it), the run label, the "Wait" panel, the patients' grid
// and, below it, the clicked patient's drugs with the three totals; the
// menus sort the list by name and save it as a workbook.

#include <QDialog>
#include <QLabel>
#include <QMenuBar>

#include "reports/form_marid_q2.h"
#include "ui/form_ptnt_view.h"
#include "ui/grid_view.h"

namespace ui {

class FormMaridQ2View : public QDialog {
  Q_OBJECT
 public:
  FormMaridQ2View(reports::FormMaridQ2& logic, QWidget* parent = nullptr);

  ClickLabel* date1() const { return date1_; }
  ClickLabel* date2() const { return date2_; }
  ClickLabel* run() const { return run_; }
  QLabel* wait() const { return wait_; }
  GridView* patients() const { return upper_; }
  GridView* drugs() const { return lower_; }
  QLabel* totalInternal() const { return internal_; }
  QLabel* totalExternal() const { return external_; }
  QLabel* difference() const { return difference_; }
  QMenuBar* menu() const { return menu_; }

 private:
  void Refresh();
  void Run();

  reports::FormMaridQ2& logic_;
  QMenuBar* menu_;
  ClickLabel* date1_;
  ClickLabel* date2_;
  ClickLabel* run_;
  QLabel* wait_;
  GridView* upper_;
  GridView* lower_;
  QLabel* internal_;
  QLabel* external_;
  QLabel* difference_;
};

}  // namespace ui
