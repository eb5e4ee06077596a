/*
 * Shows the recipient pick list over a dispensing::FFFPTNT. Each change to the search box goes to
 * SetText1 and is followed by a model reset. A list view shows the logic's names, and a column of
 * quick buttons sits beside it. A name chosen by clicking the list, by Enter or Space in the list,
 * or by Enter in the search box goes to the logic; the dialog accepts only when the logic reports
 * closed(). An event filter on the box and the list lets Down move into the list. The file also
 * holds ClickLabel and the twips-to-pixels helper.
 */
#include "ui/form_ptnt_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "ui/button.h"
#include "ui/style.h"

namespace ui {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

// Space, Return and Enter emit clicked() and are consumed; other keys keep QLabel's behaviour.
void ClickLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Only a left button released inside the label counts, so a press dragged off the label before
  // release does not click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

// There are 1440 twips to an inch, so the value is twips × logical dpi / 1440, rounded to nearest:
// 7200 twips at 96 dpi gives 480 pixels.
int TwipsToPixels(const QWidget* widget, int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * widget->logicalDpiX() / 1440.0));
}

FormPtntView::FormPtntView(dispensing::FFFPTNT& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(dispensing::FFFPTNT::kName));
  setWindowTitle(Q(logic_.caption()));
  setLayoutDirection(Qt::RightToLeft);
  setStyleSheet(QStringLiteral("QDialog#FFFPTNT { background-color: rgb(77, 158, 213); }"));

  auto* search = new QLabel(Q(dispensing::FFFPTNT::kSearchLabel), this);
  search->setFont(ArabicFont(11, true));
  search->setStyleSheet(QStringLiteral("color: white;"));
  text1_ = new QLineEdit(Q(logic_.Text1()), this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setFont(ArabicFont(12));
  // The filter lets eventFilter see Down in the box before the line edit handles it.
  text1_->installEventFilter(this);
  // Up to 30000 names: a model over the logic's list.
  names_ = new NameListModel(logic_.List1Shown(), this);
  list1_ = NameListView(names_, this, "List1");
  list1_->setFont(ArabicFont(12));
  list1_->installEventFilter(this);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(search);
  listColumn->addWidget(text1_);
  listColumn->addWidget(list1_, 1);

  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->setSpacing(2);
  // The loop index is captured by value, so each button passes its own number to QuickButton and
  // then resets the list.
  for (int i = 0; i < dispensing::FFFPTNT::kQuickButtons; ++i) {
    auto* button =
        new Button(Q(dispensing::FFFPTNT::kQuickCaptions[static_cast<std::size_t>(i)]), this);
    button->setObjectName(QStringLiteral("CmdReady%1").arg(i));
    button->setFont(ArabicFont(10, true));
    button->setFixedSize(72, 26);
    button->setStyleSheet(button->styleSheet() + QStringLiteral("ui--Button { padding: 1px 4px; }"));
    // Visibility is read from the logic once, at construction.
    button->setVisible(logic_.quickButtonsShown());
    connect(button, &QPushButton::clicked, this, [this, i] {
      logic_.QuickButton(i);
      RefreshList();
    });
    buttonColumn->addWidget(button);
    quick_.push_back(button);
  }
  buttonColumn->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(listColumn, 1);
  layout->addLayout(buttonColumn);

  // textChanged fires on every change, so the list follows each keystroke.
  connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
    logic_.SetText1(text.toStdString());
    RefreshList();
  });
  connect(text1_, &QLineEdit::returnPressed, this, [this] {
    logic_.EnterInText1();
    if (logic_.closed()) accept();
  });
  connect(list1_, &QListView::clicked, this,
          [this](const QModelIndex& index) { ChooseEntry(index.row()); });

  RefreshList();
  // The width comes from the logic in twips; the height is fixed at 520 pixels.
  resize(TwipsToPixels(this, logic_.width()), 520);
}

// The model is reset after each search change or quick button, so the view re-reads its rows.
void FormPtntView::RefreshList() { names_->Reset(); }

void FormPtntView::ChooseEntry(int index) {
  logic_.ChooseEntry(index);
  if (logic_.closed()) accept();
}

bool FormPtntView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Down in the search box moves focus to the list, selects the first row if none is current,
    // and is consumed so the box never sees it.
    if (watched == text1_ && key == Qt::Key_Down) {
      list1_->setFocus();
      if (!list1_->currentIndex().isValid() && names_->rowCount() > 0) {
        list1_->setCurrentIndex(names_->index(0));
      }
      return true;
    }
    // Space, Return or Enter in the list chooses the current row. The key is consumed even when no
    // row is current.
    if (watched == list1_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      if (list1_->currentIndex().isValid()) ChooseEntry(list1_->currentIndex().row());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FormPtntView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each time the dialog is shown, focus starts in the search box.
  text1_->setFocus();
}

void FormPtntView::reject() {
  // The logic is told of the close before the dialog ends with Rejected.
  logic_.Close();
  QDialog::reject();
}

}  // namespace ui
