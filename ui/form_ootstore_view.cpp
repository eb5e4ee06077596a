/*
 * Builds the modal store dialog as a thin shell over a FormootStore held by reference. Every menu
 * action, button, the space shortcut and the recipient box call one logic method through Act.
 * After that call, Act either closes the dialog once the logic reports ended() or redraws every
 * value through Refresh. The widgets hold no order state of their own: their texts and the
 * recipient colour are read back from the logic's getters after each action. A grid cell click
 * goes straight to ClickCell, and only a true answer redraws and opens the drug pop-up menu.
 */
#include "ui/form_ootstore_view.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/form_widgets.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using store::FormootStore;
using store::PermitLayout;

// A value the user clicks to change it (or to act on it).
QPushButton* ClickableValue(QWidget* parent, const char* name, int minimumWidth,
                            std::string_view tip = {}) {
  // Created with empty text, so the button shows blank until Refresh copies its value from the
  // logic.
  auto* button = new Button(QString(), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArabicFont(12, true));
  button->setMinimumWidth(minimumWidth);
  // An empty tip leaves the button with no tooltip, as for the recipient box, which passes none.
  if (!tip.empty()) button->setToolTip(Q(tip));
  button->setStyleSheet(
      QStringLiteral("QPushButton { background-color: white; color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(120, 140, 170); border-radius: 4px; padding: 4px 8px; }"
                     "QPushButton:hover { background-color: rgb(255, 236, 170); }"
                     "QPushButton:focus { border: 2px solid rgb(30, 110, 200); }"));
  return button;
}

}  // namespace

