/*
 * Creates the captions, value labels, entry rows and line grids shared by the document screens. It
 * also provides setters that touch a box only when its text differs. EntryRow builds its captions
 * with FormCaption over the given boxes. ChainTabOrder links the controls in pairs, in the order
 * given.
 */
#include "ui/form_widgets.h"

#include "ui/grid_view.h"

#include "ui/style.h"

namespace ui {

QLabel* FormCaption(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setFont(ArabicFont(11, true));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QGridLayout* EntryRow(QWidget* parent,
                      std::initializer_list<std::pair<std::string_view, QWidget*>> entries,
                      QWidget* add) {
  auto* row = new QGridLayout;
  row->setHorizontalSpacing(8);
  int column = 0;
  // Each pair takes one column, caption in row 0 and box in row 1. With three entries the add
  // button lands in column 3, row 1, beside the last box.
  for (const auto& [caption, box] : entries) {
    row->addWidget(FormCaption(parent, caption), 0, column);
    row->addWidget(box, 1, column);
    ++column;
  }
  row->addWidget(add, 1, column);
  // The name box takes the room that is left.
  row->setColumnStretch(1, 1);
  return row;
}

GridView* DocumentLines(util::Grid& grid, QWidget* parent, const char* name) {
  auto* view = new GridView(grid, parent);
  // The grid is switched to left to right inside the right-to-left screens, so its column 0 stays
  // at the left edge.
  view->setLayoutDirection(Qt::LeftToRight);
  view->setObjectName(QString::fromLatin1(name));
  view->SetSelectWholeRows(true);
  view->setTabKeyNavigation(false);
  return view;
}

QLabel* FormValue(QWidget* parent, const char* name, int minimumWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ArabicFont(12, true));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(minimumWidth);
  label->setStyleSheet(
      QStringLiteral("QLabel { background-color: white; color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(120, 140, 170); border-radius: 4px; padding: 2px 6px; }"));
  return label;
}

void ChainTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    // The first control only becomes the previous one. Each later control is linked after the one
    // before it, so n controls make n-1 links, and an empty or one-item list changes nothing.
    if (previous != nullptr) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

void SetTextIfChanged(QLineEdit* box, const std::string& text) {
  const QString value = Q(text);
  // QLineEdit::setText moves the cursor to the end and clears the undo history. Comparing first
  // avoids that whenever the text already matches.
  if (box->text() != value) box->setText(value);
}

void SetEditTextIfChanged(QComboBox* combo, const std::string& text) {
  const QString value = Q(text);
  // The edit text of the combo is replaced only when it differs from what it currently shows.
  if (combo->currentText() != value) combo->setEditText(value);
}

}  // namespace ui
