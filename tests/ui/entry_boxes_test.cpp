// What the boxes take while the user types, and the windows fitted to a
// 1366 x 768 screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "storage/cp1256.h"
#include "tests/ui/keyboard.h"
#include "ui/entry_boxes.h"
#include "ui/qt_interaction.h"
#include "ui/qt_print_device.h"
#include "ui/style.h"
#include "util/recording_print_device.h"

namespace {

// Turns UTF-8 literals, including Arabic text and digits, into QString.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A 1366 x 768 screen less a 40-pixel panel.
const QRect k1366x768(0, 0, 1366, 728);

// Each case builds a validator for a range and a number of decimals, and validates the whole input
// with the cursor at its end.
TEST(EntryBoxesTest, NumberValidatorTakesOnlyNumbersItsFieldHolds) {
  struct Case {
    double minimum, maximum;
    int decimals;
    const char* input;
    QValidator::State state;
  };
  // Empty, a lone minus, a trailing point, or a value below the minimum are Intermediate, because
  // further typing can still make them valid. Values past the maximum, extra decimals, letters and
  // a minus where the minimum is not negative are Invalid.
  const Case cases[] = {
      {0, 32767, 0, "", QValidator::Intermediate},
      {0, 32767, 0, "40", QValidator::Acceptable},
      {0, 32767, 0, "32767", QValidator::Acceptable},
      {0, 32767, 0, "32768", QValidator::Invalid},
      {0, 32767, 0, "abc", QValidator::Invalid},
      {0, 32767, 0, "4a", QValidator::Invalid},
      {0, 32767, 0, "-1", QValidator::Invalid},  // no minus where the field is not negative
      {0, 32767, 0, "1.5", QValidator::Invalid},  // a whole number
      {-32768, 32767, 0, "-", QValidator::Intermediate},
      {-32768, 32767, 0, "-20", QValidator::Acceptable},
      {-32768, 32767, 0, "-32769", QValidator::Invalid},
      {0, 9999999, 3, "12.5", QValidator::Acceptable},
      {0, 9999999, 3, "12.", QValidator::Intermediate},
      {0, 9999999, 3, "12.125", QValidator::Acceptable},
      {0, 9999999, 3, "12.1255", QValidator::Invalid},
      {0, 9999999, 3, "1.2.3", QValidator::Invalid},
      {0, 9999999, 3, "خمسون", QValidator::Invalid},  // an amount in words
      {-6000000, 6000000, 0, "-5", QValidator::Acceptable},
      {-6000000, 6000000, 0, "6000001", QValidator::Invalid},
      {1, 100, 0, "0", QValidator::Intermediate},  // below the minimum while typing
  };
  for (const auto& c : cases) {
    ui::NumberValidator validator(c.minimum, c.maximum, c.decimals);
    QString input = U(c.input);
    // The cursor is placed after the last character, as it would be after typing.
    int position = static_cast<int>(input.size());
    EXPECT_EQ(validator.validate(input, position), c.state)
        << c.input << " in " << c.minimum << ".." << c.maximum;
  }
}

TEST(EntryBoxesTest, ArabicIndicDigitsAreTakenAsLatinDigits) {
  QLineEdit box;
  ui::TakeNumbers(&box, 0, 32767);
  // Each Arabic-Indic digit arrives as its Latin digit, giving "120".
  ui_testing::Type(&box, U("١٢٠"));
  EXPECT_EQ(box.text(), QStringLiteral("120"));
}

TEST(EntryBoxesTest, LettersAndNumbersOutOfRangeNeverReachANumberBox) {
  QLineEdit box;
  ui::TakeNumbers(&box, 0, 32767);
  box.setText(QStringLiteral("40"));
  // end(false) moves the cursor to the end without selecting, so the keys append to "40".
  box.end(false);
  QTest::keyClicks(&box, QStringLiteral("abc"));
  EXPECT_EQ(box.text(), QStringLiteral("40"));
  // Each zero is kept until the value would pass 32767: 400 and 4000 fit, but 40000 does not, so
  // every later zero is refused.
  QTest::keyClicks(&box, QStringLiteral("0000"));  // 400000 does not fit
  EXPECT_EQ(box.text(), QStringLiteral("4000"));
}

TEST(EntryBoxesTest, ATextBoxStopsWhenTheTextNoLongerFitsItsBytes) {
  QLineEdit box;
  ui::TakeText(&box, 30);
  const QString name = U("اموكسيسيلين + كلافيولانيك حمض 875/125");  // 37 characters
  // Typing stops at 30 characters, because in CP1256 each of these characters takes one byte and
  // the limit is 30 bytes.
  ui_testing::Type(&box, name);
  EXPECT_EQ(box.text(), name.left(30));
  EXPECT_EQ(storage::Cp1256Length(box.text().toStdString()), 30u);
  // Pasted text that does not fit is refused whole.
  box.clear();
  // An insert is one edit; since the whole text would exceed the limit, none of it is kept.
  box.insert(name);
  EXPECT_EQ(box.text(), QString());
}

TEST(EntryBoxesTest, ABoxThatSelectsOnFocusIsReplacedByWhatIsTyped) {
  QLineEdit box;
  ui::TakeNumbers(&box, 0, 100000);
  ui::SelectAllOnFocus(&box);
  box.setText(QStringLiteral("0"));
  // Focus selects the "0", so the first typed key replaces it and the result is "900", not "0900".
  ui_testing::GiveFocus(&box);
  EXPECT_EQ(box.selectedText(), QStringLiteral("0"));
  QTest::keyClicks(&box, QStringLiteral("900"));
  EXPECT_EQ(box.text(), QStringLiteral("900"));
}

TEST(EntryBoxesTest, WindowsAreFittedToTheFreeAreaOfTheScreen) {
  // Height is capped at the free height minus the frame, 728 - kFrameHeight; the width is kept. A
  // window that already fits is unchanged.
  EXPECT_EQ(ui::FitWithin(QSize(900, 1000), k1366x768),
            QSize(900, 728 - ui::kFrameHeight));
  EXPECT_EQ(ui::FitWithin(QSize(500, 400), k1366x768), QSize(500, 400));

  QWidget window;
  window.resize(1500, 900);
  // A 1500 x 900 window asked for at (2000, 2000) is moved and shrunk until its frame lies within
  // the area.
  ui::FitOnScreen(&window, QPoint(2000, 2000), k1366x768);
  // The outer frame is the client size plus kFrameWidth and kFrameHeight, placed at the window
  // position.
  const QRect frame(window.pos(), window.size() + QSize(ui::kFrameWidth, ui::kFrameHeight));
  EXPECT_TRUE(k1366x768.contains(frame)) << frame.x() << "," << frame.y();
}

TEST(EntryBoxesTest, ThePrintPreviewFitsA1366x768ScreenWithItsButtonsOnIt) {
  util::PrintedPage page;
  page.jobName = "تذكرة";
  ui::PrintPreviewDialog preview({page});
  preview.FitTo(k1366x768);
  preview.show();
  // Lets the show and the layout take effect before positions are measured.
  QApplication::processEvents();

  const QRect frame(preview.pos(), preview.size() + QSize(ui::kFrameWidth, ui::kFrameHeight));
  EXPECT_TRUE(k1366x768.contains(frame));
  EXPECT_LE(preview.height(), 728 - ui::kFrameHeight);
  for (const char* name : {"CmdPrint", "CmdClose"}) {
    auto* button = preview.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    // Maps the button's top-left corner into dialog coordinates, so both buttons must lie wholly
    // inside the fitted dialog.
    const QRect inDialog(button->mapTo(&preview, QPoint(0, 0)), button->size());
    EXPECT_TRUE(preview.rect().contains(inDialog)) << name;
  }
}

}  // namespace

namespace {

// The number input box of the program takes the digits of its range only.
TEST(EntryBoxesTest, TheNumberInputBoxTakesOnlyNumbersOfItsRange) {
  ui::QtInteraction interaction;
  // NumberBox blocks in the modal dialog's event loop, so the typing is queued to run once that
  // loop is running.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT inside the lambda returns only from the lambda, not from the test.
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    // The letters are refused and the digits kept, giving "123".
    QTest::keyClicks(box, QStringLiteral("a1b2c3x"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  const std::optional<std::string> answer =
      interaction.NumberBox("السن", {}, {}, 0, 32767, 0);
  EXPECT_EQ(answer, std::optional<std::string>("123"));

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QLineEdit*>();
    // In 0..30 with two decimals, "3" fits, but "35" would exceed 30, so the 5 is refused.
    QTest::keyClicks(box, QStringLiteral("35"));  // the 5 would pass the largest margin
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(interaction.NumberBox("margin", {}, {}, 0, 30, 2), std::optional<std::string>("3"));
}

}  // namespace
