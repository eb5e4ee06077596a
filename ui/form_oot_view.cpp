/*
 * Builds the dispensing ticket dialog and keeps every widget in step with the ticket logic. Nearly
 * every action goes through Act: one logic call, then Refresh, then, when asked, FollowFocus,
 * which moves the keyboard focus to the entry the logic names. Refresh writes the logic's texts,
 * colours, visibility and enabled state into the widgets with the three entries' signals blocked,
 * and touches text and style sheets only when they differ. eventFilter handles F4 in the combo
 * box, Delete in the grid and hover on three small buttons; showEvent and mousePressEvent pass
 * focus and background clicks on.
 */
#include "ui/form_oot_view.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string_view>
#include <utility>

#include "ui/button.h"
#include "ui/entry_boxes.h"
#include "ui/form_widgets.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using dispensing::FormOot;

// A value the user clicks (or reaches with Tab and presses Enter on) to
// change it.
QPushButton* ClickableValue(QWidget* parent, const char* name, int minimumWidth) {
  // The white field with its hover and focus rules marks the value as changeable. Refresh replaces
  // the recipient's copy of this look with one in the logic's colour.
  auto* button = new Button(QString(), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArabicFont(12, true));
  button->setMinimumWidth(minimumWidth);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background-color: white; color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(120, 140, 170); border-radius: 4px; padding: 4px 8px; }"
                     "QPushButton:hover { background-color: rgb(255, 236, 170); }"
                     "QPushButton:focus { border: 2px solid rgb(30, 110, 200); }"));
  return button;
}

// The fixed width keeps the entry row from shifting as the text changes.
QLineEdit* Box(QWidget* parent, const char* name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(ArabicFont(12));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(width);
  return box;
}

}  // namespace

