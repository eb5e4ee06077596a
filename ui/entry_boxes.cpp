/*
 * Attaches input rules and behaviours to QLineEdit boxes: validators for bounded numbers,
 * regular-expression patterns and text limited by its code page 1256 byte length, a filter that
 * selects all text on focus, and a read-only grey look. The number and pattern validators first
 * rewrite Arabic-Indic digits and the Arabic decimal separator in place to Latin ones, so the box
 * keeps the Latin form. Every helper creates its object with the box as Qt parent, so the box owns
 * and deletes it.
 */
#include "ui/entry_boxes.h"

#include <QEvent>
#include <QTimer>
#include <string>

#include "storage/cp1256.h"

namespace ui {
namespace {

// The Latin form of Arabic-Indic and extended Arabic-Indic digits and of the
// Arabic decimal separator.
QChar LatinForm(QChar c) {
  // Both digit ranges are contiguous, so the offset from the range's first code gives the digit,
  // e.g. U+0663 gives '3'.
  const char16_t u = c.unicode();
  if (u >= 0x0660 && u <= 0x0669) return QChar(u'0' + (u - 0x0660));
  if (u >= 0x06F0 && u <= 0x06F9) return QChar(u'0' + (u - 0x06F0));
  if (u == 0x066B) return QChar(u'.');
  return c;
}

// Selects the box's text once the focus has arrived (after the click that
// brought it, which would otherwise place the cursor).
class SelectOnFocus : public QObject {
 public:
  explicit SelectOnFocus(QLineEdit* box) : QObject(box), box_(box) {}

 protected:
  // Selects at once and again after the event loop's next turn, when a click may have placed the
  // cursor; returning false lets the box handle the focus event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusIn) {
      QTimer::singleShot(0, box_, [box = box_] {
        if (box->hasFocus()) box->selectAll();
      });
      box_->selectAll();
    }
    return false;
  }

 private:
  QLineEdit* box_;
};

}  // namespace

NumberValidator::NumberValidator(double minimum, double maximum, int decimals, QObject* parent)
    : QValidator(parent), minimum_(minimum), maximum_(maximum), decimals_(decimals) {}

QValidator::State NumberValidator::validate(QString& input, int& /*position*/) const {
  for (QChar& c : input) c = LatinForm(c);
  if (input.isEmpty()) return Intermediate;
  qsizetype i = 0;
  const bool negative = input.front() == u'-';
  if (negative) {
    // A minus sign is refused outright when the range has no negatives.
    if (minimum_ >= 0) return Invalid;
    ++i;
  }
  int digits = 0;
  int fraction = -1;  // digits after the point; -1 without a point
  for (; i < input.size(); ++i) {
    const QChar c = input[i];
    if (c == u'.') {
      // A second point, or any point when decimals_ is 0 or less, is Invalid, as is any digit past
      // decimals_ after the point.
      if (fraction >= 0 || decimals_ <= 0) return Invalid;
      fraction = 0;
    } else if (c >= u'0' && c <= u'9') {
      if (fraction >= 0) {
        if (++fraction > decimals_) return Invalid;
      } else {
        ++digits;
      }
    } else {
      return Invalid;
    }
  }
  if (digits == 0 && fraction <= 0) return Intermediate;  // "-", "." or "-."
  bool ok = false;
  const double value = input.toDouble(&ok);
  if (!ok) return Intermediate;
  // More digits only take the value further from 0.
  if (value > maximum_ || value < minimum_) {
    // A value past the bound on its own side of zero is Invalid; with minimum 5, "3" is below the
    // range but positive, so it stays Intermediate because "30" may follow.
    if ((value > 0 && value > maximum_) || (value < 0 && value < minimum_)) return Invalid;
    return Intermediate;
  }
  if (fraction == 0) return Intermediate;  // a point with nothing after it yet
  return Acceptable;
}

PatternValidator::PatternValidator(const QString& pattern, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent) {}

QValidator::State PatternValidator::validate(QString& input, int& position) const {
  for (QChar& c : input) c = LatinForm(c);
  return QRegularExpressionValidator::validate(input, position);
}

Cp1256TextValidator::Cp1256TextValidator(std::size_t bytes, QObject* parent)
    : QValidator(parent), bytes_(bytes) {}

QValidator::State Cp1256TextValidator::validate(QString& input, int& /*position*/) const {
  // toStdString gives UTF-8, which Cp1256Length measures; text over the byte bound is refused
  // outright rather than marked Intermediate.
  const std::string utf8 = input.toStdString();
  return storage::Cp1256Length(utf8) <= bytes_ ? Acceptable : Invalid;
}

void TakeNumbers(QLineEdit* box, double minimum, double maximum, int decimals) {
  box->setValidator(new NumberValidator(minimum, maximum, decimals, box));
}

void TakePattern(QLineEdit* box, const QString& pattern) {
  box->setValidator(new PatternValidator(pattern, box));
}

void TakeText(QLineEdit* box, std::size_t bytes) {
  box->setValidator(new Cp1256TextValidator(bytes, box));
}

void SelectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

// The box can neither be edited nor take focus, and its grey colours mark it as display only.
void ShowOnly(QLineEdit* box) {
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setStyleSheet(QStringLiteral(
      "QLineEdit { background-color: rgb(224, 224, 224); color: rgb(60, 60, 60); }"));
}

}  // namespace ui
