#pragma once
// The copy of the program to another place: a drive list, a two-digit
// number, OK and cancel.

#include <QDialog>

#include "maintenance/form_copy_me.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {

class FormCopyMeView : public QDialog {
  Q_OBJECT
 public:
  FormCopyMeView(maintenance::FormCopyMe& logic, QWidget* parent = nullptr);

 private:
  void Ok();

  maintenance::FormCopyMe& logic_;
  QComboBox* drives_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace ui
