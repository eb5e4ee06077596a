/*
 * The backup steps each return a StepOutcome carrying one line for the user. MakeDailyCopy copies
 * the program folder tree into a folder for the day. MakeZipBackup zips the data folder under a
 * temporary name, reads it back and only then renames it into place; the archive path it returns
 * feeds CopyArchiveTwin and CopyToRemovable, which skip when that path is empty. Folders are made
 * through MakeFolders, parents first, and only the last one is checked. Every place hangs off
 * BackupFolder, and every time-based name comes from the civil form of an OLE date.
 */
#include "maintenance/backup.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <system_error>

#include "maintenance/zip_archive.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "storage/record_file.h"
#include "util/dates.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;

// The fixed patterns of this file stay far below the 64 bytes; snprintf would cut anything longer
// rather than overrun.
std::string Printf(const char* format, int a, int b, int c, int d) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

// Makes each folder of the list, one level at a time, as the folder
// creation of the program does (nothing in network mode). Whether the last
// one exists afterwards.
bool MakeFolders(const core::App& app, std::initializer_list<fs::path> folders) {
  // With an empty list `last` stays empty, and is_directory of an empty path is false.
  fs::path last;
  for (const fs::path& folder : folders) {
    storage::MakeFolder(folder.string(), app.RunningFromNetwork());
    last = folder;
  }
  // The error_code overload turns a missing or unreadable folder into false instead of an
  // exception.
  std::error_code ec;
  return fs::is_directory(last, ec);
}

std::string Reason(const std::error_code& ec) { return ec.message(); }

// Copies one file over the target; empty, or why it failed.
std::string CopyOne(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  return ec ? Reason(ec) : std::string();
}

// Recursive; `shown` is the path relative to the top, used only in messages, and is empty at the
// top so that first-level entries are named bare.
void CopyTree(const fs::path& source, const fs::path& target, const std::string& shown,
              std::vector<std::string>& failures) {
  std::error_code ec;
  // create_directory is not an error when the folder already exists; the is_directory check
  // catches a file standing in its place.
  fs::create_directory(target, ec);
  if (!fs::is_directory(target, ec)) {
    failures.push_back(shown + ": " + (ec ? Reason(ec) : std::string("not a folder")));
    return;
  }
  // A source that cannot be opened is recorded once and its whole subtree is passed over.
  fs::directory_iterator it(source, ec);
  if (ec) {
    failures.push_back(shown + ": " + Reason(ec));
    return;
  }
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    const fs::path to = target / name;
    const std::string what = shown.empty() ? name : shown + "/" + name;
    // symlink_status does not follow links, so a link to a folder is copied as a link and never
    // walked into.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) {
      failures.push_back(what + ": " + Reason(ec));
    } else if (fs::is_symlink(status)) {
      // copy_symlink will not replace an existing entry, so the old one is removed first; an error
      // from the removal is overwritten by the copy's.
      fs::remove(to, ec);
      fs::copy_symlink(entry.path(), to, ec);
      if (ec) failures.push_back(what + ": " + Reason(ec));
    } else if (fs::is_directory(status)) {
      CopyTree(entry.path(), to, what, failures);
    } else if (fs::is_regular_file(status)) {
      if (storage::IsTemporaryName(name)) continue;
      if (std::string why = CopyOne(entry.path(), to); !why.empty()) {
        failures.push_back(what + ": " + why);
      }
    }
    // Pipes, sockets and devices are not files to keep.
  }
}

// Whether `inner` is `outer` or lies below it.
bool Inside(const fs::path& inner, const fs::path& outer) {
  // Both paths are made absolute and weakly canonical, and a single trailing slash is added. This
  // keeps "/data/ab" from counting as inside "/data/a", because "/data/ab/" does not start with
  // "/data/a/". The root stays "/".
  auto text = [](const fs::path& p) {
    std::error_code ec;
    std::string s = fs::weakly_canonical(fs::absolute(p, ec), ec).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s == "/" ? s : s + "/";
  };
  // rfind from position 0 is a starts-with test.
  return text(inner).rfind(text(outer), 0) == 0;
}

// A path or file name inside an Arabic line: isolated left to right, so
// that its slashes stay where they are written.
std::string Ltr(const fs::path& path) { return "\u2066" + path.string() + "\u2069"; }

StepOutcome Done(std::string line) { return {StepOutcome::Kind::Done, std::move(line)}; }
StepOutcome Skipped(std::string line) { return {StepOutcome::Kind::Skipped, std::move(line)}; }
StepOutcome Failed(std::string line) { return {StepOutcome::Kind::Failed, std::move(line)}; }

// Callers pass only a non-empty list. Three failures give the first one followed by " (+2)".
std::string Failures(const std::vector<std::string>& failures) {
  std::string text = failures.front();
  if (failures.size() > 1) text += " (+" + std::to_string(failures.size() - 1) + ")";
  return text;
}

}  // namespace

fs::path BackupFolder(const core::App& app) {
  // The empty last part leaves a trailing separator, so the callers' further parts are appended
  // below the folder.
  return app.platform().ProgramDriveRoot() / std::string(kBackupFolder) / "";
}

