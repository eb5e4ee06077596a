/*
 * Builds the dialog for one drug's history: a drug button above a grid over the logic's Xxx table.
 * A click on the button runs ChooseDrug and then Refresh, which only puts the logic's drug name on
 * the button. The grid is not updated here.
 */
#include "ui/form_one_drug_history_view.h"

#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {

using reports::FormOneDrugHistory;

FormOneDrugHistoryView::FormOneDrugHistoryView(FormOneDrugHistory& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormOneDrugHistory::kName));
  setWindowTitle(Q(FormOneDrugHistory::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  setStyleSheet(
      QStringLiteral("QDialog#FormOneDrugHistory { background-color: rgb(77, 158, 213); }"));

  drug_ = new Button(QString(), this);
  drug_->setObjectName(QStringLiteral("LLLDRugName"));
  drug_->setFont(ArabicFont(13, true));
  // The pointing cursor and the hover and focus rules make the flat, square button look like a
  // clickable field.
  drug_->setCursor(Qt::PointingHandCursor);
  drug_->setStyleSheet(
      QStringLiteral("QPushButton { background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(30, 90, 160); border-radius: 0px; padding: 4px 8px; }"
                     "QPushButton:hover { background-color: rgb(255, 250, 190); }"
                     "QPushButton:focus { border: 2px solid rgb(255, 210, 90); }"));

  grid_ = new GridView(logic_.Xxx, this);
  grid_->setObjectName(QStringLiteral("Xxx"));
  grid_->SetSelectWholeRows(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(drug_);
  layout->addWidget(grid_, 1);

  connect(drug_, &QPushButton::clicked, this, [this] {
    logic_.ChooseDrug();
    Refresh();
  });

  // Fills the button before the first show.
  Refresh();
  resize(580, 700);
}

void FormOneDrugHistoryView::Refresh() { drug_->setText(Q(logic_.LLLDRugName())); }

}  // namespace ui
