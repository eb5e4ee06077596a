#pragma once
// The drug pick dialog of the store's orders: the recipient, the search box
// and the names found, the recipient's earlier orders of the chosen drug,
// its dispensing rate and balance, and the requirement and quantity boxes
// with OK and Cancel. Enter (or the down arrow) goes from the search box to
// the list, Enter or Space from the list to the requirement, Enter to the
// quantity, and Enter there confirms.

#include <QDialog>

#include "store/fff_ds_idara.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace ui {

class GridView;

class FFFDSIdaraView : public QDialog {
  Q_OBJECT
 public:
  FFFDSIdaraView(store::FFFDSIdara& logic, QWidget* parent = nullptr);

  QLineEdit* searchBox() const { return tttSearch_; }
  QListWidget* list() const { return list1_; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Redraws from the logic, follows its focus and closes once it closed.
  void Refresh();
  void FollowFocus();
  void ChooseCurrent();

  store::FFFDSIdara& logic_;
  QLabel* lllMostashfa_;
  QLineEdit* tttSearch_;
  QListWidget* list1_;
  GridView* grid_;
  QLabel* lllMoadalSarf_;
  QLabel* lllStokNow_;
  QLineEdit* tttNeed_;
  QLineEdit* tttQuant_;
};

}  // namespace ui
