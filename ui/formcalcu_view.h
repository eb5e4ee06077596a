#pragma once
// The accounts screen's view: the category label, the two dates under
// their captions (a click on each changes it), "OK", "طباعة" and the list.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "reports/accounts.h"
#include "ui/form_ptnt_view.h"
#include "ui/grid_view.h"

namespace ui {

class FormcalcuView : public QDialog {
  Q_OBJECT
 public:
  FormcalcuView(reports::Formcalcu& logic, QWidget* parent = nullptr);

  ClickLabel* classy() const { return classy_; }
  ClickLabel* date1() const { return date1_; }
  ClickLabel* date2() const { return date2_; }
  QPushButton* command2() const { return command2_; }
  QPushButton* command4() const { return command4_; }
  GridView* list() const { return list_; }

 private:
  void Refresh();

  reports::Formcalcu& logic_;
  ClickLabel* classy_;
  ClickLabel* date1_;
  ClickLabel* date2_;
  QPushButton* command2_;
  QPushButton* command4_;
  GridView* list_;
};

}  // namespace ui
