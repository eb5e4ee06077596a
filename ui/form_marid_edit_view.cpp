/*
 * Builds the editor dialog for one recipient record and mirrors the edit logic's state. Each text
 * box writes what is typed straight into a string field of the logic. Every click, button, menu
 * entry and blink tick goes through Act, which runs one logic call and then Refresh. Refresh
 * copies the logic's captions, strings, status text and status colour back into the widgets. A
 * repeating timer drives the status blink for the dialog's whole life, and closing goes through
 * reject, which asks the logic first.
 */
#include "ui/form_marid_edit_view.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/entry_boxes.h"
#include "ui/style.h"
#include "storage/name_records.h"

namespace ui {
namespace {

using dispensing::FormMaridEdit;

// A white bold caption; an empty text gives a label whose text Refresh sets later.
QLabel* Caption(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setFont(ArabicFont(11, true));
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

// A clickable value shown as a framed field; the :focus rule changes its colours while it holds
// the keyboard focus.
ClickLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new ClickLabel(QString(), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ArabicFont(12, true));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(130);
  label->setMinimumHeight(30);
  label->setStyleSheet(
      QStringLiteral("QLabel { background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     " border: 1px solid rgb(30, 90, 160); border-radius: 6px; padding: 2px 8px; }"
                     "QLabel:focus { background-color: rgb(190, 225, 255);"
                     " border: 2px solid rgb(255, 200, 0); }"));
  return label;
}

}  // namespace

// The lambda holds a reference to the logic's string, so the logic must outlive the box.
// textEdited fires only on user edits, not on the setText calls in Refresh. The event filter lets
// eventFilter see this box's keys.
QLineEdit* FormMaridEditView::Box(const char* name, std::string& text) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(ArabicFont(12));
  box->installEventFilter(this);
  // What the user types is the logic's text at once.
  connect(box, &QLineEdit::textEdited, this,
          [&text](const QString& typed) { text = typed.toStdString(); });
  boxes_.push_back(box);
  return box;
}

