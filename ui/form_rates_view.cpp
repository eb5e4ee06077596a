/*
 * Builds the average consumption dialog over a reports::FormRates. It has two buttons showing the
 * from and to dates, a run button, a grid bound to logic_.xxx and a spreadsheet menu with a save
 * entry. The date buttons call ChooseFrom or ChooseTo and then Refresh, which re-reads both dates
 * into the button captions. Run and save only call the logic.
 */
#include "ui/form_rates_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "ui/style.h"

namespace ui {
namespace {

// Labels are white and centred to stand out on the dialog's blue background.
QLabel* DateLabel(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setFont(ArabicFont(12, true));
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

}  // namespace

FormRatesView::FormRatesView(reports::FormRates& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormRates;
  setObjectName(Q(FormRates::kName));
  setWindowTitle(Q(FormRates::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  setStyleSheet(QStringLiteral("QDialog#FormRates { background-color: rgb(77, 158, 213); }"));

  menuBar_ = new QMenuBar(this);
  menuBar_->setFont(ArabicFont(11, true));
  QMenu* excel = menuBar_->addMenu(Q(FormRates::kExcelMenu));
  excel->setObjectName(QStringLiteral("mnuExcel"));
  QAction* save = excel->addAction(Q(FormRates::kSaveEntry));
  save->setObjectName(QStringLiteral("mnuSave"));

  // The date buttons start with no caption; Refresh fills them from LLLD1() and LLLD2().
  date1_ = new Button(QString(), this);
  date1_->setObjectName(QStringLiteral("LLLD1"));
  date2_ = new Button(QString(), this);
  date2_->setObjectName(QStringLiteral("LLLD2"));
  auto* run = new Button(Q(FormRates::kRunCaption), this);
  run->setObjectName(QStringLiteral("VelkButtonBlue3"));
  // All three buttons share one minimum size, so the row stays even.
  for (QPushButton* button : {date1_, date2_, run}) button->setMinimumSize(130, 34);

  grid_ = new GridView(logic_.xxx, this);
  grid_->setObjectName(QStringLiteral("xxx"));
  grid_->SetSelectWholeRows(true);

  auto* controls = new QHBoxLayout;
  controls->addWidget(DateLabel(this, FormRates::kFromLabel));
  controls->addWidget(date1_);
  controls->addSpacing(12);
  controls->addWidget(DateLabel(this, FormRates::kToLabel));
  controls->addWidget(date2_);
  controls->addSpacing(12);
  controls->addWidget(run);
  controls->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  // A menu bar given through setMenuBar sits along the top, outside the layout's margins.
  layout->setMenuBar(menuBar_);
  layout->setContentsMargins(10, 6, 10, 10);
  layout->addLayout(controls);
  layout->addWidget(grid_, 1);

  connect(date1_, &QPushButton::clicked, this, [this] {
    logic_.ChooseFrom();
    Refresh();
  });
  connect(date2_, &QPushButton::clicked, this, [this] {
    logic_.ChooseTo();
    Refresh();
  });
  // Run and save do not call Refresh, so the date captions are not re-read after them.
  connect(run, &QPushButton::clicked, this, [this] { logic_.Run(); });
  connect(save, &QAction::triggered, this, [this] { logic_.SaveCsv(); });

  // The first Refresh shows the logic's dates before the dialog appears.
  Refresh();
  resize(760, 600);
}

void FormRatesView::Refresh() {
  date1_->setText(Q(logic_.LLLD1()));
  date2_->setText(Q(logic_.LLLD2()));
}

}  // namespace ui
