#pragma once
// What the text boxes of the screens take while the user types: a box that
// stores a number takes only a number its field can hold, a box that stores
// a fixed-length text stops when the text would no longer fit its bytes in
// code page 1256. The logic still reads every text by its own rules; these
// only keep the keyboard from putting in what could not be stored.

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QValidator>
#include <cstddef>

namespace ui {

// A number from `minimum` to `maximum` with at most `decimals` digits after
// the point. The minus sign only when `minimum` is below 0. Arabic-Indic
// digits and the Arabic decimal separator are taken as their Latin forms.
// An empty box, "-" and a number below a positive minimum are intermediate:
// the user may still be typing.
class NumberValidator : public QValidator {
  Q_OBJECT
 public:
  NumberValidator(double minimum, double maximum, int decimals, QObject* parent = nullptr);
  State validate(QString& input, int& position) const override;

  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }
  int decimals() const { return decimals_; }

 private:
  double minimum_;
  double maximum_;
  int decimals_;
};

// A text of at most `bytes` bytes in code page 1256 (one byte a character).
class Cp1256TextValidator : public QValidator {
  Q_OBJECT
 public:
  explicit Cp1256TextValidator(std::size_t bytes, QObject* parent = nullptr);
  State validate(QString& input, int& position) const override;
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_;
};

// A text of the given pattern (a regular expression the whole text must
// match; a beginning of it is intermediate), with Arabic-Indic digits taken
// as Latin digits.
class PatternValidator : public QRegularExpressionValidator {
  Q_OBJECT
 public:
  PatternValidator(const QString& pattern, QObject* parent = nullptr);
  State validate(QString& input, int& position) const override;
};

// The box takes numbers of its field only.
void TakeNumbers(QLineEdit* box, double minimum, double maximum, int decimals = 0);
// The box takes texts of the pattern only.
void TakePattern(QLineEdit* box, const QString& pattern);
// The box takes at most `bytes` bytes of text.
void TakeText(QLineEdit* box, std::size_t bytes);
// The box's text is selected whenever the focus reaches it, so that what is
// typed replaces it (a quantity of "0" does not become "0900").
void SelectAllOnFocus(QLineEdit* box);
// The box shows a value the screen does not store: read-only, grey, and
// passed over by Tab.
void ShowOnly(QLineEdit* box);

// The fields' ranges.
inline constexpr double kIntegerMax = 32767;       // 2-byte whole number
inline constexpr double kIntegerMin = -32768;
inline constexpr double kLongMax = 2147483647;     // 4-byte whole number
inline constexpr double kSingleMax = 16777216;     // 4-byte decimal, exact to the unit

}  // namespace ui