FormOotView::FormOotView(FormOot& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormOot::kName));
  setWindowTitle(Q(FormOot::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  // Modal, so the application's other windows take no input while this one is open.
  setModal(true);
  setStyleSheet(QStringLiteral("QDialog#FormOot { background-color: rgb(214, 230, 245); }"));

  // The menus: the printouts and the margin, the open tickets, the edits.
  menu_ = new QMenuBar(this);
  auto* print = menu_->addMenu(Q(FormOot::kPrintMenu));
  print->setObjectName(QStringLiteral("mnu_Print"));
  for (FormOot::PrintEntry entry : FormOot::kPrintEntries) {
    auto* action = print->addAction(Q(FormOot::PrintEntryCaption(entry)));
    // Each action's object name ends with the entry's number; for example, the entry with value 2
    // becomes mnu_Print2.
    action->setObjectName(QStringLiteral("mnu_Print%1").arg(static_cast<int>(entry)));
    // The entry is captured by value, so each action prints its own layout.
    connect(action, &QAction::triggered, this,
            [this, entry] { Act([this, entry] { logic_.Print(entry); }); });
  }
  print->addSeparator();
  auto* margin = print->addAction(Q(FormOot::kMarginTitle));
  margin->setObjectName(QStringLiteral("mnu_Margin"));
  connect(margin, &QAction::triggered, this,
          [this] { Act([this] { logic_.SetHorizontalMargin(); }); });

  auto* reports = menu_->addMenu(Q(FormOot::kReportsMenu));
  reports->setObjectName(QStringLiteral("mnu_Reports"));
  auto* unsaved = reports->addAction(Q(FormOot::kUnsavedEntry));
  unsaved->setObjectName(QStringLiteral("mnu_Unsaved"));
  connect(unsaved, &QAction::triggered, this,
          [this] { Act([this] { logic_.ShowUnsavedTickets(); }); });

  auto* edit = menu_->addMenu(Q(FormOot::kEditMenu));
  edit->setObjectName(QStringLiteral("mnu_Edit"));
  auto* addDrug = edit->addAction(Q(FormOot::kAddDrugEntry));
  addDrug->setObjectName(QStringLiteral("mnu_AddDrug"));
  // F4 works through the menu entry. The combo box keeps F4 for its own list, so eventFilter runs
  // the same pick while the focus is there.
  addDrug->setShortcut(QKeySequence(Qt::Key_F4));
  auto* ticketDate = edit->addAction(Q(FormOot::kTicketDateEntry));
  ticketDate->setObjectName(QStringLiteral("mnu_ChangeDate"));
  auto* groupDates = edit->addAction(Q(FormOot::kGroupDatesEntry));
  groupDates->setObjectName(QStringLiteral("mnu_ChangeGroupDates"));
  connect(addDrug, &QAction::triggered, this,
          [this] { Act([this] { logic_.PickDrugFromList(); }, true); });
  connect(ticketDate, &QAction::triggered, this,
          [this] { Act([this] { logic_.ChangeTicketDate(); }); });
  connect(groupDates, &QAction::triggered, this,
          [this] { Act([this] { logic_.ChangeGroupDates(); }); });

  // The ticket: number (a click goes to another), browsing, new ticket,
  // date and weekday.
  // "<" on the left goes back, ">" on the right goes on.
  auto* previous = new Button(ArrowCaption(FormOot::kPreviousCaption), this);
  previous->setObjectName(QStringLiteral("Command2"));
  auto* next = new Button(ArrowCaption(FormOot::kNextCaption), this);
  next->setObjectName(QStringLiteral("Command4"));
  command3_ = new Button(Q(FormOot::kNewCaption), this);
  command3_->setObjectName(QStringLiteral("Command3"));
  lll_ = ClickableValue(this, "LLL", 80);
  lllDate_ = FormValue(this, "LLLDate", 210);
  // Left to right, so the date reads in its own order inside the right-to-left dialog.
  lllDate_->setLayoutDirection(Qt::LeftToRight);
  cccDay_ = FormValue(this, "CCCDay", 80);
  btnMonthlyfat_ = FormValue(this, "BtnMonthlyfat", 60);
  // Browsing moves no focus; the new-ticket button does.
  connect(previous, &QPushButton::clicked, this, [this] { Act([this] { logic_.Previous(); }); });
  connect(next, &QPushButton::clicked, this, [this] { Act([this] { logic_.Next(); }); });
  connect(command3_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.NewTicket(); }, true); });
  connect(lll_, &QPushButton::clicked, this, [this] { Act([this] { logic_.GoToTicket(); }); });

  // Laid out as "< n >" is read: the previous ticket on the left.
  auto* ticket = new QHBoxLayout;
  // In a right-to-left row the first widget sits at the right, so next ends up right of the number
  // and previous at its left.
  ticket->addWidget(next);
  ticket->addWidget(lll_);
  ticket->addWidget(previous);
  ticket->addSpacing(12);
  ticket->addWidget(command3_);
  // The stretch pushes the date group to the far left.
  ticket->addStretch();
  ticket->addWidget(btnMonthlyfat_);
  ticket->addWidget(cccDay_);
  ticket->addWidget(lllDate_);

  // The entries of a line.
  text1_ = Box(this, "Text1", 90);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setEditable(true);
  // NoInsert keeps typed names out of the list; the completer pops up the names that start with
  // what is typed.
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  combo1_->setFont(ArabicFont(12));
  combo1_->setMaxVisibleItems(20);
  // The list is filled once here; Refresh sets only the edit text, never the items.
  for (const auto& item : logic_.Combo1List()) combo1_->addItem(Q(item));
  combo1_->completer()->setCompletionMode(QCompleter::PopupCompletion);
  combo1_->completer()->setFilterMode(Qt::MatchStartsWith);
  combo1_->setMinimumWidth(300);
  textRasid_ = Box(this, "TextRasid", 90);
  // Read-only and unfocusable: Tab skips it and it only shows the logic's balance.
  textRasid_->setReadOnly(true);
  textRasid_->setFocusPolicy(Qt::NoFocus);
  text2_ = Box(this, "Text2", 90);
  // The number box takes a drug number, "*" and a drug's code, or "+"; the
  // quantity box a whole quantity. Both are selected when the focus comes,
  // so that what is typed replaces what a drug's choice put there.
  TakePattern(text1_, QStringLiteral("\\+|\\*.{0,8}|[0-9]{0,4}"));
  // Whole quantities only, from 0 to kLongMax.
  TakeNumbers(text2_, 0, kLongMax);
  SelectAllOnFocus(text1_);
  SelectAllOnFocus(text2_);
  command8_ = new Button(Q(FormOot::kAddCaption), this);
  command8_->setObjectName(QStringLiteral("Command8"));

  // Each edit goes into the logic and is shown back at once; the focus stays in the box because
  // Act is not used.
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    logic_.SetText1(typed.toStdString());
    Refresh();
  });
  // Enter in the number box hands over to the logic, then moves the focus where the logic says.
  connect(text1_, &QLineEdit::returnPressed, this,
          [this] { Act([this] { logic_.EnterInText1(); }, true); });
  connect(combo1_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
    logic_.SetCombo1(typed.toStdString());
    Refresh();
  });
  // The name is read from the item at once and captured by value.
  connect(combo1_, &QComboBox::activated, this, [this](int index) {
    const std::string name = combo1_->itemText(index).toStdString();
    Act([this, name] { logic_.PickCombo1(name); });
  });
  connect(combo1_->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { Act([this] { logic_.EnterInCombo1(); }, true); });
  // The quantity is stored without a refresh, until Enter or the add button takes it up.
  connect(text2_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { logic_.Text2 = typed.toStdString(); });
  connect(text2_, &QLineEdit::returnPressed, this,
          [this] { Act([this] { logic_.EnterInText2(); }, true); });
  connect(command8_, &QPushButton::clicked, this, [this] { Act([this] { logic_.Add(); }, true); });
  // Both the combo and its inner line edit are filtered, since the key may arrive at either.
  combo1_->installEventFilter(this);
  combo1_->lineEdit()->installEventFilter(this);

  auto* entries = EntryRow(this,
                           {{FormOot::kNumberLabel, text1_},
                            {FormOot::kNameLabel, combo1_},
                            {FormOot::kBalanceLabel, textRasid_},
                            {FormOot::kQuantityLabel, text2_}},
                           command8_);

  // The lines.
  grid_ = DocumentLines(logic_.Xxx(), this, "Xxx");
  // The row goes to the logic as the grid gives it, and a click can move the focus.
  grid_->OnCellClicked([this](int row, int) { Act([this, row] { logic_.ClickRow(row); }, true); });
  grid_->OnCellDoubleClicked(
      [this](int row, int) { Act([this, row] { logic_.DoubleClickRow(row); }); });

  // The recipient: a click chooses it; "M" edits it, "..." shows its
  // history; "^" is the local backup and "P" prints the last layout again.
  lllMaridTitle_ = FormCaption(this, FormOot::kDesignRecipientTitle);
  lllMaridTitle_->setObjectName(QStringLiteral("LLLMaridTitle"));
  lllMarid_ = ClickableValue(this, "LLLMarid", 260);
  editRecipient_ = new Button(QStringLiteral("M"), this);
  editRecipient_->setObjectName(QStringLiteral("LLLMaridEdit"));
  history_ = new Button(QStringLiteral("..."), this);
  history_->setObjectName(QStringLiteral("Label6"));
  backup_ = new Button(QStringLiteral("^"), this);
  backup_->setObjectName(QStringLiteral("Label7"));
  reprint_ = new Button(QStringLiteral("P"), this);
  reprint_->setObjectName(QStringLiteral("LLLPRINT"));
  // WA_Hover makes these widgets receive HoverEnter events, which eventFilter turns into logic
  // calls.
  for (QWidget* small : {static_cast<QWidget*>(editRecipient_), static_cast<QWidget*>(backup_),
                         static_cast<QWidget*>(reprint_)}) {
    small->setAttribute(Qt::WA_Hover);
    small->installEventFilter(this);
  }
  connect(lllMarid_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.ChooseRecipient(); }); });
  connect(editRecipient_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.EditRecipient(); }); });
  connect(history_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.RecipientHistory(); }); });
  connect(reprint_, &QPushButton::clicked, this, [this] { Act([this] { logic_.Reprint(); }); });
  // Act runs inside the disabled span, so the refresh also happens before the dialog takes input
  // again.
  connect(backup_, &QPushButton::clicked, this, [this] {
    // The screen takes nothing while the files are copied.
    setEnabled(false);
    Act([this] { logic_.LocalBackup(); });
    setEnabled(true);
  });

  auto* recipient = new QHBoxLayout;
  recipient->addWidget(lllMaridTitle_);
  recipient->addWidget(lllMarid_, 1);
  recipient->addWidget(history_);
  recipient->addSpacing(12);
  recipient->addWidget(editRecipient_);
  recipient->addWidget(backup_);
  recipient->addWidget(reprint_);

  // The state-expense panel.
  pppNafaqa_ = new QWidget(this);
  pppNafaqa_->setObjectName(QStringLiteral("PPPNafaqa"));
  lllClassy_ = FormValue(pppNafaqa_, "LLLClassy", 60);
  lllQValue_ = FormValue(pppNafaqa_, "LLLQValue", 70);
  lllQValueUpToNow_ = FormValue(pppNafaqa_, "LLLQValueUpToNow", 70);
  lllQPeriod_ = FormValue(pppNafaqa_, "LLLQPeriod", 60);
  lllQDate_ = FormValue(pppNafaqa_, "LLLQDate", 100);
  lllQarar_ = ClickableValue(pppNafaqa_, "LLLQARAR", 100);
  lllMonyMarid_ = FormValue(pppNafaqa_, "LLLMonyMarid", 70);
  lllAge_ = ClickableValue(pppNafaqa_, "LLLAge", 50);
  connect(lllQarar_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.EditDecisionNumber(); }); });
  connect(lllAge_, &QPushButton::clicked, this, [this] { Act([this] { logic_.EditAge(); }); });
  auto* panel = new QGridLayout(pppNafaqa_);
  panel->setContentsMargins(0, 0, 0, 0);
  // Eight caption-and-value pairs, one column each: captions in row 0, values in row 1, the first
  // pair at the right.
  const std::pair<std::string_view, QWidget*> cells[] = {
      {FormOot::kDecisionNumberCaption, lllQarar_},
      {FormOot::kDecisionStartCaption, lllQDate_},
      {FormOot::kDaysLeftCaption, lllQPeriod_},
      {FormOot::kDecisionAmountCaption, lllQValue_},
      {FormOot::kDecisionTotalCaption, lllQValueUpToNow_},
      {FormOot::kCurrentTicketCaption, lllMonyMarid_},
      {FormOot::kClassificationCaption, lllClassy_},
      {FormOot::kAgeCaption, lllAge_},
  };
  int column = 0;
  for (const auto& [caption, value] : cells) {
    panel->addWidget(FormCaption(pppNafaqa_, caption), 0, column);
    panel->addWidget(value, 1, column);
    ++column;
  }

  // The status lines, the writer and save / unsave.
  lllStatus_ = new QLabel(this);
  lllStatus_->setObjectName(QStringLiteral("LLLStatus"));
  lllStatus_->setFont(ArabicFont(11));
  lllStatus_->setWordWrap(true);
  lllCode_ = new QLabel(this);
  lllCode_->setObjectName(QStringLiteral("LLLCode"));
  lllCode_->setFont(ArabicFont(11));
  lllUserId_ = FormValue(this, "LLLUserId", 50);
  // It starts without a caption; Refresh sets one from the logic.
  command7_ = new Button(QString(), this);
  command7_->setObjectName(QStringLiteral("Command7"));
  command7_->setMinimumWidth(110);
  // Saving or unsaving moves the focus afterwards as well.
  connect(command7_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.SaveOrUnsave(); }, true); });
  // From the keyboard, wherever the focus is: Ctrl+S saves or unsaves,
  // Ctrl+P prints the last layout again.
  // (Shortcuts of their own: a button's caption sets its shortcut anew.)
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated,
          command7_, &QPushButton::click);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated,
          reprint_, &QPushButton::click);

  auto* user = new QVBoxLayout;
  user->setSpacing(2);
  user->addWidget(FormCaption(this, FormOot::kUserCaption));
  user->addWidget(lllUserId_);

  auto* footer = new QHBoxLayout;
  footer->addWidget(lllStatus_, 1);
  footer->addWidget(lllCode_);
  footer->addSpacing(16);
  footer->addLayout(user);
  footer->addWidget(command7_);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu_);
  layout->setContentsMargins(14, 8, 14, 12);
  layout->setSpacing(10);
  layout->addLayout(ticket);
  layout->addLayout(entries);
  layout->addWidget(grid_, 1);
  layout->addLayout(recipient);
  layout->addWidget(pppNafaqa_);
  layout->addLayout(footer);

  // Tab in reading order, from the right; Delete on a line removes it as a
  // double click does.
  ChainTabOrder({next, lll_, previous, command3_, text1_, combo1_, text2_, command8_, grid_,
                 lllMarid_, history_, editRecipient_, backup_, reprint_, lllQarar_, lllAge_,
                 command7_});
  grid_->installEventFilter(this);

  Refresh();
  // The window is at least the grid's preferred width plus 28 wide and at least 680 high, or
  // larger if the layout asks for it.
  resize(sizeHint().expandedTo(QSize(grid_->sizeHint().width() + 28, 680)));
}

