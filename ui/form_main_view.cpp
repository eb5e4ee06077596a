/*
 * Builds the main window over a core::FormMain. A scaled picture fills the central area, a
 * quick-button panel sits over it, the right-to-left menu bar is made from the logic's menu data,
 * and the status bar holds the user and a purge progress bar. Menu actions and quick buttons are
 * made once; Refresh reapplies their captions, enabled states and tooltips by walking the same
 * data in the same order. Refresh runs after every command unless the app has been asked to exit.
 * A close hands over to a FormEndView instead of closing at once.
 */
#include "ui/form_main_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>

#include "ui/button.h"
#include "ui/form_end_view.h"
#include "ui/style.h"

namespace ui {

FormMainView::FormMainView(core::App& app, core::FormMain& logic, QWidget* parent)
    : QMainWindow(parent), app_(app), logic_(logic) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(Q(core::FormMain::kCaption));
  setLayoutDirection(Qt::RightToLeft);
  setStyleSheet(QStringLiteral("QMainWindow { background-color: %1; }")
                    .arg(ToQColor(core::FormMain::kBackground).name()));

  image_ = new QLabel(this);
  image_->setObjectName(QStringLiteral("Image1"));
  image_->setScaledContents(true);
  image_->setMinimumSize(1, 1);
  image_->installEventFilter(this);
  setCentralWidget(image_);

  menuBar()->setLayoutDirection(Qt::RightToLeft);
  menuBar()->setFont(ArabicFont(12));
  // A null parent puts the top-level submenus on the menu bar itself.
  BuildMenus(nullptr, logic_.MenuBar());
  BuildQuickPanel();

  // The status bar says who is logged in; the purge shows its progress there.
  user_ = new QLabel(this);
  user_->setObjectName(QStringLiteral("LoggedInUser"));
  user_->setFont(ArabicFont(11, true));
  statusBar()->addWidget(user_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("PurgeProgress"));
  progress_->setLayoutDirection(Qt::RightToLeft);
  statusBar()->addPermanentWidget(progress_, 1);
  progress_->hide();
  // The logic keeps this callback, which points back into the window; the destructor clears it so
  // that the logic does not call into a destroyed window.
  logic_.SetPurgeProgress(
      [this](std::int32_t written, std::int32_t total) { PurgeProgress(written, total); });

  // F2 shows the quick buttons again, as a click on the picture does.
  auto* showPanel = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(showPanel, &QShortcut::activated, this, [this] {
    logic_.ImageClicked();
    Refresh();
  });
  image_->setToolTip(QStringLiteral("F2"));

  Refresh();
}

FormMainView::~FormMainView() { logic_.SetPurgeProgress({}); }

void FormMainView::BuildMenus(QMenu* parent, const std::vector<core::MenuEntry>& entries) {
  for (const auto& entry : entries) {
    // Separators get no action and are not recorded, just as RefreshMenus skips them, so the
    // indices stay aligned. A separator at the top level is dropped.
    if (entry.IsSeparator()) {
      if (parent != nullptr) parent->addSeparator();
      continue;
    }
    if (entry.IsSubmenu()) {
      QMenu* menu = parent != nullptr ? parent->addMenu(Q(entry.caption))
                                      : menuBar()->addMenu(Q(entry.caption));
      menu->setLayoutDirection(Qt::RightToLeft);
      menu->setFont(ArabicFont(12));
      menu->setToolTipsVisible(true);
      if (!entry.name.empty()) menu->setObjectName(QString::fromStdString(entry.name));
      // A submenu's own action is recorded before its children, the same order RefreshMenus walks,
      // so each index in menuActions_ matches one data entry.
      menuActions_.push_back(menu->menuAction());
      BuildMenus(menu, entry.entries);
      continue;
    }
    QAction* action = parent->addAction(Q(entry.caption));
    if (!entry.name.empty()) action->setObjectName(QString::fromStdString(entry.name));
    // The action belongs to the logic and lives as long as it; the entry's
    // caption and state are refreshed, its action stays.
    if (entry.action) {
      // The entry's action is copied into the lambda. After it runs, the redraw is skipped once
      // the app has been asked to exit.
      connect(action, &QAction::triggered, this, [this, run = entry.action] {
        run();
        if (!app_.ExitRequested()) Refresh();
      });
    }
    menuActions_.push_back(action);
  }
}

