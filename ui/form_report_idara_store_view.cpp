/*
 * Builds the modal administration store reports dialog over a reports::FormReportIdaraStore. It
 * has a menu bar, a title label and a grid bound to logic_.Xxx. Each wired menu entry calls one
 * no-argument method of the logic through Act, which runs it and then Refresh. The title is
 * therefore re-read from LLLTitle() after every such action. A left press on the dialog itself
 * runs CopyColumnWidths the same way.
 */
#include "ui/form_report_idara_store_view.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/grid_view.h"
#include "ui/style.h"

namespace ui {

using reports::FormReportIdaraStore;

// Act takes any callable, so menu entries and the mouse handler share one path of action then
// Refresh.
template <class Action>
void FormReportIdaraStoreView::Act(Action action) {
  action();
  Refresh();
}

FormReportIdaraStoreView::FormReportIdaraStoreView(FormReportIdaraStore& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setObjectName(Q(FormReportIdaraStore::kName));
  setWindowTitle(Q(FormReportIdaraStore::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);
  setFont(ArabicFont(12, true));
  setStyleSheet(
      QStringLiteral("QDialog#FormReportIdaraStore { background-color: rgb(214, 230, 245); }"));

  menuBar_ = new QMenuBar(this);
  menuBar_->setFont(ArabicFont(11, true));
  // entry adds a captioned, named action and returns it; an action passed to nothing further stays
  // inert.
  const auto entry = [this](QMenu* menu, std::string_view caption, const char* name) {
    QAction* action = menu->addAction(Q(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  // wire takes a pointer to a member with no arguments; the pointer is captured by value and
  // called on logic_ inside Act when the entry is triggered.
  const auto wire = [this](QAction* action, void (FormReportIdaraStore::*method)()) {
    connect(action, &QAction::triggered, this,
            [this, method] { Act([this, method] { (logic_.*method)(); }); });
  };

  QMenu* reportsMenu = menuBar_->addMenu(Q(FormReportIdaraStore::kReportsMenu));
  reportsMenu->setObjectName(QStringLiteral("mnuReports"));
  wire(entry(reportsMenu, FormReportIdaraStore::kUseByClassEntry, "mnuUseByClass"),
       &FormReportIdaraStore::UseByClass);
  // The endemic drugs entry is listed and does nothing.
  entry(reportsMenu, FormReportIdaraStore::kEndemicEntry, "mnuEndemic");
  wire(entry(reportsMenu, FormReportIdaraStore::kFutureDatedEntry, "mnuFutureDated"),
       &FormReportIdaraStore::FutureDated);
  // The items entries sit in a submenu nested inside the reports menu.
  QMenu* items = reportsMenu->addMenu(Q(FormReportIdaraStore::kItemsMenu));
  items->setObjectName(QStringLiteral("mnuItems"));
  wire(entry(items, FormReportIdaraStore::kItemHistoryEntry, "mnuItemHistory"),
       &FormReportIdaraStore::ItemHistory);

  QMenu* spreadsheet = menuBar_->addMenu(Q(FormReportIdaraStore::kSpreadsheetMenu));
  spreadsheet->setObjectName(QStringLiteral("mnuSpreadsheet"));
  wire(entry(spreadsheet, FormReportIdaraStore::kSaveEntry, "mnuSave"),
       &FormReportIdaraStore::SaveToCsv);

  QMenu* filter = menuBar_->addMenu(Q(FormReportIdaraStore::kFilterMenu));
  filter->setObjectName(QStringLiteral("mnuFilter"));
  wire(entry(filter, FormReportIdaraStore::kKeepEntry, "mnuKeep"),
       &FormReportIdaraStore::FilterKeep);
  wire(entry(filter, FormReportIdaraStore::kRemoveEntry, "mnuRemove"),
       &FormReportIdaraStore::FilterRemove);

  QMenu* tools = menuBar_->addMenu(Q(FormReportIdaraStore::kToolsMenu));
  tools->setObjectName(QStringLiteral("mnuTools"));
  wire(entry(tools, FormReportIdaraStore::kCopyWidthsEntry, "mnuCopyWidths"),
       &FormReportIdaraStore::CopyColumnWidths);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("LLLTitle"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setFont(ArabicFont(13, true));
  title_->setMinimumHeight(30);
  title_->setStyleSheet(QStringLiteral("color: rgb(20, 40, 110);"));

  grid_ = new GridView(logic_.Xxx, this);
  grid_->setObjectName(QStringLiteral("Xxx"));
  grid_->SetSelectWholeRows(true);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->setContentsMargins(10, 6, 10, 10);
  layout->addWidget(title_);
  layout->addWidget(grid_, 1);

  // The first Refresh shows the logic's title before the dialog appears.
  Refresh();
  resize(820, 640);
}

void FormReportIdaraStoreView::mousePressEvent(QMouseEvent* event) {
  // Presses reach this handler only where no child widget takes them, so clicks on the grid or
  // menus do not copy widths.
  QDialog::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) Act([this] { logic_.CopyColumnWidths(); });
}

void FormReportIdaraStoreView::Refresh() { title_->setText(Q(logic_.LLLTitle())); }

}  // namespace ui
