#include "maintenance/form_updator.h"

#include <filesystem>
#include <system_error>

#include "maintenance/update.h"

namespace maintenance {

namespace fs = std::filesystem;

FormUpdator::FormUpdator(core::App& app, std::string exename)
    : app_(app), exename_(std::move(exename)), running_(RunningName(app.platform())) {}

bool FormUpdator::Exists(std::string_view name) const {
  std::error_code ec;
  return fs::exists(app_.ProgramFolder() / std::string(name), ec);
}

void FormUpdator::End() {
  unloaded_ = true;
  app_.RequestExit();
}

void FormUpdator::Load() {
  visible_ = false;
  topMost_ = true;
}

void FormUpdator::Activate() {
  visible_ = true;
  lllVersion_ = running_;
  if (Exists(kMaintainerFolder)) {
    unloaded_ = true;
    return;
  }
  if (SameName(running_, exename_) && !Exists(kNewProgram) && !Exists(kRenoProgram)) {
    unloaded_ = true;
    return;
  }
  if (SameName(running_, kRenoProgram)) background_ = kRenoBackground;
  if (SameName(running_, exename_)) background_ = kMainBackground;
}

void FormUpdator::Timer2Tick() {
  lllProgress_ += '*';
  if (lllProgress_.size() >= kMostStars) lllProgress_ = "*";
}

void FormUpdator::Timer1Tick() {
  if (!timer1Enabled_) return;
  timer1Enabled_ = false;
  ReplacementStep();
}

void FormUpdator::ReplacementStep() {
  util::Platform& platform = app_.platform();
  const fs::path folder = app_.ProgramFolder();
  const fs::path newFile = folder / std::string(kNewProgram);
  const fs::path renoFile = folder / std::string(kRenoProgram);
  const fs::path mainFile = folder / exename_;
  const std::vector<std::string> arguments{"--program-folder", folder.string()};
  const bool asMain = SameName(running_, exename_);
  const bool asReno = SameName(running_, kRenoProgram);

  // 1. Another copy of the program still runs on the folder.
  if (platform.ClaimSingleInstance().claim == util::InstanceClaim::AnotherInstance) {
    End();
    return;
  }
  // 2. A maintainer's machine.
  if (Exists(kMaintainerFolder)) {
    unloaded_ = true;
    return;
  }
  // 3. Nothing new for the program: the window goes, the step goes on.
  if (asMain && !Exists(kNewProgram)) unloaded_ = true;
  // 4. The downloaded file itself never acts.
  if (SameName(running_, kNewProgram)) {
    End();
    return;
  }
  // 5. The program with a new version: the copy does the replacement.
  if (asMain && Exists(kNewProgram)) {
    if (InstallProgramFile(newFile, renoFile)) platform.StartProgram(renoFile, arguments);
    End();
    return;
  }
  // 6, 7. The copy puts the new version in place and starts it.
  if (asReno) {
    if (Exists(kNewProgram)) {
      platform.Yield();
      platform.Yield();
      if (InstallProgramFile(newFile, mainFile)) {
        std::error_code ec;
        fs::remove(newFile, ec);
        platform.StartProgram(mainFile, arguments);
      }
    }
    End();
    return;
  }
  // 8. The new version runs: the copy is no longer needed.
  if (asMain && !Exists(kNewProgram) && Exists(kRenoProgram)) {
    std::error_code ec;
    fs::remove(renoFile, ec);
  }
  // 9.
  if (Exists(kMaintainerFolder)) return;
  // 10. A program under another name cannot replace itself.
  if (!asMain) {
    app_.interaction().ShowMessage(std::string(kWrongName) + exename_);
    End();
  }
}

}  // namespace maintenance
