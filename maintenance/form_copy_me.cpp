/*
 * Lets the user copy the whole program folder into a new numbered folder on a chosen drive. The
 * constructor builds the drive list, and the window's controls fill the drive choice and the
 * two-character number box. Command1 checks the number, derives the target with Target() and
 * copies the folder tree. On failure it removes only a folder it made itself; on success it opens
 * that folder and asks the program to end.
 */
#include "maintenance/form_copy_me.h"

#include <system_error>

#include "maintenance/backup.h"
#include "util/numbers.h"

namespace maintenance {

namespace fs = std::filesystem;

FormCopyMe::FormCopyMe(core::App& app) : app_(app) {
  util::Drive own;
  // The program's own drive always sits at index 0, so the default choice of 0 means that drive.
  own.root = app.platform().ProgramDriveRoot();
  own.label = own.root.string();
  drives_.push_back(own);
  for (util::Drive& drive : app.platform().Drives()) {
    // A mounted drive with the same root is left out, so the own drive is never listed twice.
    if (drive.root != own.root) drives_.push_back(std::move(drive));
  }
}

void FormCopyMe::ChooseDrive(int index) {
  // An index out of range is ignored and the previous choice stays.
  if (index >= 0 && index < static_cast<int>(drives_.size())) chosen_ = index;
}

void FormCopyMe::SetText1(std::string_view text) {
  // Characters, not bytes: an Arabic digit is one character too.
  std::size_t end = 0;
  // Each pass steps over one UTF-8 lead byte and its continuation bytes (10xxxxxx). Three two-byte
  // Arabic-Indic digits (6 bytes) give end = 4, so two digits are kept.
  for (std::size_t count = 0; end < text.size() && count < kText1MaxLength; ++count) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  text1_ = std::string(text.substr(0, end));
}

fs::path FormCopyMe::Target() const {
  if (drives_.empty()) return {};
  const long number = util::SafeLong(util::LeadingNumber(text1_));
  // A number of 42 gives "<root>/M-TORMO-WORK-42".
  return drives_[static_cast<std::size_t>(chosen_)].root /
         (std::string(kTargetPrefix) + std::to_string(number));
}

void FormCopyMe::Command1() {
  const double number = util::LeadingNumber(text1_);
  if (number < 11 || number > 99) {
    app_.interaction().ShowMessage(kWrongNumber);
    return;
  }
  const fs::path target = Target();
  std::error_code ec;
  // symlink_status also counts a link whose target is gone as an existing entry.
  if (fs::exists(fs::symlink_status(target, ec))) {
    app_.interaction().ShowMessage(kTargetExists);
    return;
  }
  // The window stays disabled while the copy runs and is enabled again only after a failure.
  enabled_ = false;
  // Made here, so that only a folder this copy made is removed after a
  // failure.
  bool made = fs::create_directory(target, ec);
  // An empty result from CopyFolderTree counts as success.
  bool copied = made && CopyFolderTree(app_.ProgramFolder(), target).empty();
  if (!copied) {
    if (made) fs::remove_all(target, ec);
    enabled_ = true;
    app_.interaction().ShowMessage(kCopyFailed);
    return;
  }
  app_.platform().OpenFolder(target);
  closed_ = true;
  app_.RequestExit();
}

void OpenCopyProgram(core::App& app) {
  FormCopyMe form(app);
  app.interaction().RunModal(form);
}

}  // namespace maintenance
