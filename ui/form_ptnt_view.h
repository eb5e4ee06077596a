#pragma once
// The recipient pick list's view: the search box, the list of names and the
// column of quick-name buttons (shown only where the window is wide enough
// for them). Also the label used as a button by the recipient screens.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <vector>

#include "dispensing/form_ptnt.h"
#include "ui/name_list_model.h"

namespace ui {

// A label that reports a left click, as the screens' "LLL..." labels do;
// Tab reaches it and Enter or Space works it as a click does.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// Twips of the screens' design as pixels of this screen.
int TwipsToPixels(const QWidget* widget, int twips);

class FormPtntView : public QDialog {
  Q_OBJECT
 public:
  FormPtntView(dispensing::FFFPTNT& logic, QWidget* parent = nullptr);

  QLineEdit* text1() const { return text1_; }
  QListView* list1() const { return list1_; }
  NameListModel* names() const { return names_; }
  const std::vector<QPushButton*>& quickButtons() const { return quick_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void RefreshList();
  void ChooseEntry(int index);

  dispensing::FFFPTNT& logic_;
  QLineEdit* text1_;
  NameListModel* names_;
  QListView* list1_;
  std::vector<QPushButton*> quick_;
};

}  // namespace ui