// logic_ is a reference, so the FormootStore passed in must stay alive as long as this dialog.
FormootStoreView::FormootStoreView(FormootStore& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormootStore::kName));
  setWindowTitle(Q(FormootStore::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);
  // The #FormootStore id selector keeps the blue background on the dialog itself instead of
  // letting it cascade to child widgets.
  setStyleSheet(QStringLiteral("QDialog#FormootStore { background-color: rgb(214, 230, 245); }"));

  // The menus.
  menu_ = new QMenuBar(this);
  auto* tools = menu_->addMenu(Q(FormootStore::kToolsMenu));
  tools->setObjectName(QStringLiteral("mnu_Tools"));
  auto* annual = tools->addAction(Q(FormootStore::kStartAnnualEntry));
  annual->setObjectName(QStringLiteral("mnu_StartAnnual"));
  auto* monthly = tools->addAction(Q(FormootStore::kStartMonthlyEntry));
  monthly->setObjectName(QStringLiteral("mnu_StartMonthly"));
  // Each action goes through Act rather than calling the logic alone, so the screen is redrawn
  // afterwards, or closed if the step ended the program.
  connect(annual, &QAction::triggered, this, [this] { Act([this] { logic_.StartAnnualCount(); }); });
  connect(monthly, &QAction::triggered, this,
          [this] { Act([this] { logic_.StartMonthlyCount(); }); });
  auto* printouts = menu_->addMenu(Q(FormootStore::kPrintoutsMenu));
  printouts->setObjectName(QStringLiteral("mnu_Printouts"));
  auto* blank = printouts->addAction(Q(FormootStore::kBlankFormEntry));
  blank->setObjectName(QStringLiteral("mnu_BlankForm3"));
  // The blank-form printout uses the same Print call as the footer buttons and differs only in the
  // PermitLayout it passes.
  connect(blank, &QAction::triggered, this,
          [this] { Act([this] { logic_.Print(PermitLayout::BlankForm); }); });
  auto* settings = menu_->addMenu(Q(FormootStore::kSettingsMenu));
  settings->setObjectName(QStringLiteral("mnu_Settings"));
  auto* orderDate = settings->addAction(Q(FormootStore::kOrderDateEntry));
  orderDate->setObjectName(QStringLiteral("mnu_OrderDate"));
  connect(orderDate, &QAction::triggered, this, [this] { Act([this] { logic_.SetOrderDate(); }); });

  // The pop-up menu of a drug cell.
  drugMenu_ = new QMenu(this);
  drugMenu_->setObjectName(QStringLiteral("mnu_Drug"));
  drugMenu_->setLayoutDirection(Qt::RightToLeft);
  auto* card = drugMenu_->addAction(Q(FormootStore::kItemCardEntry));
  auto* track = drugMenu_->addAction(Q(FormootStore::kTrackItemEntry));
  auto* requirement = drugMenu_->addAction(Q(FormootStore::kChangeRequirementEntry));
  drugMenu_->addSeparator();
  auto* remove = drugMenu_->addAction(Q(FormootStore::kRemoveItemEntry));
  connect(card, &QAction::triggered, this, [this] { Act([this] { logic_.ItemCard(); }); });
  connect(track, &QAction::triggered, this, [this] { Act([this] { logic_.TrackItem(); }); });
  connect(requirement, &QAction::triggered, this,
          [this] { Act([this] { logic_.ChangeRequirement(); }); });
  connect(remove, &QAction::triggered, this, [this] { Act([this] { logic_.RemoveItem(); }); });

  // The order: its number between "<" and ">", its counters, date and day,
  // new order and add item.
  auto* previous = new Button(ArrowCaption(FormootStore::kPreviousCaption), this);
  previous->setObjectName(QStringLiteral("Command2"));
  auto* next = new Button(ArrowCaption(FormootStore::kNextCaption), this);
  next->setObjectName(QStringLiteral("Command4"));
  lll_ = ClickableValue(this, "LLL", 80, FormootStore::kRunningCounterTip);
  btnMonthlyfat_ = ClickableValue(this, "BtnMonthlyfat", 60, FormootStore::kMonthlyCounterTip);
  btnAnual_ = ClickableValue(this, "BtnAnual", 60, FormootStore::kAnnualCounterTip);
  btnManualNo_ = ClickableValue(this, "BtnManualNo", 90, FormootStore::kManualNoTip);
  lllDate_ = FormValue(this, "LLLDate", 170);
  // Inside the right-to-left dialog the date label is switched back to left-to-right, so its
  // digits and separators keep their usual order.
  lllDate_->setLayoutDirection(Qt::LeftToRight);
  cccDay_ = FormValue(this, "CCCDay", 80);
  command3_ = new Button(Q(FormootStore::kNewCaption), this);
  command3_->setObjectName(QStringLiteral("Command3"));
  command8_ = new Button(Q(FormootStore::kAddCaption), this);
  command8_->setObjectName(QStringLiteral("Command8"));
  connect(previous, &QPushButton::clicked, this, [this] { Act([this] { logic_.Previous(); }); });
  connect(next, &QPushButton::clicked, this, [this] { Act([this] { logic_.Next(); }); });
  connect(lll_, &QPushButton::clicked, this, [this] { Act([this] { logic_.GoToOrder(); }); });
  connect(btnManualNo_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.EnterPermitNumber(); }); });
  connect(command3_, &QPushButton::clicked, this, [this] { Act([this] { logic_.NewOrder(); }); });
  connect(command8_, &QPushButton::clicked, this, [this] { Act([this] { logic_.AddItem(); }); });
  // The space key adds an item wherever the focus is on this screen.
  auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
  // The shortcut's default context is the whole window, so it fires whichever child has focus. The
  // logic receives the key as the character ' ' through KeyPress, which leaves the logic to decide
  // what the key does.
  connect(space, &QShortcut::activated, this, [this] { Act([this] { logic_.KeyPress(' '); }); });

  // Because the dialog is right-to-left, the widgets added first sit rightmost: next appears at
  // the right edge, then the order number, then previous, so the two arrows flank the number.
  auto* order = new QHBoxLayout;
  order->addWidget(next);
  order->addWidget(lll_);
  order->addWidget(previous);
  order->addSpacing(12);
  order->addWidget(btnMonthlyfat_);
  order->addWidget(btnAnual_);
  order->addWidget(btnManualNo_);
  order->addSpacing(12);
  order->addWidget(lllDate_);
  order->addWidget(cccDay_);
  order->addStretch();
  order->addWidget(command3_);
  order->addWidget(command8_);

  // The items.
  grid_ = DocumentLines(logic_.Xxx(), this, "Xxx");
  // A false result from ClickCell means nothing is redrawn and no menu opens. On true, Refresh
  // runs before popup, so the fields already show the logic's state after the click while the menu
  // appears at the mouse position.
  grid_->OnCellClicked([this](int row, int col) {
    if (logic_.ClickCell(row, col)) {
      Refresh();
      drugMenu_->popup(QCursor::pos());
    }
  });

  // The recipient and the recipient editor.
  auto* maridTitle = FormCaption(this, FormootStore::kRecipientTitle);
  maridTitle->setObjectName(QStringLiteral("LLLMaridTitle"));
  lllMarid_ = ClickableValue(this, "LLLMarid", 300);
  lllMaridEdit_ = new Button(Q(FormootStore::kRecipientsCaption), this);
  lllMaridEdit_->setObjectName(QStringLiteral("LLLMaridEdit"));
  connect(lllMarid_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.ChooseRecipient(); }); });
  connect(lllMaridEdit_, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.EditRecipients(); }); });
  auto* recipient = new QHBoxLayout;
  recipient->addWidget(maridTitle);
  // Stretch 1 lets the recipient box take all spare width between its title and the editor button.
  recipient->addWidget(lllMarid_, 1);
  recipient->addWidget(lllMaridEdit_);

  // The user, save / unsave and the printouts.
  lllUserId_ = FormValue(this, "LLLUserId", 50);
  command7_ = new Button(QString(), this);
  command7_->setObjectName(QStringLiteral("Command7"));
  command7_->setMinimumWidth(110);
  connect(command7_, &QPushButton::clicked, this, [this] { Act([this] { logic_.SaveOrUnsave(); }); });
  auto* footer = new QHBoxLayout;
  auto* userCaption = FormCaption(this, FormootStore::kUserCaption);
  userCaption->setObjectName(QStringLiteral("Label5"));
  footer->addWidget(userCaption);
  footer->addWidget(lllUserId_);
  footer->addSpacing(16);
  footer->addWidget(command7_);
  footer->addStretch();
  footer->addWidget(FormCaption(this, FormootStore::kPrintCaption));
  // Each row pairs a caption and an object name with the PermitLayout that its button prints.
  const struct {
    std::string_view caption;
    const char* name;
    PermitLayout layout;
  } prints[] = {{FormootStore::kPrint1Caption, "LLLPRINT", PermitLayout::Full},
                {FormootStore::kPrint2Caption, "LLLPrintNoMatloop", PermitLayout::WithoutRequirement},
                {FormootStore::kPrint3Caption, "LLLPrintNoLines", PermitLayout::DataOnly}};
  for (const auto& p : prints) {
    auto* button = new Button(Q(p.caption), this);
    button->setObjectName(QString::fromLatin1(p.name));
    // A fixed 40-pixel width keeps the three print buttons the same size whatever their captions.
    button->setFixedWidth(40);
    // The layout is copied out of the loop element so that each lambda captures its own value.
    // Capturing p would keep a reference into the prints array, which no longer exists once the
    // constructor returns.
    const PermitLayout layout = p.layout;
    connect(button, &QPushButton::clicked, this,
            [this, layout] { Act([this, layout] { logic_.Print(layout); }); });
    footer->addWidget(button);
  }

  auto* layout = new QVBoxLayout(this);
  // setMenuBar places the menus above every other row, outside the 14/8/14/12 content margins.
  layout->setMenuBar(menu_);
  layout->setContentsMargins(14, 8, 14, 12);
  layout->setSpacing(10);
  layout->addLayout(order);
  // Stretch 1 hands the grid all extra height, while the three row layouts keep their natural
  // height.
  layout->addWidget(grid_, 1);
  layout->addLayout(recipient);
  layout->addLayout(footer);

  ChainTabOrder({next, lll_, previous, btnMonthlyfat_, btnAnual_, btnManualNo_, command3_,
                 command8_, grid_, lllMarid_, lllMaridEdit_, command7_});
  // Refresh runs before sizing so that sizeHint measures the real texts rather than empty buttons.
  Refresh();
  // expandedTo keeps the larger value in each dimension. For example, a sizeHint of 650x500 and a
  // grid hint 700 wide open the dialog at 728x640.
  resize(sizeHint().expandedTo(QSize(grid_->sizeHint().width() + 28, 640)));
}

