#pragma once
// The store's dispensing screen: the order's number with "<" and ">", its
// monthly, annual and manual permit counters, date and weekday, "طلبية
// جديدة" and "اضف صنف" (also the space key anywhere on the screen); the grid
// of its items (a click on a drug's name opens its pop-up menu); the
// recipient with the recipient editor; the user, save / unsave and the
// print buttons "1", "2" and "3"; the tools, printouts and settings menus.

#include <QDialog>

#include "store/form_oot_store.h"

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace ui {

class GridView;

class FormootStoreView : public QDialog {
  Q_OBJECT
 public:
  FormootStoreView(store::FormootStore& logic, QWidget* parent = nullptr);

  // The pop-up menu of a drug cell (opened by a click on it).
  QMenu* drugMenu() const { return drugMenu_; }

 private:
  // Redraws every control from the logic.
  void Refresh();
  // Runs a user action on the logic, then redraws; a program ended by the
  // action closes the screen.
  template <class Action>
  void Act(Action action);

  store::FormootStore& logic_;
  QMenuBar* menu_;
  QMenu* drugMenu_;
  QPushButton* lll_;
  QPushButton* btnMonthlyfat_;
  QPushButton* btnAnual_;
  QPushButton* btnManualNo_;
  QLabel* lllDate_;
  QLabel* cccDay_;
  QPushButton* command3_;
  QPushButton* command8_;
  GridView* grid_;
  QPushButton* lllMarid_;
  QPushButton* lllMaridEdit_;
  QLabel* lllUserId_;
  QPushButton* command7_;
};

}  // namespace ui