void FormMainView::RefreshMenus(const std::vector<core::MenuEntry>& entries, std::size_t& next) {
  for (const auto& entry : entries) {
    if (entry.IsSeparator()) continue;
    // When the data has more entries than actions were built, the walk stops rather than index
    // past menuActions_.
    if (next >= menuActions_.size()) return;
    QAction* action = menuActions_[next++];
    action->setText(Q(entry.caption));
    action->setEnabled(entry.enabled);
    // Without a hint the entry's tooltip is its caption, as Qt has it.
    action->setToolTip(entry.hint.empty() ? action->text() : Q(entry.hint));
    if (entry.IsSubmenu()) RefreshMenus(entry.entries, next);
  }
}

void FormMainView::BuildQuickPanel() {
  quickPanel_ = new QFrame(image_);
  quickPanel_->setObjectName(QStringLiteral("PPPQuick"));
  quickPanel_->setStyleSheet(QStringLiteral("#PPPQuick { background-color: %1; border-radius: 6px; }")
                                 .arg(ToQColor(core::FormMain::kQuickPanelColour).name()));
  auto* grid = new QGridLayout(quickPanel_);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setSpacing(12);
  int i = 0;
  for (const auto& quick : logic_.QuickButtons()) {
    auto* button = new Button(Q(quick.caption), quickPanel_);
    button->setObjectName(QString::fromStdString(quick.name));
    button->setMinimumSize(150, 60);
    button->setFont(ArabicFont(15, true));
    // In a right-to-left layout column 0 is the rightmost.
    grid->addWidget(button, i / 4, i % 4);
    const bool isLogin = quick.name == "BtnLogin";
    connect(button, &QPushButton::clicked, this, [this, button, isLogin, run = quick.action] {
      // The login button hides itself while the login window is up.
      if (isLogin) button->hide();
      run();
      if (isLogin) button->show();
      if (!app_.ExitRequested()) Refresh();
    });
    quickButtons_.push_back(button);
    ++i;
  }
  quickPanel_->adjustSize();
}

void FormMainView::Refresh() {
  std::size_t next = 0;
  RefreshMenus(logic_.MenuBar(), next);
  const auto buttons = logic_.QuickButtons();
  // Buttons are matched to the data by position, up to the shorter of the two lists.
  for (std::size_t i = 0; i < buttons.size() && i < quickButtons_.size(); ++i) {
    quickButtons_[i]->setEnabled(buttons[i].enabled);
    quickButtons_[i]->setToolTip(Q(buttons[i].hint));
  }
  user_->setText(Q(logic_.LoggedInText()));
  quickPanel_->setVisible(logic_.quickPanelVisible());
  CentreQuickPanel();
}

void FormMainView::CentreQuickPanel() {
  // The panel is a child of the picture, so this position is relative to the picture. For example,
  // an 800 by 600 picture and a 300 by 200 panel put the panel at (250, 200).
  quickPanel_->move((image_->width() - quickPanel_->width()) / 2,
                    (image_->height() - quickPanel_->height()) / 2);
}

void FormMainView::PurgeProgress(std::int32_t written, std::int32_t total) {
  // While the purge yields, the window takes no commands.
  const bool running = written < total;
  menuBar()->setEnabled(!running);
  quickPanel_->setEnabled(!running);
  progress_->setVisible(running);
  // The range is set on every call, so 30 written of 120 shows a quarter. Once written reaches
  // total, the bar hides and the menu bar and panel are enabled again.
  progress_->setRange(0, total);
  progress_->setValue(written);
}

bool FormMainView::event(QEvent* event) {
  // The base handler runs first. On activation the logic's Activate is called unless the logic
  // reports itself hidden.
  bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate && !logic_.hidden()) {
    logic_.Activate();
    if (!app_.ExitRequested()) Refresh();
  }
  return handled;
}

bool FormMainView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_) {
    if (event->type() == QEvent::Resize) {
      // The picture is made again at the new size on each resize. The panel is re-centred too,
      // because its position depends on the picture's size.
      image_->setPixmap(MainPicture(image_->size()));
      CentreQuickPanel();
    } else if (event->type() == QEvent::MouseButtonPress) {
      logic_.ImageClicked();
      Refresh();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void FormMainView::closeEvent(QCloseEvent* event) {
  // A close after an exit request goes through. Any other close asks the logic to close, hides
  // this window and shows the end window, which is made once and then kept.
  if (app_.ExitRequested()) {
    event->accept();
    return;
  }
  logic_.RequestClose();
  hide();
  if (!endWindow_) endWindow_ = std::make_unique<FormEndView>(app_);
  endWindow_->show();
  event->accept();
}

}  // namespace ui