FormMaridEditView::FormMaridEditView(FormMaridEdit& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormMaridEdit::kName));
  setWindowTitle(Q(logic_.caption()));
  setLayoutDirection(Qt::RightToLeft);
  setStyleSheet(QStringLiteral("QDialog#FormMaridEdit { background-color: rgb(77, 158, 213); }"
                               " QGroupBox { color: white; font-weight: bold; }"));

  auto* menuBar = new QMenuBar(this);
  auto* edit = menuBar->addMenu(Q(FormMaridEdit::kEditMenu));
  QAction* replaceEntry = edit->addAction(Q(FormMaridEdit::kReplaceMenuEntry));
  replaceEntry->setObjectName(QStringLiteral("mnuReplace"));

  lll_ = ValueLabel(this, "LLL");
  textName_ = Box("TextName", logic_.TextName);
  textName_->setMinimumWidth(360);
  textNid_ = Box("Textnid", logic_.Textnid);
  // Both captions start empty; Refresh fills them from the logic, so their wording can follow the
  // record shown.
  nameCaption_ = Caption(this, {});
  nameCaption_->setObjectName(QStringLiteral("LLLMostashfaOrpatient"));
  numberCaption_ = Caption(this, {});
  numberCaption_->setObjectName(QStringLiteral("LLLNID"));

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(lll_);
  numberRow->addStretch();
  form->addRow(Caption(this, FormMaridEdit::kLocalNumberLabel), numberRow);
  form->addRow(nameCaption_, textName_);
  form->addRow(numberCaption_, textNid_);

  auto* panel = new QGroupBox(Q(FormMaridEdit::kPanelCaption), this);
  panel->setObjectName(QStringLiteral("PppNafaqa"));
  panel->setFont(ArabicFont(11, true));
  textQPeriod_ = Box("TextQPeriod", logic_.TextQPeriod);
  textQMony_ = Box("TextQMony", logic_.TextQMony);
  textQId_ = Box("TextQID", logic_.TextQID);
  for (QLineEdit* number : {textNid_, textQPeriod_, textQMony_, textQId_}) {
    number->setAlignment(Qt::AlignCenter);
  }
  // What the record can hold: the name in its bytes, a national number of
  // 14 digits, whole amounts and days.
  TakeText(textName_, storage::PatientRecord::kMaxNameBytes);
  TakeNumbers(textNid_, 0, 99999999999999.0);
  TakeNumbers(textQPeriod_, 0, kLongMax);
  TakeNumbers(textQMony_, 0, kLongMax);
  // Twelve nines: the decision number takes at most 12 digits.
  TakeNumbers(textQId_, 0, 999999999999.0);
  startDate_ = ValueLabel(this, "LLLStartDate");
  classy_ = ValueLabel(this, "LLLClassy");
  auto* panelForm = new QFormLayout(panel);
  panelForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  panelForm->addRow(Caption(panel, FormMaridEdit::kPeriodLabel), textQPeriod_);
  panelForm->addRow(Caption(panel, FormMaridEdit::kAmountLabel), textQMony_);
  panelForm->addRow(Caption(panel, FormMaridEdit::kDecisionNumberLabel), textQId_);
  panelForm->addRow(Caption(panel, FormMaridEdit::kStartLabel), startDate_);
  panelForm->addRow(Caption(panel, FormMaridEdit::kClassLabel), classy_);

  auto* save = new Button(Q(FormMaridEdit::kSaveCaption), this);
  save->setObjectName(QStringLiteral("Command1"));
  auto* create = new Button(Q(FormMaridEdit::kNewCaption), this);
  create->setObjectName(QStringLiteral("Command2"));
  auto* replace = new Button(Q(FormMaridEdit::kReplaceCaption), this);
  replace->setObjectName(QStringLiteral("Command3"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (auto* b : {save, create, replace}) {
    b->setFont(ArabicFont(12, true));
    b->setMinimumWidth(110);
    buttons->addWidget(b);
  }
  buttons->addStretch();

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("LLLStatus"));
  status_->setFont(ArabicFont(11, true));
  status_->setWordWrap(true);
  status_->setMinimumHeight(48);
  status_->setAlignment(Qt::AlignLeading | Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->setContentsMargins(14, 10, 14, 10);
  layout->addLayout(form);
  layout->addWidget(panel);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  connect(lll_, &ClickLabel::clicked, this, [this] { Act([this] { logic_.ClickLLL(); }); });
  connect(classy_, &ClickLabel::clicked, this, [this] { Act([this] { logic_.ClickClassy(); }); });
  connect(startDate_, &ClickLabel::clicked, this,
          [this] { Act([this] { logic_.ClickStartDate(); }); });
  // The result of Save is dropped; the dialog shows only what the logic's status says after the
  // call.
  connect(save, &QPushButton::clicked, this, [this] { Act([this] { (void)logic_.Save(); }); });
  connect(create, &QPushButton::clicked, this, [this] { Act([this] { logic_.New(); }); });
  connect(replace, &QPushButton::clicked, this, [this] { Act([this] { logic_.Replace(); }); });
  // The menu entry and the third button run the same Replace.
  connect(replaceEntry, &QAction::triggered, this, [this] { Act([this] { logic_.Replace(); }); });

  // The timer starts here and ticks until the dialog is destroyed; each tick is one logic step
  // plus a full Refresh.
  blink_.setInterval(FormMaridEdit::kBlinkMilliseconds);
  connect(&blink_, &QTimer::timeout, this, [this] { Act([this] { logic_.BlinkTick(); }); });
  blink_.start();

  // The height comes from the layout's size hint after the first Refresh, so the filled captions
  // and status are counted.
  Refresh();
  resize(560, sizeHint().height());
}

void FormMaridEditView::Refresh() {
  // The title is read again on every refresh, as in the constructor, so a new caption from the
  // logic shows at once.
  setWindowTitle(Q(logic_.caption()));
  lll_->setText(QString::number(logic_.LLL()));
  nameCaption_->setText(Q(logic_.LLLMostashfaOrpatient()));
  numberCaption_->setText(Q(logic_.LLLNID()));
  const std::pair<QLineEdit*, const std::string*> boxes[] = {
      {textName_, &logic_.TextName},   {textNid_, &logic_.Textnid},
      {textQPeriod_, &logic_.TextQPeriod}, {textQMony_, &logic_.TextQMony},
      {textQId_, &logic_.TextQID}};
  for (const auto& [box, text] : boxes) {
    const QString shown = Q(*text);
    // Only boxes whose text differs are rewritten, so the box being typed in keeps its cursor. The
    // blocker stops the write from emitting the box's signals.
    if (box->text() != shown) {
      QSignalBlocker block(box);
      box->setText(shown);
    }
  }
  startDate_->setText(Q(logic_.LLLStartDate()));
  classy_->setText(Q(logic_.LLLClassy()));
  status_->setText(Q(logic_.LLLStatus()));
  // The logic's colour is turned into a #rrggbb name and drawn over a fixed dark background.
  status_->setStyleSheet(
      QStringLiteral("color: %1; background-color: rgb(40, 40, 40); padding: 4px;")
          .arg(ToQColor(logic_.statusColour()).name()));
}

void FormMaridEditView::reject() {
  // When the logic refuses, the dialog stays open and Refresh shows whatever status the logic set
  // while deciding.
  if (!logic_.MayClose()) {
    Refresh();
    return;
  }
  QDialog::reject();
}

bool FormMaridEditView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both Return and the keypad's Enter are taken here and never reach the box or the dialog, so
    // neither can press a default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves on to the next control.
      focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::KeyRelease && watched == textName_) {
    Act([this] { logic_.NameTyped(textName_->text().toStdString()); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
