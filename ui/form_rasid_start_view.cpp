/*
 * Builds the modal dialog over a receipts::FormRasidStart. It shows a grid of the logic's rows, a
 * label naming the current drug, a quantity box, month and year lists, and an ok button. Each user
 * action goes to the logic first. Refresh then copies the logic's state back into the widgets with
 * their signals blocked, and FollowFocus moves keyboard focus to the control the logic names.
 * Enter in the grid and in both lists is caught by the event filter and sent to the matching
 * EnterIn method; Enter in the quantity box arrives through returnPressed.
 */
#include "ui/form_rasid_start_view.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/entry_boxes.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using receipts::FormRasidStart;

QComboBox* ChoiceList(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setFont(ArabicFont(12));
  combo->setMinimumWidth(90);
  return combo;
}

// The list's items from the logic, and its choice.
void ShowChoice(QComboBox* combo, const std::vector<std::string>& items, const std::string& chosen) {
  QStringList texts;
  for (const auto& item : items) texts << Q(item);
  QStringList shown;
  for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
  if (texts != shown) {
    combo->clear();
    combo->addItems(texts);
  }
  combo->setCurrentIndex(combo->findText(Q(chosen)));
}

// Only key presses of Return or the keypad Enter count; any other event answers false.
bool IsEnter(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

FormRasidStartView::FormRasidStartView(FormRasidStart& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormRasidStart::kName));
  setWindowTitle(Q(FormRasidStart::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);
  setStyleSheet(QStringLiteral("QDialog#FormRasidStart { background-color: rgb(214, 230, 245); }"));

  auto* heading = new QLabel(Q(FormRasidStart::kHeading), this);
  heading->setObjectName(QStringLiteral("Label3"));
  heading->setFont(ArabicFont(13, true));
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("QLabel { color: rgb(150, 20, 20); }"));

  grid_ = new GridView(logic_.xxx(), this);
  grid_->setObjectName(QStringLiteral("xxx"));
  grid_->SetSelectWholeRows(true);
  grid_->setMinimumHeight(grid_->TwipsToPixelsY(5400));
  // A click picks the row in the logic, refreshes the inputs and moves focus where the logic says.
  grid_->OnCellClicked([this](int row, int) {
    logic_.ClickRow(row);
    Refresh();
    FollowFocus();
  });
  // The arrow keys choose the drug they highlight; Enter goes on to its
  // balance.
  grid_->OnCurrentCellChanged([this](int row, int) {
    // No FollowFocus here, so moving with the arrows keeps focus in the grid.
    logic_.HighlightRow(row);
    Refresh();
  });
  // With cell-to-cell Tab off, Tab leaves the grid for the next control.
  grid_->setTabKeyNavigation(false);
  grid_->installEventFilter(this);

  lllDrugName_ = new QLabel(this);
  lllDrugName_->setObjectName(QStringLiteral("LLLDrugName"));
  lllDrugName_->setFont(ArabicFont(14, true));
  lllDrugName_->setAlignment(Qt::AlignCenter);
  lllDrugName_->setMinimumHeight(34);
  lllDrugName_->setStyleSheet(
      QStringLiteral("QLabel { background-color: white; color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(120, 140, 170); border-radius: 4px; }"));

  textQ_ = new QLineEdit(this);
  textQ_->setObjectName(QStringLiteral("TextQ"));
  textQ_->setFont(ArabicFont(13, true));
  textQ_->setAlignment(Qt::AlignCenter);
  textQ_->setFixedWidth(140);
  // Only whole numbers from 0 to kLongMax are accepted, and the text is selected on entering the
  // box.
  TakeNumbers(textQ_, 0, kLongMax);
  SelectAllOnFocus(textQ_);
  // Every change writes to logic_.TextQ; Refresh blocks this signal so its own setText does not
  // write back.
  connect(textQ_, &QLineEdit::textChanged, this,
          [this](const QString& typed) { logic_.TextQ = typed.toStdString(); });
  connect(textQ_, &QLineEdit::returnPressed, this, [this] {
    // Enter in the quantity box lets the logic act, then focus goes where it names.
    logic_.EnterInTextQ();
    FollowFocus();
  });

  comboM_ = ChoiceList(this, "ComboM");
  comboY_ = ChoiceList(this, "ComboY");
  // currentTextChanged would also fire for ShowChoice's changes, but Refresh blocks these signals
  // while it runs.
  connect(comboM_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { logic_.ComboM = text.toStdString(); });
  connect(comboY_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { logic_.ComboY = text.toStdString(); });
  comboM_->installEventFilter(this);
  comboY_->installEventFilter(this);

  ok_ = new Button(Q(FormRasidStart::kOkCaption), this);
  ok_->setObjectName(QStringLiteral("Command2"));
  ok_->setMinimumWidth(110);
  connect(ok_, &QPushButton::clicked, this, [this] {
    logic_.Ok();
    Refresh();
    // After Ok, focus moves only when the logic sends it back to the grid; otherwise it stays
    // where it was.
    if (logic_.focus() == FormRasidStart::Focus::Grid) FollowFocus();
  });

  auto* quantityLabel = new QLabel(Q(FormRasidStart::kQuantityLabel), this);
  quantityLabel->setFont(ArabicFont(11, true));
  auto* expiryLabel = new QLabel(Q(FormRasidStart::kExpiryLabel), this);
  expiryLabel->setFont(ArabicFont(11, true));

  auto* entries = new QGridLayout;
  entries->setHorizontalSpacing(10);
  entries->addWidget(quantityLabel, 0, 0, Qt::AlignHCenter);
  entries->addWidget(expiryLabel, 0, 1, 1, 2, Qt::AlignHCenter);
  entries->addWidget(textQ_, 1, 0, Qt::AlignHCenter);
  entries->addWidget(comboM_, 1, 1);
  entries->addWidget(comboY_, 1, 2);
  entries->addWidget(ok_, 1, 3);
  entries->setColumnStretch(4, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(10);
  layout->addWidget(heading);
  layout->addWidget(grid_, 1);
  layout->addWidget(lllDrugName_);
  layout->addLayout(entries);

  Refresh();
  // The extra 28 pixels cover the layout's 14-pixel left and right margins.
  resize(QSize(grid_->sizeHint().width() + 28, 680));
}

