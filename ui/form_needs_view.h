#pragma once
// The views of the drugs that need attention: the shortages (all, or of a
// store chosen in the supplier dialog), the stagnant stock with its rule,
// and the drugs expiring before a chosen date.

#include <QDialog>

#include "reports/form_needs.h"
#include "ui/button.h"
#include "ui/grid_view.h"

namespace ui {

class FormNeedsView : public QDialog {
  Q_OBJECT
 public:
  FormNeedsView(reports::FormNeeds& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  reports::FormNeeds& logic_;
  GridView* grid_;
};

class FormRawakidView : public QDialog {
  Q_OBJECT
 public:
  FormRawakidView(reports::FormRawakid& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  reports::FormRawakid& logic_;
  GridView* grid_;
};

class FormExpireView : public QDialog {
  Q_OBJECT
 public:
  FormExpireView(reports::FormExpire& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 private:
  reports::FormExpire& logic_;
  Button* command2_;
  GridView* grid_;
};

}  // namespace ui
