/*
 * Builds a report dialog over a FormPanorama held by reference. Three clickable boxes choose the
 * drug and the two dates, and two buttons ask the logic to list dispensed or received documents.
 * Two whole-row grids show the logic's Xxx and xxx2 data. Clicks go through Act, which always
 * redraws the three boxes afterwards, while moving the current cell in the upper grid is passed
 * straight to SelectCell.
 */
#include "ui/form_panorama_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {
namespace {

using reports::FormPanorama;

// A value on a light box that opens its dialog when clicked.
QPushButton* ValueBox(QWidget* parent, const char* name, int minimumWidth) {
  // Like the store screen's value buttons, the box starts empty and gets its text from Refresh;
  // the pointing-hand cursor marks it as clickable.
  auto* box = new Button(QString(), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMinimumWidth(minimumWidth);
  box->setCursor(Qt::PointingHandCursor);
  box->setStyleSheet(
      QStringLiteral("QPushButton { background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(30, 90, 160); border-radius: 0px; padding: 3px 8px; }"
                     "QPushButton:hover { background-color: rgb(255, 250, 190); }"
                     "QPushButton:focus { border: 2px solid rgb(255, 210, 90); }"));
  return box;
}

// White text keeps the caption readable against the blue dialog background.
QLabel* Caption(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

}  // namespace

// Unlike the store screen, there is no end check here: every action is simply followed by Refresh.
template <class Action>
void FormPanoramaView::Act(Action action) {
  action();
  Refresh();
}

FormPanoramaView::FormPanoramaView(FormPanorama& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormPanorama::kName));
  setWindowTitle(Q(FormPanorama::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  setStyleSheet(QStringLiteral("QDialog#FormPanorama { background-color: rgb(77, 158, 213); }"));

  drug_ = ValueBox(this, "LLLDRUG", 320);
  drug_->setFont(ArabicFont(13, true));
  from_ = ValueBox(this, "LLLdate1", 130);
  to_ = ValueBox(this, "LLLDate2", 130);
  auto* dispensed = new Button(Q(FormPanorama::kDispensedCaption), this);
  dispensed->setObjectName(QStringLiteral("Command1"));
  auto* received = new Button(Q(FormPanorama::kReceivedCaption), this);
  received->setObjectName(QStringLiteral("Command2"));

  auto* top = new QGridLayout;
  top->addWidget(Caption(this, FormPanorama::kDrugCaption), 0, 0);
  top->addWidget(drug_, 1, 0);
  top->addWidget(Caption(this, FormPanorama::kFromCaption), 0, 1);
  top->addWidget(from_, 1, 1);
  top->addWidget(Caption(this, FormPanorama::kToCaption), 0, 2);
  top->addWidget(to_, 1, 2);
  top->addWidget(dispensed, 1, 3);
  top->addWidget(received, 1, 4);
  // The empty sixth column absorbs all spare width, so the boxes and buttons stay packed at the
  // right in this right-to-left dialog.
  top->setColumnStretch(5, 1);

  // Both grids are built on the logic's Xxx and xxx2 members; the view only sets their names and
  // whole-row selection.
  grid_ = new GridView(logic_.Xxx, this);
  grid_->setObjectName(QStringLiteral("Xxx"));
  grid_->SetSelectWholeRows(true);
  lines_ = new GridView(logic_.xxx2, this);
  lines_->setObjectName(QStringLiteral("xxx2"));
  lines_->SetSelectWholeRows(true);

  // The listing above the lines of its selected document: each grid keeps
  // its columns' widths in full.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  // Stretch factors of 3 and 2 give the upper grid about three fifths of the spare height and the
  // lower grid about two fifths.
  layout->addWidget(grid_, 3);
  layout->addWidget(lines_, 2);

  connect(drug_, &QPushButton::clicked, this, [this] { Act([this] { logic_.ChooseDrug(); }); });
  connect(from_, &QPushButton::clicked, this, [this] { Act([this] { logic_.ChooseFrom(); }); });
  connect(to_, &QPushButton::clicked, this, [this] { Act([this] { logic_.ChooseTo(); }); });
  connect(dispensed, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.ListDispensed(); }); });
  connect(received, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.ListReceived(); }); });
  // A change of current cell goes to SelectCell without Act or Refresh, because Refresh only
  // rewrites the three boxes.
  grid_->OnCurrentCellChanged([this](int row, int col) { logic_.SelectCell(row, col); });

  Refresh();
  resize(820, 700);
}

void FormPanoramaView::Refresh() {
  drug_->setText(Q(logic_.LLLDRUG()));
  from_->setText(Q(logic_.LLLdate1()));
  to_->setText(Q(logic_.LLLDate2()));
}

}  // namespace ui
