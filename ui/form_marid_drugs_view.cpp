/*
 * Builds the dialog for a patient's drugs over a period and keeps it in step with the report logic
 * it is given. The name, the two dates and OK are choice labels: a click runs the matching logic
 * call, then Refresh copies the logic's name, dates and four totals back into the labels. The grid
 * is built over the logic's Xxx table and Refresh does not touch it. The menu actions save and
 * print without a refresh. The logic is held by reference and must outlive the dialog.
 */
#include "ui/form_marid_drugs_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/report_widgets.h"
#include "ui/style.h"

namespace ui {

FormMaridDrugsView::FormMaridDrugsView(reports::FormMaridDrugs& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormMaridDrugs;
  setObjectName(Q(FormMaridDrugs::kName));
  setWindowTitle(Q(FormMaridDrugs::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  // The selector names the dialog's own object name, so the blue background applies to the dialog
  // and not to its child widgets.
  setStyleSheet(QStringLiteral("QDialog#FormMaridDrugs { background-color: rgb(77, 158, 213); }"));

  menu_ = new QMenuBar(this);
  menu_->setFont(ArabicFont(11));
  QMenu* excel = menu_->addMenu(Q(FormMaridDrugs::kExcelMenu));
  QAction* save = excel->addAction(Q(FormMaridDrugs::kSaveToExcel));
  QMenu* print = menu_->addMenu(Q(FormMaridDrugs::kPrintMenu));
  QAction* a4 = print->addAction(Q(FormMaridDrugs::kPrintA4));
  connect(save, &QAction::triggered, this, [this] { logic_.SaveCsv(); });
  connect(a4, &QAction::triggered, this, [this] { logic_.PrintA4(); });

  name_ = ChoiceValue(this, "LLLMaridName", 260);
  date1_ = ChoiceValue(this, "LLLdate1", 140);
  date2_ = ChoiceValue(this, "LLLDate2", 140);
  ok_ = ChoiceValue(this, "LLLOK", 90);
  ok_->setText(Q(FormMaridDrugs::kOkCaption));
  grid_ = new GridView(logic_.Xxx, this);
  grid_->setObjectName(QStringLiteral("Xxx"));
  grid_->SetSelectWholeRows(true);
  tender_ = TotalValue(this, "LLLTender");
  fee_ = TotalValue(this, "LLLFee");
  seven_ = TotalValue(this, "LLLSeven");
  total_ = TotalValue(this, "LLLTotal");

  auto* controls = new QGridLayout;
  controls->addWidget(WhiteCaption(this, FormMaridDrugs::kNameLabel), 0, 0);
  controls->addWidget(name_, 1, 0);
  controls->addWidget(WhiteCaption(this, FormMaridDrugs::kFromLabel), 0, 1);
  controls->addWidget(date1_, 1, 1);
  controls->addWidget(WhiteCaption(this, FormMaridDrugs::kToLabel), 0, 2);
  controls->addWidget(date2_, 1, 2);
  controls->addWidget(ok_, 1, 3);
  // Column 4 is empty and takes all spare width, so the four controls keep their sizes and stay
  // packed at the right edge of the right-to-left layout.
  controls->setColumnStretch(4, 1);

  auto* totals = new QGridLayout;
  int col = 0;
  for (auto [caption, value] :
       {std::pair{FormMaridDrugs::kTenderLabel, tender_},
        std::pair{FormMaridDrugs::kFeeLabel, fee_}, std::pair{FormMaridDrugs::kSevenLabel, seven_},
        std::pair{FormMaridDrugs::kTotalLabel, total_}}) {
    totals->addWidget(WhiteCaption(this, caption), 0, col);
    totals->addWidget(value, 1, col);
    ++col;
  }
  // After the loop col is 4, one past the last total, so the same kind of spare-width column
  // follows the totals.
  totals->setColumnStretch(col, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu_);
  layout->setContentsMargins(10, 4, 10, 10);
  layout->addLayout(controls);
  // Stretch 1 gives the grid all the height that the rows above and below do not need.
  layout->addWidget(grid_, 1);
  layout->addLayout(totals);

  connect(name_, &ClickLabel::clicked, this, [this] {
    logic_.ClickName();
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
  connect(ok_, &ClickLabel::clicked, this, [this] {
    logic_.Ok();
    Refresh();
  });

  // The labels start empty, so Refresh fills them before the dialog is first shown.
  Refresh();
  resize(900, 640);
}

void FormMaridDrugsView::Refresh() {
  name_->setText(Q(logic_.LLLMaridName()));
  date1_->setText(Q(logic_.LLLdate1()));
  date2_->setText(Q(logic_.LLLDate2()));
  tender_->setText(Q(logic_.TotalTender()));
  fee_->setText(Q(logic_.TotalFee()));
  seven_->setText(Q(logic_.TotalSeven()));
  total_->setText(Q(logic_.Total()));
}

}  // namespace ui
