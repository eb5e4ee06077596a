/*
 * Builds the drug-search dialog over a drugs::FormDs and keeps it in step with that logic. Each
 * input calls one logic method and then Refresh: a letter button, one of the three kind buttons,
 * typing in the search box, a click or activation in the list, Down in the search box, or Enter or
 * Space in the list. Refresh is how state flows back: it resets the name model, which reads the
 * logic's list, moves focus to the list when the logic asks, and accepts the dialog once the logic
 * reports it closed. The event filter is installed only on the search box and the list.
 */
#include "ui/form_ds_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/style.h"

namespace ui {

FormDsView::FormDsView(drugs::FormDs& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
  using drugs::FormDs;
  setObjectName(QStringLiteral("FFFDS"));
  setWindowTitle(Q(FormDs::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QHBoxLayout(this);

  // The letters in one column, top to bottom.
  auto* letters = new QVBoxLayout;
  letters->setSpacing(2);
  // Each letter button captures its index i, so a click passes the letter's position in
  // FormDs::kLetters, not its text, to Letter; the object names CMDL0, CMDL1 and so on follow the
  // same index.
  for (int i = 0; i < static_cast<int>(FormDs::kLetters.size()); ++i) {
    auto* button = new Button(Q(FormDs::kLetters[static_cast<std::size_t>(i)]), this);
    button->setObjectName(QStringLiteral("CMDL%1").arg(i));
    button->setFont(ArabicFont(11, true));
    button->setFixedSize(42, 26);
    // The rule is appended to the button's existing style sheet instead of replacing it, so the
    // shared Button look stays and only the padding and rounding change for the narrow 42 by 26
    // buttons.
    button->setStyleSheet(button->styleSheet() +
                          QStringLiteral("ui--Button { padding: 0px; border-radius: 5px; }"));
    connect(button, &QPushButton::clicked, this, [this, i] {
      logic_.Letter(i);
      Refresh();
    });
    letters->addWidget(button);
  }
  layout->addLayout(letters);

  auto* right = new QVBoxLayout;
  auto* searchRow = new QHBoxLayout;
  auto* label = new QLabel(Q(FormDs::kSearchLabel), this);
  label->setFont(ArabicFont(12, true));
  searchRow->addWidget(label);
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setFont(ArabicFont(12));
  text1_->installEventFilter(this);
  searchRow->addWidget(text1_, 1);
  right->addLayout(searchRow);

  auto* kinds = new QHBoxLayout;
  // Each kind button is bound to a pointer to a FormDs member function, which is called on logic_
  // when the button is clicked and is followed by a redraw.
  auto addKind = [&](std::string_view caption, const char* name, void (FormDs::*action)()) {
    auto* button = new Button(Q(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, [this, action] {
      (logic_.*action)();
      Refresh();
    });
    kinds->addWidget(button);
  };
  addKind(FormDs::kRefrigeratorCaption, "Command1", &FormDs::Refrigerator);
  addKind(FormDs::kScheduleCaption, "Command2", &FormDs::Schedule);
  addKind(FormDs::kSpecialNatureCaption, "Command3", &FormDs::SpecialNature);
  right->addLayout(kinds);

  // The model is built over the logic's list and re-read when Refresh calls Reset, so a change in
  // the logic shows after the next Refresh.
  names_ = new NameListModel(logic_.list(), this);
  list_ = NameListView(names_, this, "List1");
  list_->installEventFilter(this);
  list_->setFont(ArabicFont(12));
  list_->setMinimumSize(360, 320);
  right->addWidget(list_, 1);
  layout->addLayout(right, 1);

  connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
    logic_.SetSearchText(text.toStdString());
    Refresh();
  });
  // Clicked and activated share this handler, and both pass the row index to ClickItem.
  auto pick = [this](const QModelIndex& index) {
    logic_.ClickItem(index.row());
    Refresh();
  };
  connect(list_, &QListView::clicked, this, pick);
  connect(list_, &QListView::activated, this, pick);
  // Tab from the search box reaches the list first, then the buttons.
  setTabOrder(text1_, list_);
}

void FormDsView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  text1_->setFocus();
}

bool FormDsView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Down in the search box lets the logic move to the list. If the list still has no current row
  // after the redraw but has rows, the first row becomes current, so a following Enter or Space in
  // the list has a row to pick. The key is consumed so the line edit never sees it.
  if (watched == text1_ && key == Qt::Key_Down) {
    logic_.DownArrow();
    Refresh();
    if (!list_->currentIndex().isValid() && names_->rowCount() > 0) {
      list_->setCurrentIndex(names_->index(0));
    }
    return true;
  }
  // Space, Return and Enter on the list are consumed even when there is no current row; a row is
  // picked only when one is current.
  if (watched == list_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    if (list_->currentIndex().isValid()) {
      logic_.ClickItem(list_->currentIndex().row());
      Refresh();
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FormDsView::Refresh() {
  // The closed state is checked first: once the logic has closed, the dialog is accepted and the
  // list is not redrawn.
  if (logic_.closed()) {
    accept();
    return;
  }
  names_->Reset();
  if (logic_.focus() == drugs::FormDs::Focus::List) list_->setFocus();
}

}  // namespace ui
