#pragma once
// The closing window "Wait": its activation runs the close sequence once and
// ends the program. The sequence, in this order: the path markers; nothing
// more when it ran already, or when the run was shorter than 0.006 day
// (8 minutes 38.4 seconds); the daily copy of the program folder; the ZIP
// archive of the data folder; its ".dll" twin; its copy on the last
// removable drive. A step that fails never stops the close; each step says
// what it did in one line of the window.

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "maintenance/backup.h"
#include "util/numbers.h"

namespace maintenance {

class FormEnd {
 public:
  static constexpr std::string_view kCaption = "Wait";
  static constexpr util::Colour kBackground = util::Rgb(32, 32, 32);
  static constexpr util::Colour kCaptionColour = util::Rgb(0, 192, 0);
  static constexpr double kShortestRunForBackups = 0.006;
  // How long the window shows what the backups did before the program ends.
  static constexpr int kReportMilliseconds = 2000;

  explicit FormEnd(core::App& app) : app_(app) {}

  // The activation: the close sequence, then the end of the program.
  void Activate();
  // The close sequence without the end: the window shows its lines first.
  // False when it ran already in this run (nothing was done this time).
  bool RunCloseSequence();
  // Ends the program.
  void End();

  // Whether the last close made the backups (the run was long enough).
  bool backupsDue() const { return backupsDue_; }
  // What each step of the backups did, in order; empty when none was due.
  const std::vector<StepOutcome>& steps() const { return steps_; }
  // The lines the window shows: the steps that have something to say.
  std::vector<std::string> ReportLines() const;

 private:
  core::App& app_;
  bool ran_ = false;
  bool backupsDue_ = false;
  std::vector<StepOutcome> steps_;
};

}  // namespace maintenance
