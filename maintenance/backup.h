#pragma once
// The backups: the daily copy of the program folder, the ZIP archive of the
// data folder with its ".dll" twin, the copy of the archive on a removable
// drive, the path markers, and the local backup of the dispensing screens.
//
// Places, under the backup drive (the root of the program folder's drive):
//   Varavizid-Backup/XJ/XJ.YYMMDD.HH.zip          one archive per hour
//   Varavizid-Backup/XJ/XJ.YYMMDD.HH.dll          its twin
//   Varavizid-Backup/Daily/YYYY-MM/D/<program>/   the daily copy
//   Varavizid-Backup/YYMMDD/Files/DBI/            the local backup
// and on the last removable drive: Varavizid-data/xj.zvk.YY.MM.DD.HH.zip.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/result.h"
#include "util/clock.h"
#include "util/platform.h"

namespace maintenance {

inline constexpr std::string_view kBackupFolder = "Varavizid-Backup";
inline constexpr std::string_view kArchiveFolder = "XJ";
inline constexpr std::string_view kDailyFolder = "Daily";
inline constexpr std::string_view kRemovableFolder = "Varavizid-data";
inline constexpr std::string_view kPathMarkerFile = "tormo.path.txt";
inline constexpr std::string_view kNoBackupFile = "nobackup.txt";

// "Varavizid-Backup/" on the backup drive.
std::filesystem::path BackupFolder(const core::App& app);
// "XJ.YYMMDD.HH.zip" of the time.
std::string ArchiveName(util::OleDate time);
// The archive's twin: ".zip" replaced by ".dll".
std::filesystem::path ArchiveTwin(const std::filesystem::path& archive);
// "xj.zvk.YY.MM.DD.HH.zip" of the time.
std::string RemovableCopyName(util::OleDate time);
// "Varavizid-Backup/Daily/YYYY-MM/D/" of the day.
std::filesystem::path DailyFolder(const core::App& app, util::OleDate time);
// "Varavizid-Backup/YYMMDD/" of the day.
std::filesystem::path LocalBackupFolder(const core::App& app, util::OleDate time);

// The daily copy and the archive are not made: "nobackup.txt" lies in the
// program folder, or the user chose the exceptional close.
bool BackupsSuppressed(const core::App& app);

// The last drive of the drive list that is removable; empty when none is.
std::filesystem::path LastRemovableDrive(const util::Platform& platform);

// Writes "tormo.path.txt" (the program folder and CR LF) in every folder
// the platform keeps path markers in; a folder that is missing is passed
// over and every error is ignored.
void WritePathMarkers(core::App& app);

// What one step of the backups did, for the closing window.
struct StepOutcome {
  enum class Kind { Done, Skipped, Failed };
  Kind kind = Kind::Skipped;
  std::string line;  // one line for the user
  bool done() const { return kind == Kind::Done; }
};

// Copies the whole program folder into the day's folder of the daily
// copies (created a level at a time), over the files of an earlier copy of
// the day; this program's temporary files are left out.
StepOutcome MakeDailyCopy(core::App& app, util::OleDate time);

// The archive of the data folder for the time's hour, made and checked
// under a temporary name and only then put in place of an archive of the
// same hour; a failed or unchecked archive leaves the earlier one. The path
// is empty when no archive was made.
struct ArchiveOutcome {
  std::filesystem::path archive;
  StepOutcome outcome;
};
ArchiveOutcome MakeZipBackup(core::App& app, util::OleDate time);

// The archive's ".dll" twin, a copy of the checked archive.
StepOutcome CopyArchiveTwin(core::App& app, const std::filesystem::path& archive);

// The copy of the archive on the last removable drive, under
// "Varavizid-data/xj.zvk.YY.MM.DD.HH.zip".
StepOutcome CopyToRemovable(core::App& app, const std::filesystem::path& archive,
                            util::OleDate time);

// The local backup ("^" of the dispensing screens): the main data files,
// then the helper programs when present, into the day's local backup
// folder. Nothing when the backups are suppressed. A file that could not be
// copied is named, with the reason, in one message after the others were
// copied; the result is false then.
core::Result LocalBackup(core::App& app);

// Copies every file and folder under `source` into `target` (made when
// missing), over files of the same names; the temporary files of
// whole-file writes are left out and links are copied as links. Returns the
// files that could not be copied, each with the reason.
std::vector<std::string> CopyFolderTree(const std::filesystem::path& source,
                                        const std::filesystem::path& target);

// The main menu's "backups folder": the file manager on "Varavizid-Backup"
// of the backup drive (made first when it is missing).
void OpenBackupsFolder(core::App& app);

// The main menu's exceptional close: no backups, and the program ends at
// once, without the closing window.
void ExceptionalClose(core::App& app);

}  // namespace maintenance