std::string ArchiveName(util::OleDate time) {
  const util::CivilDateTime c = util::ToCivil(time);
  // Two-digit year, month and day, then the hour, all zero-padded, so there is one name per hour:
  // a second archive in the same hour reuses it.
  return Printf("XJ.%02d%02d%02d.%02d.zip", c.year % 100, c.month, c.day, c.hour);
}

fs::path ArchiveTwin(const fs::path& archive) {
  fs::path twin = archive;
  // replace_extension swaps only the last extension: "XJ.YYMMDD.HH.zip" becomes
  // "XJ.YYMMDD.HH.dll".
  return twin.replace_extension(".dll");
}

std::string RemovableCopyName(util::OleDate time) {
  const util::CivilDateTime c = util::ToCivil(time);
  return Printf("xj.zvk.%02d.%02d.%02d.%02d.zip", c.year % 100, c.month, c.day, c.hour);
}

// The month folder is zero-padded but the day is not: the seventh gives "7", not "07".
fs::path DailyFolder(const core::App& app, util::OleDate time) {
  const util::CivilDateTime c = util::ToCivil(time);
  char month[16];
  std::snprintf(month, sizeof month, "%04d-%02d", c.year, c.month);
  return BackupFolder(app) / std::string(kDailyFolder) / month / std::to_string(c.day) / "";
}

fs::path LocalBackupFolder(const core::App& app, util::OleDate time) {
  const util::CivilDateTime c = util::ToCivil(time);
  char day[16];
  std::snprintf(day, sizeof day, "%02d%02d%02d", c.year % 100, c.month, c.day);
  return BackupFolder(app) / day / "";
}

bool BackupsSuppressed(const core::App& app) {
  std::error_code ec;
  return app.exceptionalClose || fs::exists(app.ProgramFolder() / std::string(kNoBackupFile), ec);
}

fs::path LastRemovableDrive(const util::Platform& platform) {
  // The list is walked in order and each removable drive overwrites the one before it, so the last
  // one wins.
  fs::path last;
  for (const util::Drive& drive : platform.Drives()) {
    if (drive.removable) last = drive.root;
  }
  return last;
}

void WritePathMarkers(core::App& app) {
  // A path ending in a separator has an empty filename; dropping it writes the folder without a
  // trailing separator, while a bare root is kept as it is.
  fs::path folder = app.ProgramFolder().lexically_normal();
  if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
    folder = folder.parent_path();
  }
  const std::string text = folder.string() + "\r\n";
  // The span views `text`, which lives until the loop ends.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  for (const fs::path& markers : app.platform().PathMarkerFolders()) {
    std::error_code ec;
    if (!fs::is_directory(markers, ec)) continue;
    (void)storage::ReplaceFile(markers / std::string(kPathMarkerFile), bytes);
  }
}

std::vector<std::string> CopyFolderTree(const fs::path& source, const fs::path& target) {
  std::vector<std::string> failures;
  // Copying into a folder under the source would make the walk meet its own output, so it is
  // refused before anything is copied.
  if (Inside(target, source)) {
    failures.push_back(target.string() + ": inside " + source.string());
    return failures;
  }
  CopyTree(source, target, {}, failures);
  return failures;
}

StepOutcome MakeDailyCopy(core::App& app, util::OleDate time) {
  if (app.RunningFromNetwork()) return Skipped({});
  if (BackupsSuppressed(app)) return Skipped({});
  const fs::path day = DailyFolder(app, time);
  const fs::path backups = BackupFolder(app);
  // Parents come before children. Since `day` ends in a separator, its first parent_path is the
  // day folder without the slash and the second is the "YYYY-MM" folder.
  if (!MakeFolders(app, {backups, backups / std::string(kDailyFolder) / "",
                         day.parent_path().parent_path() / "", day})) {
    return Failed("نسخة يومية: تعذر انشاء المجلد " + Ltr(day));
  }
  // The same trailing-separator trim as in WritePathMarkers, so that `target` ends in the program
  // folder's own name.
  fs::path program = app.ProgramFolder().lexically_normal();
  if (!program.has_filename()) program = program.parent_path();
  const fs::path target = day / program.filename();
  // The busy pointer lasts until the function returns, covering the whole copy.
  util::BusyPointer busy(app.platform());
  const std::vector<std::string> failures = CopyFolderTree(program, target);
  if (!failures.empty()) {
    return Failed("نسخة يومية ناقصة: " + std::to_string(failures.size()) +
                  " لم تنسخ، منها " + Failures(failures));
  }
  return Done("نسخة يومية: " + Ltr(target));
}

