/*
 * Builds the daily report dialog and routes its buttons to the logic. Choosing a day and
 * extracting both redraw the day button's caption afterwards; print and the Word export call the
 * logic and redraw nothing. The grid shows the logic's xxx table, and a cell click passes only its
 * row to ClickRow.
 */
#include "ui/form_yaomy_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/style.h"

namespace ui {

FormYaomyView::FormYaomyView(reports::FormYaomy& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  using reports::FormYaomy;
  setObjectName(Q(FormYaomy::kName));
  setWindowTitle(Q(FormYaomy::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  setStyleSheet(QStringLiteral("QDialog#FormYaomy { background-color: rgb(77, 158, 213); }"));

  // The day button starts with no caption; the Refresh at the end of the constructor gives it the
  // logic's day.
  cmdDate_ = new Button(QString(), this);
  cmdDate_->setObjectName(QStringLiteral("CmdDate"));
  cmdDate_->setMinimumWidth(140);
  auto* extract = new Button(Q(FormYaomy::kExtractCaption), this);
  extract->setObjectName(QStringLiteral("Command1"));
  auto* print = new Button(Q(FormYaomy::kPrintCaption), this);
  print->setObjectName(QStringLiteral("Command2"));
  auto* word = new Button(Q(FormYaomy::kWordCaption), this);
  word->setObjectName(QStringLiteral("Command3"));

  grid_ = new GridView(logic_.xxx, this);
  grid_->setObjectName(QStringLiteral("xxx"));
  grid_->SetSelectWholeRows(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdDate_);
  buttons->addWidget(extract);
  buttons->addWidget(print);
  buttons->addWidget(word);
  // The stretch after the buttons packs them at the start of the row, which is the right side in
  // this right-to-left dialog.
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  connect(cmdDate_, &QPushButton::clicked, this, [this] {
    logic_.ChooseDay();
    Refresh();
  });
  connect(extract, &QPushButton::clicked, this, [this] {
    logic_.Extract();
    Refresh();
  });
  connect(print, &QPushButton::clicked, this, [this] { logic_.Print(); });
  connect(word, &QPushButton::clicked, this, [this] { logic_.ExportToWord(); });
  // The column is ignored, so a click on any cell of a row counts as the same row click.
  grid_->OnCellClicked([this](int row, int) { logic_.ClickRow(row); });

  Refresh();
}

// Only the day button's caption is taken from the logic here.
void FormYaomyView::Refresh() { cmdDate_->setText(Q(logic_.CmdDate())); }

}  // namespace ui
