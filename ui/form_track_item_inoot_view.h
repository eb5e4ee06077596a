#pragma once
// The item tracking's view: the drug's name, the two days under their
// captions and the grid of the day's lines of the drug.

#include <QDialog>
#include <QLabel>

#include "reports/form_track_item_inoot.h"
#include "ui/grid_view.h"

namespace ui {

class FormTrackItemInootView : public QDialog {
  Q_OBJECT
 public:
  FormTrackItemInootView(reports::FormTrackItemInoot& logic, QWidget* parent = nullptr);

  GridView* grid() const { return grid_; }

 protected:
  // The screen's activation fills the grid.
  void showEvent(QShowEvent* event) override;

 private:
  reports::FormTrackItemInoot& logic_;
  GridView* grid_;
};

}  // namespace ui
