#pragma once
// Messages, questions, inputs and modal screens as real dialogs. Each modal
// screen's view is registered under the name of its logic class.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "util/interaction.h"
#include "util/platform.h"

namespace ui {

class QtInteraction : public util::Interaction {
 public:
  using ViewFactory = std::function<std::unique_ptr<QDialog>(util::ModalScreen&, QWidget* parent)>;

  static constexpr std::string_view kPdfSaved = "تم حفظ الملف المطبوع في:";
  static constexpr std::string_view kOpenPdfFolder = "هل تريد فتح المجلد الذي يحويه؟";
  static constexpr std::string_view kFolderNotOpened = "تعذر فتح المجلد:";

  // Folders are opened through the platform (for the printed PDF files).
  void SetPlatform(util::Platform* platform) { platform_ = platform; }
  // Dialogs open over this window (the active window when unset).
  void SetParentWindow(QWidget* parent) { parent_ = parent; }
  void RegisterView(std::string name, ViewFactory factory);

  void ShowMessage(std::string_view text, util::MessageIcon icon, std::string_view title) override;
  util::Answer AskYesNo(std::string_view text, util::MessageIcon icon,
                        std::string_view title) override;
  std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view initial) override;
  std::optional<std::string> NumberBox(std::string_view prompt, std::string_view title,
                                       std::string_view initial, double minimum, double maximum,
                                       int decimals) override;
  void RunModal(util::ModalScreen& screen) override;
  // On the program's printer the pages are shown in the print preview first.
  bool RunPrintout(util::PrintDevice& device, const std::function<void()>& printout) override;

 private:
  QWidget* Parent() const;
  // After a printout to the PDF printer: where its file is, and its folder
  // opened on the user's word.
  void TellWherePdfIs(const std::filesystem::path& file);
  util::Platform* platform_ = nullptr;
  QPointer<QWidget> parent_;
  std::map<std::string, ViewFactory, std::less<>> views_;
};

// Registers View as the view of the modal screen Logic (named Logic::kName).
template <class Logic, class View>
void RegisterView(QtInteraction& interaction) {
  interaction.RegisterView(std::string(Logic::kName),
                           [](util::ModalScreen& screen, QWidget* parent) -> std::unique_ptr<QDialog> {
                             return std::make_unique<View>(static_cast<Logic&>(screen), parent);
                           });
}

}  // namespace ui
