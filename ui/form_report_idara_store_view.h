#pragma once
// The administration store reports' view: the reports, spreadsheet, filter
// and tools menus, the title line and the grid. A click on the window
// outside its controls copies the column widths, as the tools entry does.

#include <QDialog>

#include "reports/form_report_idara_store.h"

class QLabel;
class QMenuBar;
class QMouseEvent;

namespace ui {

class GridView;

class FormReportIdaraStoreView : public QDialog {
  Q_OBJECT
 public:
  FormReportIdaraStoreView(reports::FormReportIdaraStore& logic, QWidget* parent = nullptr);

  QMenuBar* menuBar() const { return menuBar_; }
  QLabel* title() const { return title_; }
  GridView* grid() const { return grid_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Refresh();
  template <class Action>
  void Act(Action action);

  reports::FormReportIdaraStore& logic_;
  QMenuBar* menuBar_;
  QLabel* title_;
  GridView* grid_;
};

}  // namespace ui
