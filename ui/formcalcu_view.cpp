/*
 * Builds the accounts dialog: clickable labels for the category and the two dates, an OK and a
 * print button, and a list bound to the logic's Xxx table. Each click calls the matching logic
 * step and then Refresh. Refresh rereads the three label texts and whether OK may be pressed.
 */
#include "ui/formcalcu_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/report_widgets.h"
#include "ui/style.h"

namespace ui {

FormcalcuView::FormcalcuView(reports::Formcalcu& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::Formcalcu;
  setObjectName(Q(Formcalcu::kName));
  setWindowTitle(Q(Formcalcu::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setStyleSheet(QStringLiteral("QDialog#Formcalcu { background-color: rgb(77, 158, 213); }"));

  classy_ = ChoiceValue(this, "LLLClassy", 150);
  date1_ = ChoiceValue(this, "LLLdate1", 150);
  date2_ = ChoiceValue(this, "LLLDate2", 150);
  command2_ = new Button(Q(Formcalcu::kOkCaption), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  command4_ = new Button(Q(Formcalcu::kPrintCaption), this);
  command4_->setObjectName(QStringLiteral("Command4"));
  // Both buttons get the same bold font and minimum size.
  for (QPushButton* button : {command2_, command4_}) {
    button->setFont(ArabicFont(12, true));
    button->setMinimumSize(110, 36);
  }
  list_ = new GridView(logic_.Xxx, this);
  list_->setObjectName(QStringLiteral("Xxx"));
  list_->SetSelectWholeRows(true);

  // From the right: the category, the range start and end, the buttons.
  auto* controls = new QGridLayout;
  // The category has no caption above it; it sits in row 1, level with the two date values rather
  // than with their captions.
  controls->addWidget(classy_, 1, 0);
  controls->addWidget(WhiteCaption(this, Formcalcu::kFromLabel), 0, 1);
  controls->addWidget(date1_, 1, 1);
  controls->addWidget(WhiteCaption(this, Formcalcu::kToLabel), 0, 2);
  controls->addWidget(date2_, 1, 2);
  controls->addWidget(command2_, 1, 3);
  controls->addWidget(command4_, 1, 4);
  // The empty column 5 takes all spare width, keeping the controls packed at the right-hand start
  // of the row.
  controls->setColumnStretch(5, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(controls);
  layout->addWidget(list_, 1);

  connect(classy_, &ClickLabel::clicked, this, [this] {
    logic_.ClickClassy();
    Refresh();
  });
  connect(date1_, &ClickLabel::clicked, this, [this] {
    logic_.ClickDate1();
    Refresh();
  });
  connect(date2_, &ClickLabel::clicked, this, [this] {
    logic_.ClickDate2();
    Refresh();
  });
  connect(command2_, &QPushButton::clicked, this, [this] {
    // OK is disabled before Command2Click runs, so it stays off while that step works. The Refresh
    // afterwards sets it to whatever Command2Enabled reports.
    command2_->setEnabled(false);
    logic_.Command2Click();
    Refresh();
  });
  connect(command4_, &QPushButton::clicked, this, [this] {
    logic_.Command4Click();
    Refresh();
  });

  Refresh();
  // The starting size is set after the first Refresh, once the labels hold their texts.
  resize(760, 560);
}

void FormcalcuView::Refresh() {
  classy_->setText(Q(logic_.LLLClassy()));
  date1_->setText(Q(logic_.LLLdate1()));
  date2_->setText(Q(logic_.LLLDate2()));
  // Whether OK can be pressed is decided by the logic on every redraw, not by this view.
  command2_->setEnabled(logic_.Command2Enabled());
}

}  // namespace ui
