/*
 * Builds the modal monthly report dialog over a reports::FormShahry. It has ordering and category
 * menus, month and year lists with a Start button, a title box, print, find and remove-zeroed
 * buttons, and a grid bound to logic_.xxx. Every user action runs through Act, which calls the
 * logic and then Refresh. Refresh sets the lists to the logic's month and year with signals
 * blocked, enables controls from the logic's flags and updates the title text. The widgets
 * therefore show the logic's state after each action, not simply what the user clicked.
 */
#include "ui/form_shahry_view.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/form_widgets.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using reports::FormShahry;

// The focus rule gives the button a thick light border, so keyboard focus can be seen on the dark
// buttons.
QPushButton* BlueButton(QWidget* parent, std::string_view caption, const char* name) {
  auto* button = new Button(Q(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArabicFont(11, true));
  button->setStyleSheet(
      QStringLiteral("QPushButton { background-color: rgb(40, 90, 170); color: white;"
                     "  border: 1px solid rgb(20, 50, 110); border-radius: 6px; padding: 5px 14px; }"
                     "QPushButton:hover { background-color: rgb(60, 120, 210); }"
                     "QPushButton:focus { border: 2px solid rgb(255, 210, 90); }"));
  return button;
}

QLabel* Caption(QWidget* parent, std::string_view text, const char* name) {
  auto* label = new QLabel(Q(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ArabicFont(12, true));
  return label;
}

}  // namespace

template <class Action>
void FormShahryView::Act(Action action) {
  action();
  Refresh();
}

FormShahryView::FormShahryView(FormShahry& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormShahry::kName));
  setWindowTitle(Q(FormShahry::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);
  setStyleSheet(QStringLiteral("QDialog#FormShahry { background-color: rgb(214, 230, 245); }"));

  // The menus: the four orderings and the seven categories.
  menuBar_ = new QMenuBar(this);
  auto* ordering = menuBar_->addMenu(Q(FormShahry::kOrderingMenu));
  ordering->setObjectName(QStringLiteral("mnuOrder"));
  // One entry per value in kOrderings; its object name carries the value's integer, and the value
  // is captured by value for the handler.
  for (FormShahry::Ordering o : FormShahry::kOrderings) {
    auto* action = ordering->addAction(Q(FormShahry::OrderingCaption(o)));
    action->setObjectName(QStringLiteral("mnuOrder%1").arg(static_cast<int>(o)));
    connect(action, &QAction::triggered, this, [this, o] { Act([this, o] { logic_.Order(o); }); });
  }
  auto* customise = menuBar_->addMenu(Q(FormShahry::kCustomiseMenu));
  customise->setObjectName(QStringLiteral("mnuCustomise"));
  for (FormShahry::Category c : FormShahry::kCategories) {
    auto* action = customise->addAction(Q(FormShahry::CategoryCaption(c)));
    action->setObjectName(QStringLiteral("mnuCustomise%1").arg(static_cast<int>(c)));
    connect(action, &QAction::triggered, this,
            [this, c] { Act([this, c] { logic_.Customise(c); }); });
  }

  // The month and year, and Start.
  comboM_ = new QComboBox(this);
  comboM_->setObjectName(QStringLiteral("ComboM"));
  // The items are filled once here; Refresh only chooses among them, adding a year that is
  // missing.
  for (const std::string& m : logic_.ComboMList()) comboM_->addItem(Q(m));
  comboY_ = new QComboBox(this);
  comboY_->setObjectName(QStringLiteral("ComboY"));
  for (const std::string& y : logic_.ComboYList()) comboY_->addItem(Q(y));
  for (QComboBox* combo : {comboM_, comboY_}) {
    combo->setFont(ArabicFont(12, true));
    combo->setMinimumWidth(90);
  }
  command1_ = BlueButton(this, FormShahry::kStartCaption, "Command1");
  // activated fires only on a user's choice, not on setCurrentIndex, so Refresh's selections do
  // not loop back; QString::toInt gives 0 for text that is not a number.
  connect(comboM_, &QComboBox::activated, this, [this](int) {
    Act([this] { logic_.ChooseMonth(comboM_->currentText().toInt()); });
  });
  connect(comboY_, &QComboBox::activated, this, [this](int) {
    Act([this] { logic_.ChooseYear(comboY_->currentText().toInt()); });
  });
  connect(command1_, &QPushButton::clicked, this, [this] { Act([this] { logic_.Start(); }); });

  // The report title.
  textManual_ = new QLineEdit(this);
  textManual_->setObjectName(QStringLiteral("TextManual"));
  textManual_->setFont(ArabicFont(12, true));
  textManual_->setMinimumWidth(320);
  // textEdited fires only on typing, so text set during Refresh is not written back to the logic.
  connect(textManual_, &QLineEdit::textEdited, this,
          [this](const QString& text) { logic_.TextManual = text.toStdString(); });

  auto* print = BlueButton(this, FormShahry::kPrintCaption, "VelkButtonBlue1");
  auto* find = BlueButton(this, FormShahry::kFindCaption, "VelkButtonBlue2");
  auto* removeZeroed = BlueButton(this, FormShahry::kRemoveZeroedCaption, "VelkButtonBlue3");
  connect(print, &QPushButton::clicked, this, [this] { Act([this] { logic_.Print(); }); });
  connect(find, &QPushButton::clicked, this, [this] { Act([this] { logic_.FindDrug(); }); });
  connect(removeZeroed, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.RemoveZeroed(); }); });

  grid_ = new GridView(logic_.xxx, this);
  grid_->setObjectName(QStringLiteral("xxx"));
  grid_->SetSelectWholeRows(true);

  // Read from the right: the month, then the title; the buttons below.
  auto* month = new QHBoxLayout;
  month->addWidget(Caption(this, FormShahry::kLabel1, "Label1"));
  month->addWidget(comboM_);
  month->addWidget(comboY_);
  month->addWidget(command1_);
  month->addSpacing(24);
  month->addWidget(Caption(this, FormShahry::kLabel2, "Label2"));
  month->addWidget(textManual_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(find);
  buttons->addWidget(removeZeroed);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->setContentsMargins(10, 6, 10, 10);
  layout->addLayout(month);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  ChainTabOrder({comboM_, comboY_, command1_, textManual_, print, find, removeZeroed, grid_});

  Refresh();
  resize(900, 700);
}

// The blocker scope covers only the two lists; the enabled flags and title are set after it ends.
void FormShahryView::Refresh() {
  {
    const QSignalBlocker blockM(comboM_);
    const QSignalBlocker blockY(comboY_);
    // findText gives -1 when the month is not listed, leaving the list with no current item.
    comboM_->setCurrentIndex(comboM_->findText(QString::number(logic_.month())));
    // A year outside the list still shows as the chosen one.
    const QString year = QString::number(logic_.year());
    // A missing year is appended at the end of the list, then selected.
    if (comboY_->findText(year) < 0) comboY_->addItem(year);
    comboY_->setCurrentIndex(comboY_->findText(year));
  }
  // Enabled states come straight from the logic's flags on every refresh.
  comboM_->setEnabled(logic_.ComboMEnabled);
  comboY_->setEnabled(logic_.ComboYEnabled);
  command1_->setEnabled(logic_.Command1Enabled);
  SetTextIfChanged(textManual_, logic_.TextManual);
}

}  // namespace ui
