/*
 * Builds the identity dialog over a core::FormPharmacyInfo: three right-to-left line edits tied to
 * the logic's TttMohafaza, TttMostashfa and TttQism strings, with ok and Cancel buttons beneath.
 * Typing writes into the logic's strings as it happens. Ok copies all three boxes again before
 * calling logic_.Ok(). The dialog accepts only when the logic reports closed(). Closing by the
 * window button or Escape goes through reject(), which asks logic_.MayClose() before anything
 * else.
 */
#include "ui/form_pharmacy_info_view.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/entry_boxes.h"
#include "ui/style.h"

namespace ui {

FormPharmacyInfoView::FormPharmacyInfoView(core::FormPharmacyInfo& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(QStringLiteral("FormPharmacyInfo"));
  setWindowTitle(Q(core::FormPharmacyInfo::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setStyleSheet(QStringLiteral("QDialog { background-color: rgb(77, 158, 213); }"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The edit handler captures the logic's string by reference, so the logic must outlive this
  // dialog; textEdited fires only for user edits, so the initial text set from the string is not
  // written back.
  auto box = [this, form](const char* name, std::string_view label, std::string& text) {
    auto* edit = new QLineEdit(Q(text), this);
    edit->setObjectName(QString::fromLatin1(name));
    TakeText(edit, core::FormPharmacyInfo::kMaxLength);
    connect(edit, &QLineEdit::textEdited, this,
            [&text](const QString& typed) { text = typed.toStdString(); });
    edit->setMinimumWidth(320);
    edit->setFont(ArabicFont(13));
    auto* caption = new QLabel(Q(label), this);
    caption->setFont(ArabicFont(12, true));
    form->addRow(caption, edit);
    return edit;
  };
  governorate_ = box("TttMohafaza", core::FormPharmacyInfo::kGovernorateLabel, logic_.TttMohafaza);
  hospital_ = box("TttMostashfa", core::FormPharmacyInfo::kHospitalLabel, logic_.TttMostashfa);
  department_ = box("TttQism", core::FormPharmacyInfo::kDepartmentLabel, logic_.TttQism);
  layout->addLayout(form);

  auto* buttons = new QHBoxLayout;
  auto* ok = new Button(QStringLiteral("ok"), this);
  ok->setObjectName(QStringLiteral("CmdOk"));
  auto* cancel = new Button(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &FormPharmacyInfoView::Ok);
  connect(cancel, &QPushButton::clicked, this, [this] { logic_.Cancel(); });
}

// The three boxes are copied again so the logic holds exactly what is shown, whatever reached it
// through textEdited.
void FormPharmacyInfoView::Ok() {
  logic_.TttMohafaza = governorate_->text().toStdString();
  logic_.TttMostashfa = hospital_->text().toStdString();
  logic_.TttQism = department_->text().toStdString();
  logic_.Ok();
  // A refused Ok leaves the logic open, and then the dialog stays on screen with the user's text
  // intact.
  if (logic_.closed()) accept();
}

void FormPharmacyInfoView::reject() {
  // When MayClose() answers false, nothing is closed and the dialog stays open.
  if (!logic_.MayClose()) return;
  // Stored on the user's word: the screen closes as "ok" closes it.
  if (logic_.closed()) {
    accept();
    return;
  }
  // The logic is closed before the dialog ends with a Rejected result.
  logic_.Close();
  QDialog::reject();
}

}  // namespace ui
