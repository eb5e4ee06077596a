#pragma once
// The interaction seam: every message, question and modal screen a screen's
// logic shows goes through an Interaction. The program implements it with
// real dialogs; tests script the answers and record every text shown.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace util {

class PrintDevice;

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Answer { Yes, No, Cancel };

// The logic of a modal screen. The program shows the view registered for its
// name; a test acts on the logic object directly.
class ModalScreen {
 public:
  virtual ~ModalScreen() = default;
  virtual std::string_view ScreenName() const = 0;
};

class Interaction {
 public:
  virtual ~Interaction() = default;

  virtual void ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::None,
                           std::string_view title = {}) = 0;
  // A Yes / No question; closing the box answers Cancel.
  virtual Answer AskYesNo(std::string_view text, MessageIcon icon = MessageIcon::Question,
                          std::string_view title = {}) = 0;
  // A one-line input with a prompt; nothing when cancelled.
  virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title = {},
                                              std::string_view initial = {}) = 0;
  // A one-line input of a number from `minimum` to `maximum` with at most
  // `decimals` digits after the point: the program's box takes nothing else
  // while the user types. Nothing when cancelled. Here it is the text input.
  virtual std::optional<std::string> NumberBox(std::string_view prompt, std::string_view title,
                                               std::string_view initial, double minimum,
                                               double maximum, int decimals = 0) {
    (void)minimum;
    (void)maximum;
    (void)decimals;
    return InputBox(prompt, title, initial);
  }
  // Shows the screen modally and returns when it closes.
  virtual void RunModal(ModalScreen& screen) = 0;

  // Starts a printout that draws its pages on the device. The program keeps
  // the pages, shows them in a print preview and sends them to the printer
  // only when the user prints; here they go straight to the device. False
  // when nothing went out (the preview was closed, or nothing was drawn).
  virtual bool RunPrintout(PrintDevice& device, const std::function<void()>& printout) {
    (void)device;
    printout();
    return true;
  }
};

// The question asked when a screen whose edits are not saved is closed.
inline constexpr std::string_view kAskSaveEdits =
    "لم يتم حفظ التعديلات التي اجريتها. هل تريد حفظها قبل الخروج؟";

// Closing a screen with edits that are not saved: Yes runs `save` (which
// says whether the edits were stored) and the screen closes only when they
// were; No closes without them; a box closed without an answer keeps the
// screen open.
inline bool MayCloseWithEdits(Interaction& interaction, const std::function<bool()>& save) {
  switch (interaction.AskYesNo(kAskSaveEdits, MessageIcon::Question)) {
    case Answer::Yes: return save();
    case Answer::No: return true;
    case Answer::Cancel: break;
  }
  return false;
}

}  // namespace util
