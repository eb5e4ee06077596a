#pragma once
// The pieces the report screens on their blue background share: the white
// caption above a value, the light value a click opens a dialog from (a date,
// a patient, a category) and the framed total under a grid.

#include <QLabel>
#include <string_view>

#include "ui/form_ptnt_view.h"

namespace ui {

// A bold centred caption in white.
QLabel* WhiteCaption(QWidget* parent, std::string_view text);
// A light framed value that reacts to a click, at least minimumWidth wide.
ClickLabel* ChoiceValue(QWidget* parent, const char* name, int minimumWidth);
// A framed white total.
QLabel* TotalValue(QWidget* parent, const char* name);

}  // namespace ui
