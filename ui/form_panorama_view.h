#pragma once
// The panorama's view: the drug and the two days (each a click opening its
// dialog), the dispensing and receipt buttons, the listing, and below it
// the lines of the selected ticket or receipt.

#include <QDialog>

#include "reports/form_panorama.h"

class QPushButton;

namespace ui {

class GridView;

class FormPanoramaView : public QDialog {
  Q_OBJECT
 public:
  FormPanoramaView(reports::FormPanorama& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }
  GridView* lines() const { return lines_; }

 private:
  void Refresh();
  template <class Action>
  void Act(Action action);

  reports::FormPanorama& logic_;
  QPushButton* drug_;
  QPushButton* from_;
  QPushButton* to_;
  GridView* grid_;
  GridView* lines_;
};

}  // namespace ui
