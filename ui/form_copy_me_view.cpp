/*
 * Builds the copy dialog over a maintenance::FormCopyMe. The drive list is filled from the logic's
 * drives and chosen drive, and each later change of it goes to the logic at once. The two-digit
 * text goes to the logic only when OK is pressed or Enter is typed in it. Ok disables the dialog
 * while the logic runs, then takes its enabled and closed state from the logic.
 */
#include "ui/form_copy_me_view.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/style.h"

namespace ui {

FormCopyMeView::FormCopyMeView(maintenance::FormCopyMe& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(QStringLiteral("FormCopyMe"));
  setWindowTitle(Q(maintenance::FormCopyMe::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12));

  drives_ = new QComboBox(this);
  drives_->setObjectName(QStringLiteral("Drive1"));
  drives_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  drives_->setMinimumContentsLength(24);
  for (const util::Drive& drive : logic_.drives()) drives_->addItem(QString::fromStdString(drive.label));
  // Set before the signal below is connected, so filling and selecting the list does not call
  // ChooseDrive.
  drives_->setCurrentIndex(logic_.chosenDrive());
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMaxLength(static_cast<int>(maintenance::FormCopyMe::kText1MaxLength));
  // The validator takes 0 to 99, while the length limit comes from the logic's kText1MaxLength.
  text1_->setValidator(new QIntValidator(0, 99, text1_));
  // Left to right, so the digits read in the same direction as the prefix in the row's label.
  text1_->setLayoutDirection(Qt::LeftToRight);
  text1_->setFixedWidth(80);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("القرص"), drives_);
  form->addRow(QStringLiteral("M-TORMO-WORK-"), text1_);

  ok_ = new Button(QStringLiteral("موافق"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setDefault(true);
  auto* cancel = new Button(QStringLiteral("الغاء الامر"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(drives_, &QComboBox::currentIndexChanged, this,
          [this](int index) { logic_.ChooseDrive(index); });
  connect(text1_, &QLineEdit::returnPressed, this, &FormCopyMeView::Ok);
  connect(ok_, &QPushButton::clicked, this, &FormCopyMeView::Ok);
  connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.Command2();
    reject();
  });
}

void FormCopyMeView::Ok() {
  // The text is read only here, on OK, not as it is typed.
  logic_.SetText1(text1_->text().toStdString());
  // Disabling the whole dialog during Command1 keeps a second click or Enter from starting another
  // run; afterwards the logic's enabled() decides whether it comes back.
  setEnabled(false);
  logic_.Command1();
  setEnabled(logic_.enabled());
  // The dialog closes only when the logic says it is closed; otherwise it stays open with the
  // logic's enabled state.
  if (logic_.closed()) accept();
}

}  // namespace ui
