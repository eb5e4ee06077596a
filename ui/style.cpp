/*
 * Picks an Arabic font family, sets the application's right-to-left direction and default font,
 * fits windows onto a screen's free area while allowing for the window-manager frame, and paints
 * the main and start-up pictures around a green cross. FitOnScreen first shrinks the window
 * through FitWithin, so the corner it then computes uses the fitted size.
 */
#include "ui/style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace ui {
namespace {

// The first of the three Noto families the font database lists wins, checked in this order. With
// none installed, the application's current family is kept.
QString ArabicFamily() {
  const QStringList families = QFontDatabase::families();
  for (const char* name : {"Noto Naskh Arabic", "Noto Sans Arabic", "Noto Kufi Arabic"}) {
    if (families.contains(QString::fromLatin1(name))) return QString::fromLatin1(name);
  }
  return QApplication::font().family();
}

// Two rounded bars, each 2*arm long and arm/2.6 thick, cross at the centre, and simplified()
// merges them into one outline. Example: arm 26 gives bars 52 by 10 with corners of radius 2.
void DrawCross(QPainter& p, QPointF centre, double arm, QColor colour) {
  QPainterPath cross;
  cross.setFillRule(Qt::WindingFill);
  double w = arm / 2.6;
  cross.addRoundedRect(QRectF(centre.x() - w / 2, centre.y() - arm, w, 2 * arm), w / 5, w / 5);
  cross.addRoundedRect(QRectF(centre.x() - arm, centre.y() - w / 2, 2 * arm, w), w / 5, w / 5);
  p.fillPath(cross.simplified(), colour);
}

}  // namespace

QFont ArabicFont(int pointSize, bool bold) {
  QFont f(ArabicFamily(), pointSize);
  f.setBold(bold);
  return f;
}

void ApplyApplicationStyle() {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  QApplication::setFont(ArabicFont(11));
}

QSize FitWithin(QSize wanted, const QRect& available) {
  // The room never drops below 1x1, so even a tiny area leaves a non-empty size to bound to.
  const QSize room(std::max(1, available.width() - kFrameWidth),
                   std::max(1, available.height() - kFrameHeight));
  return wanted.boundedTo(room);
}

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window != nullptr ? window->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1366, 728);
}

void FitOnScreen(QWidget* window, QPoint centre) {
  FitOnScreen(window, centre, AvailableArea(window));
}

void FitOnScreen(QWidget* window, QPoint centre, const QRect& available) {
  const QSize fitted = FitWithin(window->size(), available);
  if (fitted != window->size()) window->resize(fitted);
  // The frame's top-left corner: centred, then pulled back inside the area.
  const QSize outer = window->size() + QSize(kFrameWidth, kFrameHeight);
  QPoint corner = centre - QPoint(outer.width() / 2, outer.height() / 2);
  // Example: an 800x600 window centred at (683,364) on the area (0,0,1366,728) has an outer size
  // of 816x640 and a corner of (275,44), inside the upper limits 550 and 88. The max keeps the
  // upper limit no lower than the lower one when the window is larger than the area, so std::clamp
  // puts it at the left or top edge.
  corner.setX(std::clamp(corner.x(), available.left(),
                         std::max(available.left(), available.right() + 1 - outer.width())));
  corner.setY(std::clamp(corner.y(), available.top(),
                         std::max(available.top(), available.bottom() + 1 - outer.height())));
  window->move(corner);
}

QPixmap MainPicture(QSize size) {
  QPixmap pixmap(size.expandedTo(QSize(1, 1)));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, pixmap.height());
  sky.setColorAt(0, QColor(77, 158, 213));
  sky.setColorAt(1, QColor(28, 84, 140));
  p.fillRect(pixmap.rect(), sky);
  // A tenth of the shorter side, so the glow, the cross and the caption all scale with the
  // picture. The caption is never smaller than 12 points.
  double unit = std::min(pixmap.width(), pixmap.height()) / 10.0;
  QRadialGradient glow(QPointF(pixmap.width() * 0.5, pixmap.height() * 0.2), unit * 4);
  glow.setColorAt(0, QColor(255, 255, 255, 90));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(pixmap.rect(), glow);
  DrawCross(p, QPointF(pixmap.width() * 0.5, pixmap.height() * 0.2), unit * 1.6,
            QColor(46, 160, 90));
  p.setPen(QColor(255, 255, 255, 220));
  p.setFont(ArabicFont(std::max(12, static_cast<int>(unit / 2.2)), true));
  p.drawText(QRectF(0, pixmap.height() * 0.74, pixmap.width(), unit * 1.5), Qt::AlignCenter,
             QStringLiteral("صيدلية المستشفي"));
  return pixmap;
}

QPixmap StartPicture(QSize size) {
  QPixmap pixmap(size.expandedTo(QSize(1, 1)));
  pixmap.fill(QColor(192, 255, 192));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  double arm = std::min(pixmap.width(), pixmap.height()) * 0.3;
  DrawCross(p, QPointF(pixmap.width() * 0.5, pixmap.height() * 0.45), arm, QColor(46, 160, 90));
  return pixmap;
}

}  // namespace ui
