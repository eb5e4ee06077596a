#pragma once
// Form 118's view: the month (a click chooses another), the list of drug
// names, the month's receipts and dispensings of the chosen drug, and the
// four balance figures under their captions.

#include <QDialog>

#include "reports/form118_idara.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {

class GridView;

class Form118IdaraView : public QDialog {
  Q_OBJECT
 public:
  Form118IdaraView(reports::Form118Idara& logic, QWidget* parent = nullptr);

  QPushButton* month() const { return month_; }
  QListWidget* list() const { return list_; }
  GridView* receipts() const { return receipts_; }
  GridView* dispensed() const { return dispensed_; }

 private:
  void Refresh();

  reports::Form118Idara& logic_;
  QPushButton* month_;
  QListWidget* list_;
  GridView* receipts_;
  GridView* dispensed_;
  QLabel* opening_;
  QLabel* received_;
  QLabel* dispensedFigure_;
  QLabel* closing_;
};

}  // namespace ui
