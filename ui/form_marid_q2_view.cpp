/*
 * Builds the detailed statistics dialog over the report logic. It has two date choices, a run
 * label, a wait panel, an upper grid of patients, a lower grid of drugs and three totals. Date
 * clicks and clicks in the upper grid call the logic and then Refresh. The run label goes through
 * Run, which shows the wait state, computes synchronously and refreshes. Refresh takes the run
 * caption, its enabled state and the wait panel's visibility from the logic, so those end up as
 * the logic reports.
 */
#include "ui/form_marid_q2_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/report_widgets.h"
#include "ui/style.h"

namespace ui {

FormMaridQ2View::FormMaridQ2View(reports::FormMaridQ2& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormMaridQ2;
  setObjectName(Q(FormMaridQ2::kName));
  setWindowTitle(Q(FormMaridQ2::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setStyleSheet(QStringLiteral("QDialog#FormMaridQ2 { background-color: rgb(77, 158, 213); }"));

  menu_ = new QMenuBar(this);
  menu_->setFont(ArabicFont(11));
  QMenu* sort = menu_->addMenu(Q(FormMaridQ2::kSortMenu));
  QAction* byName = sort->addAction(Q(FormMaridQ2::kSortByName));
  QMenu* excel = menu_->addMenu(Q(FormMaridQ2::kExcelMenu));
  QAction* save = excel->addAction(Q(FormMaridQ2::kSaveToExcel));
  connect(byName, &QAction::triggered, this, [this] { logic_.SortByName(); });
  connect(save, &QAction::triggered, this, [this] { logic_.SaveToExcel(); });

  date1_ = ChoiceValue(this, "LLLDate1", 150);
  date2_ = ChoiceValue(this, "LLLDate2", 150);
  run_ = ChoiceValue(this, "LLLOK", 110);
  wait_ = new QLabel(Q(FormMaridQ2::kWaitCaption), this);
  wait_->setObjectName(QStringLiteral("PPPWait"));
  wait_->setFont(ArabicFont(14, true));
  wait_->setAlignment(Qt::AlignCenter);
  wait_->setMinimumSize(120, 34);
  wait_->setStyleSheet(
      QStringLiteral("background-color: rgb(255, 255, 128); color: rgb(160, 0, 0);"
                     " border: 1px solid rgb(160, 0, 0);"));
  // Hidden until a run starts.
  wait_->hide();

  upper_ = new GridView(logic_.XXX, this);
  upper_->setObjectName(QStringLiteral("XXX"));
  upper_->SetSelectWholeRows(true);
  lower_ = new GridView(logic_.XXX2, this);
  lower_->setObjectName(QStringLiteral("XXX2"));
  lower_->SetSelectWholeRows(true);
  internal_ = TotalValue(this, "LLLTotalIn");
  external_ = TotalValue(this, "LLLTotalOut");
  difference_ = TotalValue(this, "LLLDiff");

  // From the right: the start, the end, the run label and the panel.
  auto* controls = new QGridLayout;
  controls->addWidget(WhiteCaption(this, FormMaridQ2::kFromLabel), 0, 0);
  controls->addWidget(date1_, 1, 0);
  controls->addWidget(WhiteCaption(this, FormMaridQ2::kToLabel), 0, 1);
  controls->addWidget(date2_, 1, 1);
  controls->addWidget(run_, 1, 2);
  controls->addWidget(wait_, 1, 3);
  controls->setColumnStretch(4, 1);

  auto* totals = new QGridLayout;
  totals->addWidget(WhiteCaption(this, FormMaridQ2::kTotalInternalLabel), 0, 0);
  totals->addWidget(internal_, 1, 0);
  totals->addWidget(WhiteCaption(this, FormMaridQ2::kTotalExternalLabel), 0, 1);
  totals->addWidget(external_, 1, 1);
  totals->addWidget(WhiteCaption(this, FormMaridQ2::kDifferenceLabel), 0, 2);
  totals->addWidget(difference_, 1, 2);
  totals->setColumnStretch(3, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu_);
  layout->setContentsMargins(10, 4, 10, 10);
  layout->addLayout(controls);
  // Stretches 3 and 2 share the spare height between the grids, with three fifths going to the
  // upper one.
  layout->addWidget(upper_, 3);
  // Stretch 0 and right alignment keep the caption at its own size above the lower grid.
  layout->addWidget(WhiteCaption(this, FormMaridQ2::kWithdrawalsLabel), 0, Qt::AlignRight);
  layout->addWidget(lower_, 2);
  layout->addLayout(totals);

  connect(date1_, &ClickLabel::clicked, this, [this] {
    logic_.ClickDate1();
    Refresh();
  });
  connect(date2_, &ClickLabel::clicked, this, [this] {
    logic_.ClickDate2();
    Refresh();
  });
  connect(run_, &ClickLabel::clicked, this, [this] { Run(); });
  upper_->OnCellClicked([this](int row, int col) {
    // Clicks on row 0 never reach the logic; other rows are passed on as the grid gives them.
    if (row < 1) return;
    logic_.ClickUpper(row, col);
    Refresh();
  });

  Refresh();
  resize(1000, 700);
}

void FormMaridQ2View::Run() {
  // A disabled label ignores the click, so a second run cannot start during one, nor a run the
  // logic has disabled.
  if (!run_->isEnabled()) return;
  // The panel and the disabled label show once before the list is built.
  run_->setEnabled(false);
  run_->setText(Q(reports::FormMaridQ2::kWaitCaption));
  wait_->show();
  // The repaint happens here because logic_.Run blocks the event loop. User input stays queued, so
  // clicks made during the wait are handled only after the run.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  logic_.Run();
  wait_->hide();
  // Refresh, not this method, re-enables the label and restores its caption, using the logic's
  // values.
  Refresh();
}

void FormMaridQ2View::Refresh() {
  date1_->setText(Q(logic_.LLLDate1()));
  date2_->setText(Q(logic_.LLLDate2()));
  run_->setText(Q(logic_.LLLOKCaption()));
  run_->setEnabled(logic_.LLLOKEnabled());
  wait_->setVisible(logic_.WaitShown());
  internal_->setText(Q(logic_.TotalInternal()));
  external_->setText(Q(logic_.TotalExternal()));
  difference_->setText(Q(logic_.Difference()));
}

}  // namespace ui
