/*
 * Builds the health form 44 dialog over a reports::Form44: a month button, Show and two print
 * buttons above a grid built on the logic's XXX. Every button runs its logic call through Act,
 * which then calls Refresh. Refresh redraws only the month button's text from Label1 and does not
 * touch the grid.
 */
#include "ui/form44_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {

using reports::Form44;

// Runs one logic action and then redraws, so that no button leaves the month text stale.
template <class Action>
void Form44View::Act(Action action) {
  action();
  Refresh();
}

Form44View::Form44View(Form44& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
  setObjectName(Q(Form44::kName));
  setWindowTitle(Q(Form44::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setFont(ArabicFont(12, true));
  // The selector matches only the widget whose object name is Form44, so child widgets keep their
  // own backgrounds.
  setStyleSheet(QStringLiteral("QDialog#Form44 { background-color: rgb(77, 158, 213); }"));

  month_ = new Button(QString(), this);
  month_->setObjectName(QStringLiteral("Label1"));
  month_->setMinimumWidth(130);
  month_->setCursor(Qt::PointingHandCursor);
  // Styled in the pale yellow and blue of a figure box, while it still takes clicks and the focus;
  // the focus border shows where the keyboard is.
  month_->setStyleSheet(
      QStringLiteral("QPushButton { background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     "  border: 1px solid rgb(30, 90, 160); border-radius: 0px; padding: 4px 8px; }"
                     "QPushButton:hover { background-color: rgb(255, 250, 190); }"
                     "QPushButton:focus { border: 2px solid rgb(255, 210, 90); }"));
  auto* show = new Button(Q(Form44::kShowCaption), this);
  show->setObjectName(QStringLiteral("Command1"));
  auto* portrait = new Button(Q(Form44::kPortraitCaption), this);
  portrait->setObjectName(QStringLiteral("Command3"));
  auto* landscape = new Button(Q(Form44::kLandscapeCaption), this);
  landscape->setObjectName(QStringLiteral("Command4"));

  grid_ = new GridView(logic_.XXX, this);
  grid_->setObjectName(QStringLiteral("XXX"));
  grid_->SetSelectWholeRows(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(month_);
  buttons->addWidget(show);
  buttons->addWidget(portrait);
  buttons->addWidget(landscape);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);

  // Each button runs its single logic call through Act, so the month text is redrawn after every
  // one.
  connect(month_, &QPushButton::clicked, this, [this] { Act([this] { logic_.ChooseMonth(); }); });
  connect(show, &QPushButton::clicked, this, [this] { Act([this] { logic_.Show(); }); });
  connect(portrait, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.PrintPortrait(); }); });
  connect(landscape, &QPushButton::clicked, this,
          [this] { Act([this] { logic_.PrintLandscape(); }); });

  Refresh();
  resize(1300, 660);
}

void Form44View::Refresh() { month_->setText(Q(logic_.Label1())); }

}  // namespace ui
