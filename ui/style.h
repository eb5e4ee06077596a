#pragma once
// Colours, fonts and pictures shared by the screens.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QSize>
#include <QString>
#include <string_view>

#include "util/numbers.h"

namespace ui {

inline QColor ToQColor(util::Colour c) {
  return QColor(util::RedOf(c), util::GreenOf(c), util::BlueOf(c));
}
inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The application's Arabic face (Noto Naskh Arabic where installed).
QFont ArabicFont(int pointSize = 11, bool bold = false);
// Right to left, the Arabic face, and the look of the screens.
void ApplyApplicationStyle();

// The frame of a window a window manager adds around its contents (title
// bar and borders), allowed for when a window is fitted to a screen.
inline constexpr int kFrameWidth = 16;
inline constexpr int kFrameHeight = 40;

// The size a window of the wanted size takes on a screen whose free area is
// `available`: no larger than the area less the window's frame, so that its
// buttons stay on the screen.
QSize FitWithin(QSize wanted, const QRect& available);
// Resizes the window to fit the free area of its screen (the primary one
// when it has none yet) and moves it wholly onto that area, centred on
// `centre` where it fits.
void FitOnScreen(QWidget* window, QPoint centre);
void FitOnScreen(QWidget* window, QPoint centre, const QRect& available);
// The free area of the window's screen (the primary screen's when it has
// none).
QRect AvailableArea(const QWidget* window);

// The picture of the main window, drawn at the given size.
QPixmap MainPicture(QSize size);
// The small picture of the start-up window.
QPixmap StartPicture(QSize size);

}  // namespace ui
