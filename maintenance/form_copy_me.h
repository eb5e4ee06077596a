#pragma once
// The copy of the program to another place: the user picks a drive and
// types a number from 11 to 99; the whole program folder is copied to
// "M-TORMO-WORK-<number>" on that drive, the file manager opens there and
// the program ends.

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/interaction.h"
#include "util/platform.h"

namespace maintenance {

class FormCopyMe : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormCopyMe";
  static constexpr std::string_view kCaption = "نسخ البرنامج الي مكان اخر";
  static constexpr std::string_view kWrongNumber =
      "خطأ في كتابة مسار صحيح ادخل رقما من 11 الي 99 وحاول مرة اخري";
  static constexpr std::string_view kTargetExists =
      "المسار الذي اخترته موجود حدد مسارا اخر من فضلك";
  static constexpr std::string_view kCopyFailed = "فشل في تنفيذ المهمة اتصل بنا...كود..696574";
  static constexpr std::string_view kTargetPrefix = "M-TORMO-WORK-";
  static constexpr std::size_t kText1MaxLength = 2;

  explicit FormCopyMe(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // The drive list: the program folder's own drive first, then the
  // mounted drives.
  const std::vector<util::Drive>& drives() const { return drives_; }
  int chosenDrive() const { return chosen_; }
  void ChooseDrive(int index);

  const std::string& text1() const { return text1_; }
  // The number box keeps at most two characters.
  void SetText1(std::string_view text);

  // "موافق": checks the number and the target, then copies.
  void Command1();
  // "الغاء الامر": closes the window.
  void Command2() { closed_ = true; }

  // The folder a copy goes to with the current choice ("" without a drive).
  std::filesystem::path Target() const;
  bool enabled() const { return enabled_; }
  bool closed() const { return closed_; }

 private:
  core::App& app_;
  std::vector<util::Drive> drives_;
  int chosen_ = 0;
  std::string text1_;
  bool enabled_ = true;
  bool closed_ = false;
};

// The main menu's "نسخ البرنامج": the window, modally.
void OpenCopyProgram(core::App& app);

}  // namespace maintenance