ArchiveOutcome MakeZipBackup(core::App& app, util::OleDate time) {
  if (app.RunningFromNetwork() || BackupsSuppressed(app)) return {{}, Skipped({})};
  const fs::path backups = BackupFolder(app);
  const fs::path folder = backups / std::string(kArchiveFolder) / "";
  if (!MakeFolders(app, {backups, folder})) {
    return {{}, Failed("الارشيف: تعذر انشاء المجلد " + Ltr(folder))};
  }
  const fs::path archive = folder / ArchiveName(time);
  // Written and checked under a name of its own: an archive of the same
  // hour is replaced only by one that reads back whole.
  const fs::path temporary = storage::TemporaryPathFor(archive);
  std::string why;
  {
    util::BusyPointer busy(app.platform());
    // Each stage stops the later ones and leaves its reason in `why`; the inner block ends the
    // busy pointer before cleanup.
    if (ZipOutcome written = ZipFolder(app.DataFolder(), temporary); !written) {
      why = written.error;
    } else if (ArchiveCheck check = CheckArchive(temporary); !check.ok()) {
      why = "لم يقرأ كاملا: " + check.FirstError();
    } else {
      std::error_code ec;
      // rename replaces an archive of the same hour, so the earlier archive is lost only once the
      // new one has read back whole.
      fs::rename(temporary, archive, ec);
      if (ec) why = Reason(ec);
    }
  }
  // On any failure the temporary file is removed; since the rename never succeeded, the archive
  // already in place stays.
  if (!why.empty()) {
    std::error_code ec;
    fs::remove(temporary, ec);
    return {{}, Failed("الارشيف " + Ltr(archive.filename()) + " فشل: " + why)};
  }
  // A path is returned only on success, which is what lets the twin and removable steps skip after
  // a failure.
  return {archive, Done("الارشيف: " + Ltr(archive))};
}

StepOutcome CopyArchiveTwin(core::App& app, const fs::path& archive) {
  (void)app;
  if (archive.empty()) return Skipped({});
  const fs::path twin = ArchiveTwin(archive);
  if (std::string why = CopyOne(archive, twin); !why.empty()) {
    return Failed("النسخة الثانية " + Ltr(twin.filename()) + " فشلت: " + why);
  }
  return Done("النسخة الثانية: " + Ltr(twin.filename()));
}

StepOutcome CopyToRemovable(core::App& app, const fs::path& archive, util::OleDate time) {
  if (app.RunningFromNetwork() || archive.empty()) return Skipped({});
  // Having no removable drive is a skip with a reason, not a failure.
  const fs::path drive = LastRemovableDrive(app.platform());
  if (drive.empty()) return Skipped("لا توجد وحدة تخزين متنقلة");
  const fs::path folder = drive / std::string(kRemovableFolder) / "";
  if (!MakeFolders(app, {folder})) {
    return Failed("الوحدة المتنقلة: تعذر انشاء المجلد " + Ltr(folder));
  }
  const fs::path copy = folder / RemovableCopyName(time);
  if (std::string why = CopyOne(archive, copy); !why.empty()) {
    return Failed("الوحدة المتنقلة: فشل نسخ " + Ltr(copy) + ": " + why);
  }
  return Done("الوحدة المتنقلة: " + Ltr(copy));
}

core::Result LocalBackup(core::App& app) {
  // When suppressed, the backup counts as done and no message is shown.
  if (BackupsSuppressed(app)) return core::Result::Done();
  const util::OleDate now = app.Now();
  const fs::path day = LocalBackupFolder(app, now);
  const fs::path files = day / "Files" / "DBI" / "";
  // Whether the folders were made is not checked here; a missing folder shows up as copy failures
  // of the files meant for it.
  MakeFolders(app, {BackupFolder(app), day, day / "Files" / "", files});

  util::BusyPointer busy(app.platform());
  std::vector<std::string> failures;
  auto copy = [&](const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // Absent sources are passed over silently, so the helper programs are optional.
    if (!fs::exists(source, ec)) return;
    if (std::string why = CopyOne(source, target); !why.empty()) {
      failures.push_back(source.filename().string() + " -> " + target.string() + ": " + why);
    }
  };
  for (const char* name : {storage::kDrugFile, storage::kReceiptFile, storage::kSupplierFile,
                           storage::kTicketFile, storage::kSettingsFile, "Install.exe",
                           "Running.dll"}) {
    copy(app.DataFile(name), files / name);
  }
  // The program itself goes into the day folder, not "Files/DBI", under the changed extension.
  copy(app.ProgramFolder() / "kelo.exe", day / "kelo.exe2");
  copy(app.DataFile("KeloPatient.exe"), files / "KeloPatient.exe");
  if (failures.empty()) return core::Result::Done();
  std::string message = "لم تكتمل النسخة الاحتياطية: تعذر نسخ";
  for (const std::string& failure : failures) message += "\n" + failure;
  return core::Result::Failed(message);
}

void OpenBackupsFolder(core::App& app) {
  const fs::path folder = BackupFolder(app);
  storage::MakeFolder(folder.string(), app.RunningFromNetwork());
  app.platform().OpenFolder(folder);
}

void ExceptionalClose(core::App& app) {
  // The flag is set before the exit request, so BackupsSuppressed already sees it during shutdown.
  app.exceptionalClose = true;
  app.RequestExit();
}

}  // namespace maintenance
