/*
 * Shows the program's messages, yes/no questions, text and number inputs and modal screens as Qt
 * dialogs, each laid out right to left and opened over Parent(). A modal screen's view is found in
 * views_ by the screen's name, built by its registered factory, sized, centred and fitted to the
 * screen, then run with exec. Printouts to a QtPrintDevice go through the print preview. When that
 * produces a new PDF file, the user is told where it is and may open its folder through the
 * platform set with SetPlatform.
 */
#include "ui/qt_interaction.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "ui/entry_boxes.h"
#include "ui/qt_print_device.h"
#include "ui/style.h"

namespace ui {
namespace {

// None, and any value the switch does not list, map to NoIcon.
QMessageBox::Icon ToQtIcon(util::MessageIcon icon) {
  switch (icon) {
    case util::MessageIcon::Information: return QMessageBox::Information;
    case util::MessageIcon::Warning: return QMessageBox::Warning;
    case util::MessageIcon::Error: return QMessageBox::Critical;
    case util::MessageIcon::Question: return QMessageBox::Question;
    case util::MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// An empty title gives the program's default title.
QString Title(std::string_view title) {
  return title.empty() ? QStringLiteral("Varavizid") : Q(title);
}

}  // namespace

// parent_ is a QPointer, so a destroyed window reads as null. A hidden one, such as a closed main
// window, is passed over for the active window, which may itself be null and then gives a
// top-level dialog.
QWidget* QtInteraction::Parent() const {
  if (parent_ && parent_->isVisible()) return parent_;
  return QApplication::activeWindow();
}

void QtInteraction::RegisterView(std::string name, ViewFactory factory) {
  views_[std::move(name)] = std::move(factory);
}

void QtInteraction::ShowMessage(std::string_view text, util::MessageIcon icon,
                                std::string_view title) {
  QMessageBox box(ToQtIcon(icon), Title(title), Q(text), QMessageBox::Ok, Parent());
  box.setLayoutDirection(Qt::RightToLeft);
  box.exec();
}

util::Answer QtInteraction::AskYesNo(std::string_view text, util::MessageIcon icon,
                                     std::string_view title) {
  QMessageBox box(ToQtIcon(icon), Title(title), Q(text), QMessageBox::Yes | QMessageBox::No,
                  Parent());
  box.setLayoutDirection(Qt::RightToLeft);
  box.setEscapeButton(QMessageBox::NoButton);
  int result = box.exec();
  if (result == QMessageBox::Yes) return util::Answer::Yes;
  if (result == QMessageBox::No) return util::Answer::No;
  // Any result other than Yes or No comes back as Cancel.
  return util::Answer::Cancel;
}

std::optional<std::string> QtInteraction::InputBox(std::string_view prompt, std::string_view title,
                                                   std::string_view initial) {
  QInputDialog dialog(Parent());
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.setWindowTitle(Title(title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(initial));
  // Cancelling or closing gives nullopt; an accepted empty field gives "".
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<std::string> QtInteraction::NumberBox(std::string_view prompt,
                                                    std::string_view title,
                                                    std::string_view initial, double minimum,
                                                    double maximum, int decimals) {
  QInputDialog dialog(Parent());
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.setWindowTitle(Title(title));
  dialog.setLabelText(Q(prompt));
  dialog.setTextValue(Q(initial));
  // The dialog's line edit takes left-to-right numbers limited by TakeNumbers. If no line edit is
  // found, any text is accepted unchecked.
  if (auto* box = dialog.findChild<QLineEdit*>()) {
    box->setLayoutDirection(Qt::LeftToRight);
    TakeNumbers(box, minimum, maximum, decimals);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The text is returned as typed, not parsed into a number.
  return dialog.textValue().toStdString();
}

void QtInteraction::RunModal(util::ModalScreen& screen) {
  // The map's transparent comparator looks the name up without building a std::string.
  auto it = views_.find(screen.ScreenName());
  if (it == views_.end()) {
    ShowMessage("Screen not available: " + std::string(screen.ScreenName()),
                util::MessageIcon::Error, {});
    return;
  }
  QWidget* parent = Parent();
  // The factory casts the screen to its logic class. The dialog is owned here and destroyed once
  // exec returns.
  std::unique_ptr<QDialog> dialog = it->second(screen, parent);
  dialog->setLayoutDirection(Qt::RightToLeft);
  // A view that chose its own size keeps it.
  if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
  // Centred over the window that opened it, and wholly on the screen: a
  // dialog taller than the screen's free area is made to fit it.
  const QRect available = AvailableArea(parent);
  // With no parent, the dialog is centred on the available area.
  const QPoint centre = parent != nullptr ? parent->frameGeometry().center() : available.center();
  FitOnScreen(dialog.get(), centre, available);
  dialog->exec();
}

bool QtInteraction::RunPrintout(util::PrintDevice& device, const std::function<void()>& printout) {
  if (auto* printer = dynamic_cast<QtPrintDevice*>(&device)) {
    // Only a file written during this printout counts. An unchanged or empty path means no PDF was
    // written, as with a real printer or a cancelled preview.
    const std::filesystem::path before = printer->lastPdfFile();
    const bool printed = PrintWithPreview(*printer, printout, Parent());
    // A printout to the "PDF" printer is a file: the user is told where.
    if (printer->lastPdfFile() != before && !printer->lastPdfFile().empty()) {
      TellWherePdfIs(printer->lastPdfFile());
    }
    return printed;
  }
  // Any other device gets the base class's printout.
  return util::Interaction::RunPrintout(device, printout);
}

void QtInteraction::TellWherePdfIs(const std::filesystem::path& file) {
  const std::string text = std::string(kPdfSaved) + "\n" + file.string() + "\n\n" +
                           std::string(kOpenPdfFolder);
  // Without a platform no folder can be opened, so the user is only told where the file is.
  if (platform_ == nullptr) {
    ShowMessage(std::string(kPdfSaved) + "\n" + file.string(), util::MessageIcon::Information, {});
    return;
  }
  if (AskYesNo(text, util::MessageIcon::Information, {}) == util::Answer::Yes) {
    // If the folder cannot be opened, a warning names it.
    if (!platform_->OpenFolder(file.parent_path())) {
      ShowMessage(std::string(kFolderNotOpened) + "\n" + file.parent_path().string(),
                  util::MessageIcon::Warning, {});
    }
  }
}

}  // namespace ui
