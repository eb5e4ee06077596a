/*
 * Builds the drug pick dialog over a store::FFFDSIdara and keeps it a thin mirror of that logic.
 * Each signal writes what the user did into the logic and calls one of its actions. Afterwards
 * either Refresh redraws from the logic, or FollowFocus moves the keyboard focus to the box the
 * logic's focus() names. The search box and the list also send their key presses through
 * eventFilter, so the down arrow and Enter or Space step forward as the logic decides. The dialog
 * accepts itself from Refresh once the logic reports closed(), and Cancel goes through reject so
 * the logic hears of it first.
 */
#include "ui/fff_ds_idara_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/entry_boxes.h"
#include "ui/form_widgets.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using store::FFFDSIdara;

// A centred entry box of fixed width in the Arabic font; callers add what it takes, as TakeNumbers
// does below.
QLineEdit* Box(QWidget* parent, const char* name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(ArabicFont(12));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(width);
  return box;
}

}  // namespace

FFFDSIdaraView::FFFDSIdaraView(FFFDSIdara& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FFFDSIdara::kName));
  setWindowTitle(Q(FFFDSIdara::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);

  lllMostashfa_ = new QLabel(this);
  lllMostashfa_->setObjectName(QStringLiteral("LLLMostashfa"));
  lllMostashfa_->setFont(ArabicFont(13, true));
  lllMostashfa_->setAlignment(Qt::AlignCenter);

  tttSearch_ = new QLineEdit(this);
  tttSearch_->setObjectName(QStringLiteral("TttSearch"));
  tttSearch_->setFont(ArabicFont(12));
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setFont(ArabicFont(12));
  list1_->setMinimumWidth(280);
  // Each edit hands the whole typed text to the logic and redraws, so the list of names follows
  // the search at every keystroke.
  connect(tttSearch_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    logic_.SetTttSearch(typed.toStdString());
    Refresh();
  });
  // Enter asks the logic where to go next instead of moving the focus here, so the logic alone
  // decides whether the list gets the focus.
  connect(tttSearch_, &QLineEdit::returnPressed, this, [this] {
    logic_.EnterInSearch();
    FollowFocus();
  });
  connect(list1_, &QListWidget::itemClicked, this, [this] { ChooseCurrent(); });
  // Both filters route the keys handled in eventFilter: the down arrow in the search box, and
  // Enter or Space in the list.
  tttSearch_->installEventFilter(this);
  list1_->installEventFilter(this);

  grid_ = new GridView(logic_.Xxx(), this);
  grid_->setObjectName(QStringLiteral("Xxx"));
  // The clicked row and column are not passed on; ClickGrid takes no arguments.
  grid_->OnCellClicked([this](int, int) { logic_.ClickGrid(); });
  lllMoadalSarf_ = FormValue(this, "LLLMoadalSarf", 90);
  lllStokNow_ = FormValue(this, "LLLStokNow", 90);
  tttNeed_ = Box(this, "TttNeed", 90);
  tttQuant_ = Box(this, "TttQuant", 90);
  // Both boxes take whole numbers from 0 to kLongMax only, since decimals defaults to 0.
  TakeNumbers(tttNeed_, 0, kLongMax);
  TakeNumbers(tttQuant_, 0, kLongMax);
  // textEdited fires only on the user's typing, not on a setText from Refresh, so writing these
  // boxes back from the logic does not feed into the logic again.
  connect(tttNeed_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { logic_.TttNeed = typed.toStdString(); });
  connect(tttQuant_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { logic_.TttQuant = typed.toStdString(); });
  connect(tttNeed_, &QLineEdit::returnPressed, this, [this] {
    logic_.EnterInNeed();
    FollowFocus();
  });
  // Enter in the quantity ends in Refresh rather than FollowFocus; Refresh is where a closed logic
  // accepts the dialog.
  connect(tttQuant_, &QLineEdit::returnPressed, this, [this] {
    logic_.EnterInQuantity();
    Refresh();
  });

  auto* ok = new Button(Q(FFFDSIdara::kOkCaption), this);
  ok->setObjectName(QStringLiteral("CmdSave"));
  // Not auto-default, so no button becomes the dialog's default when focused, and Enter in a box
  // runs only that box's returnPressed handler.
  ok->setAutoDefault(false);
  auto* cancel = new Button(Q(FFFDSIdara::kCancelCaption), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] {
    logic_.Ok();
    Refresh();
  });
  // Cancel goes through the overridden reject so the logic learns of it; Escape takes the same
  // path.
  connect(cancel, &QPushButton::clicked, this, &FFFDSIdaraView::reject);

  auto* search = new QVBoxLayout;
  search->addWidget(FormCaption(this, FFFDSIdara::kSearchCaption));
  search->addWidget(tttSearch_);
  search->addWidget(list1_, 1);

  auto* record = new QVBoxLayout;
  record->addWidget(FormCaption(this, FFFDSIdara::kGridCaption));
  record->addWidget(grid_, 1);

  auto* values = new QGridLayout;
  // Captions go on row 0 and their values on row 1, one column each, with OK and Cancel after them
  // on row 1; in the right-to-left direction column 0 stands at the right.
  const std::pair<std::string_view, QWidget*> cells[] = {
      {FFFDSIdara::kRateCaption, lllMoadalSarf_},
      {FFFDSIdara::kBalanceCaption, lllStokNow_},
      {FFFDSIdara::kNeedCaption, tttNeed_},
      {FFFDSIdara::kQuantityCaption, tttQuant_},
  };
  int column = 0;
  for (const auto& [caption, value] : cells) {
    values->addWidget(FormCaption(this, caption), 0, column);
    values->addWidget(value, 1, column);
    ++column;
  }
  values->addWidget(ok, 1, column++);
  values->addWidget(cancel, 1, column);

  auto* middle = new QHBoxLayout;
  middle->addLayout(search, 1);
  middle->addLayout(record, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 12);
  layout->addWidget(lllMostashfa_);
  layout->addLayout(middle, 1);
  layout->addLayout(values);
  // The Tab order follows the same path the Enter keys take through the boxes.
  ChainTabOrder({tttSearch_, list1_, tttNeed_, tttQuant_, ok, cancel});

  // Draws the logic's first state before the dialog is shown.
  Refresh();
  resize(720, 520);
}