template <class Action>
void FormOotView::Act(Action action, bool followFocus) {
  // The logic runs first, then Refresh shows its new state; only with followFocus does the focus
  // move.
  action();
  Refresh();
  if (followFocus) FollowFocus();
}

void FormOotView::Refresh() {
  // The blockers last until Refresh returns, so no written value can call back into the logic
  // through these entries' signals.
  const QSignalBlocker b1(text1_);
  const QSignalBlocker b2(combo1_);
  const QSignalBlocker b3(text2_);
  lll_->setText(Q(logic_.LLL()));
  lllDate_->setText(Q(logic_.LLLDate()));
  cccDay_->setText(Q(logic_.CCCDay()));
  btnMonthlyfat_->setText(Q(logic_.BtnMonthlyfat()));
  command3_->setVisible(logic_.Command3Visible());
  SetTextIfChanged(text1_, logic_.Text1);
  SetEditTextIfChanged(combo1_, logic_.Combo1);
  SetTextIfChanged(textRasid_, logic_.TextRasid);
  SetTextIfChanged(text2_, logic_.Text2);

  lllMaridTitle_->setText(Q(logic_.LLLMaridTitle()));
  lllMarid_->setText(Q(logic_.LLLMarid()));
  const QString recipientLook =
      QStringLiteral("QPushButton#LLLMarid { background-color: %1; color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(120, 140, 170); border-radius: 4px; padding: 4px 8px; }"
                     "QPushButton#LLLMarid:focus { border: 2px solid rgb(30, 110, 200); }")
          .arg(ToQColor(logic_.LLLMaridColour()).name());
  // A style sheet is set only when it differs, since setting one repolishes the widget even when
  // nothing changed.
  if (lllMarid_->styleSheet() != recipientLook) lllMarid_->setStyleSheet(recipientLook);

  pppNafaqa_->setVisible(logic_.PPPNafaqaVisible());
  lllClassy_->setText(Q(logic_.LLLClassy()));
  lllQValue_->setText(Q(logic_.LLLQValue()));
  lllQValueUpToNow_->setText(Q(logic_.LLLQValueUpToNow()));
  lllQPeriod_->setText(Q(logic_.LLLQPeriod()));
  lllQDate_->setText(Q(logic_.LLLQDate()));
  lllQarar_->setText(Q(logic_.LLLQARAR()));
  lllMonyMarid_->setText(Q(logic_.LLLMonyMarid()));
  lllAge_->setText(Q(logic_.LLLAge()));

  lllStatus_->setText(Q(logic_.LLLStatus()));
  lllCode_->setText(Q(logic_.LLLCode()));
  lllUserId_->setText(Q(logic_.LLLUserId()));
  command7_->setText(Q(logic_.Command7()));

  // One flag enables or disables all three entries and the add button together.
  const bool enabled = logic_.entriesEnabled();
  const QString look =
      QStringLiteral("background-color: %1;").arg(ToQColor(logic_.entryColour()).name());
  // The combo's inner line edit is styled rather than the combo itself, so only the text field
  // takes the colour.
  for (QLineEdit* box : {text1_, combo1_->lineEdit(), text2_}) {
    if (box->styleSheet() != look) box->setStyleSheet(look);
  }
  // The balance is shown, never typed: grey on an open ticket, green with
  // the other boxes on a saved one.
  const QString shownLook =
      enabled ? QStringLiteral("background-color: rgb(224, 224, 224); color: rgb(60, 60, 60);")
              : look;
  if (textRasid_->styleSheet() != shownLook) textRasid_->setStyleSheet(shownLook);
  for (QWidget* entry : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(combo1_),
                         static_cast<QWidget*>(text2_), static_cast<QWidget*>(command8_)}) {
    entry->setEnabled(enabled);
  }
}

