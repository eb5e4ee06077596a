#pragma once
// The closing window "Wait": borderless and dark; its activation runs the
// close sequence, shows what the backups did for two seconds, and ends the
// program.

#include <QWidget>

#include "maintenance/form_end.h"

class QLabel;

namespace ui {

class FormEndView : public QWidget {
  Q_OBJECT
 public:
  explicit FormEndView(core::App& app, QWidget* parent = nullptr);

  const maintenance::FormEnd& logic() const { return logic_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void Centre();

  maintenance::FormEnd logic_;
  QLabel* report_ = nullptr;
};

}  // namespace ui
