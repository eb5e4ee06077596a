#pragma once
// The update window: "wait, updating", the running program's name and a
// row of stars, on top of every window; after ten seconds its logic runs
// the replacement.

#include <QDialog>

#include "maintenance/form_updator.h"

class QLabel;
class QTimer;

namespace ui {

class FormUpdatorView : public QDialog {
  Q_OBJECT
 public:
  FormUpdatorView(maintenance::FormUpdator& logic, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();
  void CloseWhenDone();

  maintenance::FormUpdator& logic_;
  QLabel* version_ = nullptr;
  QLabel* progress_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  bool activated_ = false;
};

}  // namespace ui