template <class Action>
void FormootStoreView::Act(Action action) {
  // The logic step runs first and ended() is read only afterwards. A step that ends the program
  // therefore closes the dialog with accept() and skips the redraw of a screen that is going away.
  action();
  if (logic_.ended()) {
    accept();
    return;
  }
  Refresh();
}

void FormootStoreView::Refresh() {
  // Every value is re-read from the logic on each call, with no caching in the view, so any action
  // that changes state needs only this one call to show the change.
  lll_->setText(Q(logic_.LLL()));
  btnMonthlyfat_->setText(Q(logic_.BtnMonthlyfat()));
  btnAnual_->setText(Q(logic_.BtnAnual()));
  btnManualNo_->setText(Q(logic_.BtnManualNo()));
  lllDate_->setText(Q(logic_.LLLDate()));
  cccDay_->setText(Q(logic_.CCCDay()));
  lllMarid_->setText(Q(logic_.LLLMarid()));
  // The recipient box's background follows LLLMaridColour(), turned into a #rrggbb string by
  // QColor::name(). Its text is white only when the colour equals kRecentColour and dark blue
  // otherwise. The #LLLMarid selector keeps the rule off other buttons.
  const QString recipientLook =
      QStringLiteral("QPushButton#LLLMarid { background-color: %1; color: %2;"
                     "  border: 1px solid rgb(120, 140, 170); border-radius: 4px; padding: 4px 8px; }"
                     "QPushButton#LLLMarid:focus { border: 2px solid rgb(30, 110, 200); }")
          .arg(ToQColor(logic_.LLLMaridColour()).name(),
               logic_.LLLMaridColour() == FormootStore::kRecentColour
                   ? QStringLiteral("white")
                   : QStringLiteral("rgb(20, 40, 70)"));
  // Setting a style sheet makes Qt re-polish the widget, so the sheet is replaced only when the
  // colour actually changed rather than on every redraw.
  if (lllMarid_->styleSheet() != recipientLook) lllMarid_->setStyleSheet(recipientLook);
  lllUserId_->setText(Q(logic_.LLLUserId()));
  // The save/unsave button has no fixed caption: its text comes from Command7() on each redraw, so
  // one click handler serves both states.
  command7_->setText(Q(logic_.Command7()));
}

}  // namespace ui
