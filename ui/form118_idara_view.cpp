/*
 * Builds the Form 118 dialog over a reports::Form118Idara. A click on the month button or on a
 * drug name calls ChooseMonth, or ChooseDrug with the clicked row. Refresh then copies the month
 * text and the four balance figures back. The two grids get the logic's Xxx1 and Xxx2 when they
 * are built, and Refresh does not touch them. The list of names is filled once, in the
 * constructor, so the row given to ChooseDrug is a position in that first list.
 */
#include "ui/form118_idara_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <utility>

#include "ui/button.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using reports::Form118Idara;

// A centred white caption for the blue dialog background.
QLabel* Caption(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

// A figure box in pale yellow with a blue border, at least 120 pixels wide so the four figures
// stand level.
QLabel* Figure(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(120);
  label->setStyleSheet(
      QStringLiteral("background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     " border: 1px solid rgb(30, 90, 160); padding: 2px 8px;"));
  return label;
}

}  // namespace

Form118IdaraView::Form118IdaraView(Form118Idara& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(Form118Idara::kName));
  setWindowTitle(Q(Form118Idara::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);
  setFont(ArabicFont(12, true));
  // The selector matches only the widget whose object name is Form118Idara, so child widgets do
  // not take this background; it shows only if kName is that name.
  setStyleSheet(QStringLiteral("QDialog#Form118Idara { background-color: rgb(77, 158, 213); }"));

  // Made with an empty caption; Refresh writes the month text.
  month_ = new Button(QString(), this);
  month_->setObjectName(QStringLiteral("LLLMOnth"));
  month_->setMinimumWidth(140);
  connect(month_, &QPushButton::clicked, this, [this] {
    logic_.ChooseMonth();
    Refresh();
  });

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->setMinimumWidth(220);
  for (const std::string& name : logic_.List1()) list_->addItem(Q(name));
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The row of the clicked item is passed on, not its text.
    logic_.ChooseDrug(list_->row(item));
    Refresh();
  });

  receipts_ = new GridView(logic_.Xxx1, this);
  receipts_->setObjectName(QStringLiteral("Xxx1"));
  dispensed_ = new GridView(logic_.Xxx2, this);
  dispensed_->setObjectName(QStringLiteral("Xxx2"));
  // Both grids select whole rows.
  for (GridView* grid : {receipts_, dispensed_}) grid->SetSelectWholeRows(true);

  opening_ = Figure(this, "LLLSabiq");
  received_ = Figure(this, "LLLwarid");
  dispensedFigure_ = Figure(this, "LLLMonsarif");
  closing_ = Figure(this, "LLLBaqi");
  auto* figures = new QGridLayout;
  int col = 0;
  // Captions go on row 0 above their figures on row 1, in the order opening, received, dispensed,
  // closing.
  for (const auto& [caption, label] : {std::pair{Form118Idara::kOpeningCaption, opening_},
                                       std::pair{Form118Idara::kReceivedCaption, received_},
                                       std::pair{Form118Idara::kDispensedCaption, dispensedFigure_},
                                       std::pair{Form118Idara::kClosingCaption, closing_}}) {
    figures->addWidget(Caption(this, caption), 0, col);
    figures->addWidget(label, 1, col);
    ++col;
  }

  // From the right: the month and the drug names, then the month's
  // receipts above its dispensings, the figures below.
  auto* side = new QVBoxLayout;
  side->addWidget(month_);
  side->addWidget(list_, 1);
  auto* grids = new QVBoxLayout;
  grids->addWidget(receipts_, 1);
  grids->addWidget(dispensed_, 1);
  grids->addLayout(figures);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(side);
  layout->addLayout(grids, 1);

  Refresh();
  resize(980, 680);
}

// Redraws the month and the four figures only; the list and the grids are left as they are.
void Form118IdaraView::Refresh() {
  month_->setText(Q(logic_.LLLMOnth()));
  opening_->setText(Q(logic_.LLLSabiq()));
  received_->setText(Q(logic_.LLLwarid()));
  dispensedFigure_->setText(Q(logic_.LLLMonsarif()));
  closing_->setText(Q(logic_.LLLBaqi()));
}

}  // namespace ui