void FFFDSIdaraView::reject() {
  // The logic learns of the cancel before the dialog closes.
  logic_.Cancel();
  QDialog::reject();
}

// Hands the text of the list's current row to the logic; with no current row, as in an empty list,
// nothing happens.
void FFFDSIdaraView::ChooseCurrent() {
  QListWidgetItem* item = list1_->currentItem();
  if (item == nullptr) return;
  logic_.ChooseName(item->text().toStdString());
  Refresh();
}

void FFFDSIdaraView::Refresh() {
  lllMostashfa_->setText(Q(logic_.LLLMostashfa()));
  QStringList names;
  for (const auto& name : logic_.List1()) names << Q(name);
  QStringList shown;
  for (int i = 0; i < list1_->count(); ++i) shown << list1_->item(i)->text();
  // The list is rebuilt only when the names differ, since clearing it would drop the current row
  // and the user's place in it.
  if (names != shown) {
    list1_->clear();
    list1_->addItems(names);
  }
  lllMoadalSarf_->setText(Q(logic_.LLLMoadalSarf()));
  lllStokNow_->setText(Q(logic_.LLLStokNow()));
  SetTextIfChanged(tttNeed_, logic_.TttNeed);
  SetTextIfChanged(tttQuant_, logic_.TttQuant);
  // Checked last, so the final values are drawn before the dialog accepts; accept is QDialog's
  // own, as this class overrides only reject.
  if (logic_.closed()) {
    QDialog::accept();
    return;
  }
}

void FFFDSIdaraView::FollowFocus() {
  switch (logic_.focus()) {
    case FFFDSIdara::Focus::Search:
      tttSearch_->setFocus();
      break;
    case FFFDSIdara::Focus::List:
      list1_->setFocus();
      // Entering the list gives it a current row, the first one, so that Enter or Space there has
      // a name to choose.
      if (list1_->currentRow() < 0 && list1_->count() > 0) list1_->setCurrentRow(0);
      break;
    case FFFDSIdara::Focus::Need:
      tttNeed_->setFocus();
      // Selecting the text lets what is typed replace it.
      tttNeed_->selectAll();
      break;
    case FFFDSIdara::Focus::Quantity:
      tttQuant_->setFocus();
      tttQuant_->selectAll();
      break;
  }
}

void FFFDSIdaraView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The search box has the focus each time the dialog opens.
  tttSearch_->setFocus();
}

bool FFFDSIdaraView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The down arrow acts like Enter in the search box; returning true keeps the key from the line
    // edit.
    if (watched == tttSearch_ && key == Qt::Key_Down) {
      logic_.EnterInSearch();
      FollowFocus();
      return true;
    }
    if (watched == list1_ &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
      // The current name is chosen before the logic moves on, so EnterInList runs after the choice
      // is made.
      ChooseCurrent();
      logic_.EnterInList();
      FollowFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
