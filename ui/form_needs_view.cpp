/*
 * Builds three similar list dialogs that share one set-up. Each gets its object name, title,
 * right-to-left direction, bold font and blue background, command buttons of one minimum size, and
 * a whole-row grid over the logic's xxx table. Their buttons call the logic directly, with no
 * refresh step. Only the expiry dialog re-reads a caption, that of its date button, after choosing
 * a date.
 */
#include "ui/form_needs_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/style.h"

namespace ui {
namespace {

constexpr auto kBackground = "background-color: rgb(77, 158, 213);";

// The style selector uses the same name as the object name: with name N the rule reads QDialog#N,
// so the background stays on the dialog and off its children.
void SetUpDialog(QDialog* dialog, std::string_view name, std::string_view caption) {
  dialog->setObjectName(Q(name));
  dialog->setWindowTitle(Q(caption));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setFont(ArabicFont(12, true));
  dialog->setStyleSheet(
      QStringLiteral("QDialog#%1 { %2 }").arg(Q(name), QString::fromLatin1(kBackground)));
}

Button* CommandButton(QWidget* parent, std::string_view caption, const char* name) {
  auto* button = new Button(Q(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumSize(150, 36);
  return button;
}

// Every grid gets the object name xxx; each dialog holds only one.
GridView* ListGrid(util::Grid& grid, QWidget* parent) {
  auto* view = new GridView(grid, parent);
  view->setObjectName(QStringLiteral("xxx"));
  view->SetSelectWholeRows(true);
  return view;
}

}  // namespace

FormNeedsView::FormNeedsView(reports::FormNeeds& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormNeeds;
  SetUpDialog(this, FormNeeds::kName, FormNeeds::kCaption);
  auto* all = CommandButton(this, FormNeeds::kAllCaption, "Command1");
  auto* store = CommandButton(this, FormNeeds::kStoreCaption, "Command2");
  grid_ = ListGrid(logic_.xxx, this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(all);
  buttons->addWidget(store);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  // Neither button refreshes the dialog; what they change shows only through the grid bound to the
  // logic's table.
  connect(all, &QPushButton::clicked, this, [this] { logic_.AllShortages(); });
  connect(store, &QPushButton::clicked, this, [this] { logic_.StoreShortages(); });
  resize(620, 560);
}

FormRawakidView::FormRawakidView(reports::FormRawakid& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormRawakid;
  SetUpDialog(this, FormRawakid::kName, FormRawakid::kCaption);
  auto* rule = new QLabel(Q(FormRawakid::kRule), this);
  rule->setObjectName(QStringLiteral("Label1"));
  rule->setWordWrap(true);
  rule->setStyleSheet(QStringLiteral("color: white;"));
  auto* start = CommandButton(this, FormRawakid::kStartCaption, "Command1");
  grid_ = ListGrid(logic_.xxx, this);

  auto* top = new QHBoxLayout;
  top->addWidget(start);
  // Stretch 1 lets the rule text take the width left over after the button.
  top->addWidget(rule, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);

  connect(start, &QPushButton::clicked, this, [this] { logic_.Start(); });
  resize(720, 560);
}

FormExpireView::FormExpireView(reports::FormExpire& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormExpire;
  SetUpDialog(this, FormExpire::kName, FormExpire::kCaption);
  // Command1 is the label of the date button beside it.
  auto* label = new QLabel(Q(FormExpire::kLabelCaption), this);
  label->setObjectName(QStringLiteral("Command1"));
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white;"));
  // The caption comes from the logic, and the click handler below reads it again after each
  // ChooseDate.
  command2_ = CommandButton(this, logic_.Command2(), "Command2");
  grid_ = ListGrid(logic_.xxx, this);

  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(command2_);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);

  connect(command2_, &QPushButton::clicked, this, [this] {
    logic_.ChooseDate();
    command2_->setText(Q(logic_.Command2()));
  });
  resize(700, 560);
}

}  // namespace ui
