/*
 * Builds the drug card dialog over a drugs::FormDrg: a menu of ready catalogues, previous and next
 * around the shown number, one box per DrgBox in two columns, and New and Save. Each box is made
 * from its DrgBox's BoxInfo, as a label for the label kind and a line edit otherwise. It is kept
 * in boxes_ under its DrgBox and watched by eventFilter. Typed text goes to the logic at each
 * edit, while clicks, Enter and Space on the number, labels, pickers and toggles become logic
 * calls. Each action runs through Act and then Refresh. Refresh accepts once the logic is closed
 * and otherwise copies each box's text from the logic.
 */
#include "ui/form_drg_view.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/button.h"
#include "ui/entry_boxes.h"
#include "ui/style.h"

namespace ui {
namespace {

using drugs::BoxKind;
using drugs::DrgBox;
using drugs::FormDrg;

// Writes a util::Colour as a style-sheet rgb() value from its red, green and blue parts.
QString Rgb(util::Colour c) {
  return QStringLiteral("rgb(%1, %2, %3)").arg(util::RedOf(c)).arg(util::GreenOf(c)).arg(util::BlueOf(c));
}

// The two halves of the screen below the name, top to bottom; the heading of
// the classifications stands before the first flag.
constexpr DrgBox kRightHalf[] = {DrgBox::Expire,     DrgBox::Rasid,   DrgBox::NormalOut,
                                 DrgBox::Minimum,    DrgBox::Maximum, DrgBox::ManualRate,
                                 DrgBox::Monaqsa,    DrgBox::Souq,    DrgBox::RasmShera,
                                 DrgBox::Temp,       DrgBox::Gadwal};
// Motawatina and the boxes after it are the classification flags; the constructor puts the heading
// row before Motawatina.
constexpr DrgBox kLeftHalf[] = {DrgBox::Makhzan,   DrgBox::Pharma,     DrgBox::UnidDesc,
                                DrgBox::MoraqbaId, DrgBox::DafterId,   DrgBox::MyCode,
                                DrgBox::Motawatina, DrgBox::Haml,      DrgBox::Omoma,
                                DrgBox::ZoTabiyaKhasa};

// What a typed box of the drug takes: its field's bytes, or its field's
// numbers.
void Limit(DrgBox b, QLineEdit* edit) {
  // Boxes not listed here get no validator from this function.
  switch (b) {
    case DrgBox::DrugName: TakeText(edit, drugs::kDrugNameBytes); break;
    case DrgBox::MyCode: TakeText(edit, drugs::kShortCodeBytes); break;
    // Quantities and numbers of 2-byte fields.
    case DrgBox::NormalOut:
    case DrgBox::Minimum:
    case DrgBox::Maximum:
    case DrgBox::ManualRate:
    case DrgBox::DafterId:
    case DrgBox::Gadwal: TakeNumbers(edit, 0, kIntegerMax); break;
    // A freezer stores below zero.
    case DrgBox::Temp: TakeNumbers(edit, kIntegerMin, kIntegerMax); break;
    case DrgBox::Monaqsa:
    // Up to 9999999 with at most three digits after the point.
    case DrgBox::Souq: TakeNumbers(edit, 0, 9999999, 3); break;
    case DrgBox::RasmShera: TakeNumbers(edit, 0, kLongMax); break;
    // Whole numbers up to kSingleMax, the last unit a 4-byte decimal holds exactly.
    case DrgBox::MoraqbaId: TakeNumbers(edit, 0, kSingleMax); break;
    default: break;
  }
}

}  // namespace

FormDrgView::FormDrgView(drugs::FormDrg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(QStringLiteral("FormDRG"));
  setWindowTitle(Q(FormDrg::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);

  menuBar_ = new QMenuBar(this);
  QMenu* ready = menuBar_->addMenu(Q(drugs::kReadyCataloguesMenu));
  ready->setObjectName(QStringLiteral("mnuReadydata"));
  for (const auto& info : drugs::kCatalogueTemplates) {
    QAction* action = ready->addAction(Q(info.caption));
    action->setObjectName(Q(info.menuName));
    auto which = info.which;
    // which is copied into the lambda, so each action loads its own template.
    connect(action, &QAction::triggered, this, [this, which] {
      Act([this, which] { logic_.LoadTemplate(which); });
    });
  }
  // setMenuBar puts the bar above the layout's rows instead of among them.
  layout->setMenuBar(menuBar_);

  // "<" at the left of the number and ">" at its right, as on paper.
  auto* navigation = new QHBoxLayout;
  navigation->addStretch();
  auto* next = new Button(ArrowCaption(FormDrg::kNextCaption), this);
  next->setObjectName(QStringLiteral("Command1"));
  lll_ = new QLabel(this);
  lll_->setObjectName(QStringLiteral("LLL"));
  lll_->setAlignment(Qt::AlignCenter);
  lll_->setMinimumWidth(90);
  lll_->setFont(ArabicFont(16, true));
  lll_->setFrameShape(QFrame::Panel);
  lll_->setFrameShadow(QFrame::Sunken);
  lll_->setCursor(Qt::PointingHandCursor);
  lll_->setToolTip(QStringLiteral("بحث (F3)"));
  // StrongFocus lets Tab reach the number, so that Enter or Space can start the search from the
  // keyboard through eventFilter.
  lll_->setFocusPolicy(Qt::StrongFocus);
  lll_->setStyleSheet(QStringLiteral("QLabel:focus { background-color: rgb(190, 225, 255); }"));
  lll_->installEventFilter(this);
  // The shortcut belongs to the dialog, so F3 works whichever box has the focus.
  auto* search = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(search, &QShortcut::activated, this, [this] { Act([this] { logic_.Search(); }); });
  auto* previous = new Button(ArrowCaption(FormDrg::kPreviousCaption), this);
  previous->setObjectName(QStringLiteral("Command2"));
  for (auto* button : {next, previous}) {
    button->setFont(ArabicFont(14, true));
    button->setFixedWidth(56);
  }
  navigation->addWidget(next);
  navigation->addWidget(lll_);
  navigation->addWidget(previous);
  navigation->addStretch();
  layout->addLayout(navigation);
  connect(previous, &QPushButton::clicked, this, [this] { Act([this] { logic_.Previous(); }); });
  connect(next, &QPushButton::clicked, this, [this] { Act([this] { logic_.Next(); }); });

  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(10);
  fields->setVerticalSpacing(6);
  // Captures by reference; it is called only inside the constructor, while fields and this are
  // alive.
  auto makeBox = [&](DrgBox b) -> QWidget* {
    const auto& info = drugs::BoxInfo(b);
    QWidget* widget = nullptr;
    if (info.kind == BoxKind::Label) {
      auto* label = new QLabel(this);
      label->setFrameShape(QFrame::Panel);
      label->setFrameShadow(QFrame::Sunken);
      label->setMinimumHeight(30);
      label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
      label->setStyleSheet(QStringLiteral(
          "QLabel { background-color: white; padding: 0 4px; }"
          "QLabel:focus { background-color: rgb(190, 225, 255); border: 2px solid rgb(30, 110, 200); }"));
      label->setCursor(Qt::PointingHandCursor);
      label->setFocusPolicy(Qt::StrongFocus);
      widget = label;
    } else {
      auto* edit = new QLineEdit(this);
      // A locked box stays read-only while still taking the focus, unless it is a shown value.
      edit->setReadOnly(FormDrg::Locked(b));
      // A value only shown is passed over by Tab.
      if (info.kind == BoxKind::Shown) edit->setFocusPolicy(Qt::NoFocus);
      Limit(b, edit);
      // Numbers and "True" / "False" at the right edge too, like the names.
      edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
      edit->setStyleSheet(
          QStringLiteral("QLineEdit { background-color: %1; }").arg(Rgb(FormDrg::Background(b))));
      // The pointing hand marks edits that a click or Space works, rather than typing.
      if (info.kind == BoxKind::Picker || info.kind == BoxKind::Toggle) {
        edit->setCursor(Qt::PointingHandCursor);
      }
      // Each edit's text goes to the logic under its DrgBox at every keystroke; textEdited does
      // not fire for Refresh's setText, so redrawing does not loop back.
      connect(edit, &QLineEdit::textEdited, this,
              [this, b](const QString& text) { logic_.SetText(b, text.toStdString()); });
      widget = edit;
    }
    widget->setObjectName(Q(info.control));
    widget->setFont(ArabicFont(12));
    widget->installEventFilter(this);
    // Kept under the DrgBox's numeric value, so later lookups by DrgBox in eventFilter and Refresh
    // find this widget.
    boxes_[static_cast<std::size_t>(b)] = widget;
    return widget;
  };
  auto makeLabel = [&](DrgBox b) {
    auto* label = new QLabel(Q(drugs::BoxInfo(b).label), this);
    label->setFont(ArabicFont(11, true));
    return label;
  };

  fields->addWidget(makeLabel(DrgBox::DrugName), 0, 0);
  // The name spans three columns, across both halves.
  fields->addWidget(makeBox(DrgBox::DrugName), 0, 1, 1, 3);
  int row = 1;
  for (DrgBox b : kRightHalf) {
    fields->addWidget(makeLabel(b), row, 0);
    fields->addWidget(makeBox(b), row, 1);
    ++row;
  }
  row = 1;
  for (DrgBox b : kLeftHalf) {
    // The heading takes a row of its own across both columns of the left half, so each flag stands
    // one row lower than its place in kLeftHalf.
    if (b == DrgBox::Motawatina) {
      auto* heading = new QLabel(Q(FormDrg::kClassifications), this);
      heading->setObjectName(QStringLiteral("LabelClassifications"));
      heading->setFont(ArabicFont(12, true));
      heading->setAlignment(Qt::AlignCenter);
      fields->addWidget(heading, row, 2, 1, 2);
      ++row;
    }
    fields->addWidget(makeLabel(b), row, 2);
    fields->addWidget(makeBox(b), row, 3);
    ++row;
  }
  // Only the box columns stretch; the caption columns keep their natural width.
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);
  fields->setColumnMinimumWidth(1, 200);
  fields->setColumnMinimumWidth(3, 200);
  layout->addLayout(fields);

  auto* commands = new QHBoxLayout;
  commands->addStretch();
  auto* add = new Button(Q(FormDrg::kNewCaption), this);
  add->setObjectName(QStringLiteral("Command4"));
  auto* save = new Button(Q(FormDrg::kSaveCaption), this);
  save->setObjectName(QStringLiteral("Command3"));
  for (auto* button : {add, save}) {
    button->setFont(ArabicFont(13, true));
    button->setMinimumWidth(120);
    commands->addWidget(button);
  }
  commands->addStretch();
  layout->addLayout(commands);
  connect(add, &QPushButton::clicked, this, [this] { Act([this] { logic_.New(); }); });
  connect(save, &QPushButton::clicked, this, [this] { Act([this] { logic_.Save(); }); });

  Refresh();
}

template <class Action>
void FormDrgView::Act(Action action) {
  action();
  Refresh();
}

bool FormDrgView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == lll_) {
      Act([this] { logic_.Search(); });
      return true;
    }
    for (const auto& info : drugs::kDrgBoxes) {
      // Typed and shown boxes let the click through to the edit; any other box turns a left click
      // into the logic's Click and consumes it.
      if (watched == box(info.box) && info.kind != BoxKind::Typed && info.kind != BoxKind::Shown) {
        Act([this, b = info.box] { logic_.Click(b); });
        return true;
      }
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The number and the unit are labels: Enter or Space works them.
    if ((enter || key == Qt::Key_Space) && watched == lll_) {
      Act([this] { logic_.Search(); });
      return true;
    }
    if ((enter || key == Qt::Key_Space) && watched == box(DrgBox::UnidDesc)) {
      Act([this] { logic_.Click(DrgBox::UnidDesc); });
      return true;
    }
    // Enter in a line edit moves on to the next child, as Tab does, and is consumed.
    if (enter && qobject_cast<QLineEdit*>(watched)) {
      focusNextChild();
      return true;
    }
    // Space works a picker or a toggle from the keyboard, as a click does.
    for (const auto& info : drugs::kDrgBoxes) {
      // Picker and toggle edits do not get Space as typed text; it becomes the logic's Click.
      if (key == Qt::Key_Space && watched == box(info.box) &&
          (info.kind == BoxKind::Picker || info.kind == BoxKind::Toggle)) {
        Act([this, b = info.box] { logic_.Click(b); });
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FormDrgView::reject() {
  // Escape or closing the window asks the logic first; if it refuses, the dialog stays open and is
  // redrawn from the logic.
  if (!logic_.MayClose()) {
    Refresh();
    return;
  }
  QDialog::reject();
}

void FormDrgView::Refresh() {
  // A closed logic ends the dialog before any box is drawn.
  if (logic_.closed()) {
    accept();
    return;
  }
  lll_->setText(QString::number(logic_.shownNumber()));
  for (const auto& info : drugs::kDrgBoxes) {
    QString text = Q(logic_.Text(info.box));
    if (auto* edit = qobject_cast<QLineEdit*>(box(info.box))) {
      // A line edit is written only when its text differs, which keeps the cursor of a box being
      // typed in; labels are always set.
      if (edit->text() != text) edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(box(info.box))) {
      label->setText(text);
    }
  }
}

}  // namespace ui
