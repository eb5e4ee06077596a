/*
 * Runs the close-time backups once per FormEnd and then ends the program. Each step's StepOutcome
 * goes into steps_, which ReportLines turns into the window's lines.
 */
#include "maintenance/form_end.h"

namespace maintenance {

bool FormEnd::RunCloseSequence() {
  // The markers are written on every call, even when the sequence already ran.
  WritePathMarkers(app_);
  if (ran_) return false;
  ran_ = true;
  const util::OleDate now = app_.Now();
  // OleDate differences are in days, so a run that started 0.01 day ago (14.4 minutes) is due.
  backupsDue_ = now - app_.startTime >= kShortestRunForBackups;
  if (!backupsDue_) return true;

  if (app_.RunningFromNetwork()) {
    steps_.push_back({StepOutcome::Kind::Skipped,
                      "وضع الشبكة: النسخ الاحتياطية تعمل علي الجهاز الذي يحمل البيانات"});
    return true;
  }
  if (BackupsSuppressed(app_)) {
    steps_.push_back({StepOutcome::Kind::Skipped,
                      app_.exceptionalClose ? "لا نسخ احتياطية: اغلاق استثنائي"
                                            : "لا نسخ احتياطية: يوجد الملف nobackup.txt"});
  }
  steps_.push_back(MakeDailyCopy(app_, now));
  app_.platform().Yield();
  // The archive and its removable copy are named by the hour the archive
  // step starts in.
  const util::OleDate archiveTime = app_.Now();
  ArchiveOutcome zip = MakeZipBackup(app_, archiveTime);
  steps_.push_back(zip.outcome);
  app_.platform().Yield();
  steps_.push_back(CopyArchiveTwin(app_, zip.archive));
  steps_.push_back(CopyToRemovable(app_, zip.archive, archiveTime));
  return true;
}

void FormEnd::End() { app_.RequestExit(); }

void FormEnd::Activate() {
  if (RunCloseSequence()) End();
}

std::vector<std::string> FormEnd::ReportLines() const {
  std::vector<std::string> lines;
  for (const StepOutcome& step : steps_) {
    // Steps with an empty line are left out of the window.
    if (!step.line.empty()) lines.push_back(step.line);
  }
  return lines;
}

}  // namespace maintenance
