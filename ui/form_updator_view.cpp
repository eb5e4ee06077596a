/*
 * Shows the update window and drives its logic with two timers. The repeating timer2 calls
 * Timer2Tick and then redraws the progress text. The single-shot timer1 calls Timer1Tick once,
 * redraws everything and closes the dialog. The logic is loaded in the constructor, and activation
 * happens on the first show only; if the logic reports itself unloaded at that point, the dialog
 * is accepted and neither timer starts.
 */
#include "ui/form_updator_view.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/style.h"

namespace ui {

using maintenance::FormUpdator;

FormUpdatorView::FormUpdatorView(FormUpdator& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(QStringLiteral("FormUpdator"));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(14));
  // Load must run before topMost and label1 are read below, since both come from the loaded logic.
  logic_.Load();
  if (logic_.topMost()) setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setWindowTitle(Q(FormUpdator::kLabel1));
  setMinimumSize(420, 160);
  setAutoFillBackground(true);

  auto* label1 = new QLabel(Q(logic_.label1()), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setAlignment(Qt::AlignCenter);
  QFont bold = label1->font();
  bold.setBold(true);
  label1->setFont(bold);
  version_ = new QLabel(this);
  version_->setObjectName(QStringLiteral("LLLVersion"));
  version_->setAlignment(Qt::AlignCenter);
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("LLLProgress"));
  progress_->setAlignment(Qt::AlignCenter);
  progress_->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  layout->addWidget(version_);
  layout->addWidget(progress_);

  timer2_ = new QTimer(this);
  timer2_->setInterval(FormUpdator::kTimer2Interval);
  connect(timer2_, &QTimer::timeout, this, [this] {
    logic_.Timer2Tick();
    progress_->setText(Q(logic_.lllProgress()));
  });
  timer1_ = new QTimer(this);
  timer1_->setSingleShot(true);
  timer1_->setInterval(FormUpdator::kTimer1Interval);
  connect(timer1_, &QTimer::timeout, this, [this] {
    logic_.Timer1Tick();
    Refresh();
    CloseWhenDone();
  });
}

void FormUpdatorView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent runs again whenever a hidden dialog is shown again. The flag limits Activate and the
  // timer start to the first showing.
  if (activated_) return;
  activated_ = true;
  logic_.Activate();
  Refresh();
  if (logic_.unloaded()) {
    // The accept is queued with a zero delay, so the show that is still under way finishes before
    // the dialog closes.
    QTimer::singleShot(0, this, &QDialog::accept);
    return;
  }
  timer2_->start();
  timer1_->start();
}

void FormUpdatorView::Refresh() {
  QPalette pal = palette();
  // The background colour is read from the logic on every redraw, so a tick can change it.
  pal.setColor(QPalette::Window, ToQColor(logic_.background()));
  setPalette(pal);
  version_->setText(Q(logic_.lllVersion()));
  progress_->setText(Q(logic_.lllProgress()));
}

// The repeating timer is stopped before accepting, so no further Timer2Tick reaches the logic once
// the dialog has gone.
void FormUpdatorView::CloseWhenDone() {
  // The step either ended the program or unloaded the window; either way
  // the start-up goes on (or stops) once the window is gone.
  timer2_->stop();
  accept();
}

}  // namespace ui
