#pragma once
// The day table's view: Start and Save above the grid of recipients
// against drugs.

#include <QDialog>

#include "reports/form_patient_drugs.h"
#include "ui/grid_view.h"

namespace ui {

class FormPatientDrugsView : public QDialog {
  Q_OBJECT
 public:
  FormPatientDrugsView(reports::FormPatientDrugs& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  reports::FormPatientDrugs& logic_;
  GridView* grid_;
};

}  // namespace ui
