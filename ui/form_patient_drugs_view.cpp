/*
 * Builds a dialog over a FormPatientDrugs held by reference, with a start button, a save button
 * and one grid on the logic's Xxx member.
 */
#include "ui/form_patient_drugs_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/style.h"

namespace ui {

FormPatientDrugsView::FormPatientDrugsView(reports::FormPatientDrugs& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormPatientDrugs;
  setObjectName(Q(FormPatientDrugs::kName));
  setWindowTitle(Q(FormPatientDrugs::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  setStyleSheet(
      QStringLiteral("QDialog#FormPatientDrugs { background-color: rgb(77, 158, 213); }"));

  auto* start = new Button(Q(FormPatientDrugs::kStartCaption), this);
  start->setObjectName(QStringLiteral("Command1"));
  auto* save = new Button(Q(FormPatientDrugs::kSaveCaption), this);
  save->setObjectName(QStringLiteral("CmdSave"));

  grid_ = new GridView(logic_.Xxx, this);
  grid_->setObjectName(QStringLiteral("Xxx"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start);
  buttons->addWidget(save);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  // Both buttons call the logic directly with no redraw step, since the dialog shows no values of
  // its own outside the grid.
  connect(start, &QPushButton::clicked, this, [this] { logic_.Start(); });
  connect(save, &QPushButton::clicked, this, [this] { logic_.Save(); });
  // The opening size is fixed; the grid's stretch of 1 gives it any extra height when the dialog
  // is resized.
  resize(900, 560);
}

}  // namespace ui
