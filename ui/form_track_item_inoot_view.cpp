/*
 * Builds the item-tracking dialog from its logic. The drug name and the two day labels take their
 * text once, in the constructor, and nothing here redraws them later. The grid is bound to the
 * logic's Xxx2 table and is filled only when the dialog is shown, through Activate.
 */
#include "ui/form_track_item_inoot_view.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "ui/style.h"

namespace ui {
namespace {

// Makes a centred, framed value label. The object name lets the label be found by name, and the
// 130-pixel minimum width keeps short values from shrinking the box.
QLabel* Value(QWidget* parent, const char* name, const std::string& text) {
  auto* label = new QLabel(Q(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(130);
  label->setStyleSheet(
      QStringLiteral("background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     " border: 1px solid rgb(30, 90, 160); padding: 2px 8px;"));
  return label;
}

QLabel* Caption(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

}  // namespace

FormTrackItemInootView::FormTrackItemInootView(reports::FormTrackItemInoot& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormTrackItemInoot;
  setObjectName(Q(FormTrackItemInoot::kName));
  setWindowTitle(Q(FormTrackItemInoot::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  setStyleSheet(
      QStringLiteral("QDialog#FormTrackItemInoot { background-color: rgb(77, 158, 213); }"));

  auto* drug = Value(this, "LLLDrugName", logic_.LLLDrugName());
  drug->setFont(ArabicFont(13, true));
  auto* days = new QGridLayout;
  // Captions go in row 0 and their values in row 1, so each day sits under its caption. In this
  // right-to-left dialog, column 0 is the right-hand column.
  days->addWidget(Caption(this, FormTrackItemInoot::kFromCaption), 0, 0);
  days->addWidget(Caption(this, FormTrackItemInoot::kToCaption), 0, 1);
  auto* from = Value(this, "LLLdate1", logic_.LLLdate1());
  auto* to = Value(this, "LLLDate2", logic_.LLLDate2());
  // Inside the right-to-left dialog the two days are switched to left to right, so their digits
  // and separators keep their written order.
  from->setLayoutDirection(Qt::LeftToRight);
  to->setLayoutDirection(Qt::LeftToRight);
  days->addWidget(from, 1, 0);
  days->addWidget(to, 1, 1);

  grid_ = new GridView(logic_.Xxx2, this);
  grid_->setObjectName(QStringLiteral("Xxx2"));
  grid_->SetSelectWholeRows(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(drug);
  layout->addLayout(days);
  layout->addWidget(grid_, 1);
}

void FormTrackItemInootView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Activate runs after the base show handling and has no guard here, so the grid is filled again
  // each time the dialog is shown.
  logic_.Activate();
}

}  // namespace ui
