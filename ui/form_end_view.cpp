/*
 * Shows the borderless closing window over a maintenance::FormEnd built from the App, and drives
 * its close sequence. The constructor lays out the caption and a hidden report label and centres
 * the window. Showing the window schedules Activate on the event loop. Activate runs the close
 * sequence, then either ends at once when there are no report lines, or shows the lines and ends
 * after kReportMilliseconds.
 */
#include "ui/form_end_view.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/style.h"

namespace ui {

FormEndView::FormEndView(core::App& app, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), logic_(app) {
  setObjectName(QStringLiteral("FormEnd"));
  setLayoutDirection(Qt::RightToLeft);
  setMinimumSize(320, 140);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(maintenance::FormEnd::kBackground));
  setPalette(pal);
  auto* caption = new QLabel(Q(maintenance::FormEnd::kCaption), this);
  caption->setAlignment(Qt::AlignCenter);
  QFont font = caption->font();
  font.setPointSize(28);
  font.setBold(true);
  caption->setFont(font);
  caption->setStyleSheet(QStringLiteral("color: %1;").arg(
      ToQColor(maintenance::FormEnd::kCaptionColour).name()));
  report_ = new QLabel(this);
  report_->setObjectName(QStringLiteral("Report"));
  report_->setFont(ArabicFont(11));
  report_->setStyleSheet(QStringLiteral("color: white;"));
  report_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  report_->setTextFormat(Qt::PlainText);
  report_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(report_);
  Centre();
}

// adjustSize runs first so that rect() has the current size; the window is then centred on the
// primary screen's available area, and it is not moved when there is no primary screen.
void FormEndView::Centre() {
  adjustSize();
  if (auto* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void FormEndView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The close sequence runs once the window is on screen.
  QTimer::singleShot(0, this, [this] { Activate(); });
}

void FormEndView::Activate() {
  // When RunCloseSequence returns false, Activate stops here, without a report and without calling
  // End.
  if (!logic_.RunCloseSequence()) return;
  QStringList lines;
  for (const std::string& line : logic_.ReportLines()) lines << QString::fromStdString(line);
  if (lines.isEmpty()) {
    logic_.End();
    return;
  }
  report_->setText(lines.join(QLatin1Char('\n')));
  report_->show();
  // The window is centred again because the report lines have made it larger.
  Centre();
  QTimer::singleShot(maintenance::FormEnd::kReportMilliseconds, this, [this] { logic_.End(); });
}

}  // namespace ui
