/*
 * Builds the label kinds the report screens share. Each label gets the given parent, so Qt frees
 * it along with that parent, and each uses the bold Arabic face with centred text.
 */
#include "ui/report_widgets.h"

#include "ui/style.h"

namespace ui {

QLabel* WhiteCaption(QWidget* parent, std::string_view text) {
  auto* label = new QLabel(Q(text), parent);
  label->setFont(ArabicFont(11, true));
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}

ClickLabel* ChoiceValue(QWidget* parent, const char* name, int minimumWidth) {
  auto* label = new ClickLabel(QString(), parent);
  // The name is converted as Latin-1, so only ASCII names come through unchanged.
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ArabicFont(13, true));
  label->setAlignment(Qt::AlignCenter);
  // This is a minimum only: the layout may make the label larger, but never narrower than
  // minimumWidth or lower than 34 pixels.
  label->setMinimumSize(minimumWidth, 34);
  label->setCursor(Qt::PointingHandCursor);
  label->setStyleSheet(
      QStringLiteral("background-color: rgb(255, 255, 225); color: rgb(20, 40, 70);"
                     " border: 1px solid rgb(30, 90, 160); border-radius: 6px; padding: 2px 8px;"));
  return label;
}

QLabel* TotalValue(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ArabicFont(13, true));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumSize(120, 30);
  label->setStyleSheet(
      QStringLiteral("background-color: white; color: rgb(20, 40, 70);"
                     " border: 1px solid rgb(30, 90, 160);"));
  return label;
}

}  // namespace ui
