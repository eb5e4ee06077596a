#pragma once
// The drug search: the letter buttons in one column, the refrigerator,
// schedule and special-nature buttons, the name search box and the list.
// The down-arrow key in the search box moves to the list; the search box has
// the focus when the dialog opens, and Enter or Space on a name picks it.

#include <QDialog>

#include "drugs/form_ds.h"

#include "ui/name_list_model.h"

class QLineEdit;
class QListView;

namespace ui {

class FormDsView : public QDialog {
  Q_OBJECT
 public:
  FormDsView(drugs::FormDs& logic, QWidget* parent = nullptr);

  QLineEdit* searchBox() const { return text1_; }
  QListView* list() const { return list_; }
  NameListModel* names() const { return names_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Redraws the list from the logic, follows its focus and closes once the
  // logic has closed.
  void Refresh();

  drugs::FormDs& logic_;
  QLineEdit* text1_;
  NameListModel* names_;
  QListView* list_;
};

}  // namespace ui