void FormOotView::FollowFocus() {
  // The selection applies to the three text entries; the new-ticket button only takes the focus.
  const bool selected = logic_.focusTextSelected();
  switch (logic_.focus()) {
    case FormOot::Focus::Text1:
      text1_->setFocus();
      if (selected) text1_->selectAll();
      break;
    case FormOot::Focus::Combo1:
      combo1_->setFocus();
      if (selected) combo1_->lineEdit()->selectAll();
      break;
    case FormOot::Focus::Text2:
      text2_->setFocus();
      if (selected) text2_->selectAll();
      break;
    case FormOot::Focus::Command3:
      command3_->setFocus();
      break;
  }
}

void FormOotView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // After the base handler, so the dialog is shown before the focus is placed.
  FollowFocus();
}

void FormOotView::mousePressEvent(QMouseEvent* event) {
  // Only presses that no child widget accepts reach the dialog's own handler; the logic then sees
  // a background click.
  QDialog::mousePressEvent(event);
  Act([this] { logic_.ClickBackground(); });
}

bool FormOotView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == combo1_ || watched == combo1_->lineEdit()) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
    Act([this] { logic_.PickDrugFromList(); }, true);
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched == grid_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // The grid's current row counts from 0 and is shifted up by one before it goes to
    // DoubleClickRow. With no current cell it stays 0 and no call is made; the key is swallowed
    // either way.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() + 1 : 0;
    if (row > 0) Act([this, row] { logic_.DoubleClickRow(row); });
    return true;
  }
  // The small buttons are hover widgets.
  if (event->type() == QEvent::HoverEnter) {
    // Each hover runs its own logic call and a refresh, and the event still goes on to the base
    // filter.
    if (watched == editRecipient_) Act([this] { logic_.HoverEditRecipient(); });
    if (watched == backup_) Act([this] { logic_.HoverBackup(); });
    if (watched == reprint_) Act([this] { logic_.HoverPrint(); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