void FormRasidStartView::Refresh() {
  // The blockers last until Refresh returns, covering every widget update below.
  const QSignalBlocker b1(textQ_);
  const QSignalBlocker b2(comboM_);
  const QSignalBlocker b3(comboY_);
  lllDrugName_->setText(Q(logic_.LLLDrugName()));
  // The text is set only when it differs, so a refresh does not reset the cursor or selection
  // while the user types.
  if (textQ_->text() != Q(logic_.TextQ)) textQ_->setText(Q(logic_.TextQ));
  ShowChoice(comboM_, logic_.ComboMList(), logic_.ComboM);
  ShowChoice(comboY_, logic_.ComboYList(), logic_.ComboY);
  // One flag from the logic enables or disables all four inputs together.
  const bool enabled = logic_.inputsEnabled();
  textQ_->setEnabled(enabled);
  comboM_->setEnabled(enabled);
  comboY_->setEnabled(enabled);
  ok_->setEnabled(enabled);
}

void FormRasidStartView::FollowFocus() {
  switch (logic_.focus()) {
    case FormRasidStart::Focus::Grid:
      grid_->setFocus();
      break;
    case FormRasidStart::Focus::TextQ:
      textQ_->setFocus();
      // Selecting all the text lets the next number typed replace the old quantity.
      textQ_->selectAll();
      break;
    case FormRasidStart::Focus::ComboM:
      comboM_->setFocus();
      break;
    case FormRasidStart::Focus::ComboY:
      comboY_->setFocus();
      break;
    case FormRasidStart::Focus::Ok:
      ok_->setFocus();
      break;
  }
}

bool FormRasidStartView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && IsEnter(event)) {
    logic_.EnterInGrid();
    FollowFocus();
    // Returning true consumes Enter, so the grid and lists do not act on it themselves.
    return true;
  }
  if ((watched == comboM_ || watched == comboY_) && IsEnter(event)) {
    if (watched == comboM_) {
      logic_.EnterInComboM();
    } else {
      logic_.EnterInComboY();
    }
    FollowFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
