#pragma once
// The daily report's view: the day button, extract, print and the word
// export above the grid of the day's totals; a click on a row tracks its
// drug.

#include <QDialog>

#include "reports/form_yaomy.h"
#include "ui/button.h"
#include "ui/grid_view.h"

namespace ui {

class FormYaomyView : public QDialog {
  Q_OBJECT
 public:
  FormYaomyView(reports::FormYaomy& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  void Refresh();

  reports::FormYaomy& logic_;
  Button* cmdDate_;
  GridView* grid_;
};

}  // namespace ui
