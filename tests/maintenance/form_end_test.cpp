/*
 * Tests FormEnd, whose Activate runs the close sequence once. It writes the path markers, decides
 * from the time since app.startTime whether backups are due, makes them unless a mark suppresses
 * them, and requests the exit. The backups are four steps in order, each a StepOutcome with a
 * report line: the daily copy of the program folder, the hourly archive of the data folder, the
 * archive's twin, and a copy on the last removable drive. A failed archive skips the twin and the
 * removable copy, and with no removable drive the last step is skipped. Archives are read back
 * with CheckArchive and with libzip.
 */
#include "maintenance/form_end.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

#include "core/app.h"
#include "maintenance/zip_archive.h"
#include "tests/maintenance/backup_fixture.h"
#include "tests/support/fakes.h"

namespace {

using backup_test::BackupTest;
using backup_test::FilesUnder;
using backup_test::ReadAll;
using backup_test::WriteAll;
using maintenance::FormEnd;
using maintenance::StepOutcome;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// One second as a fraction of a day, the unit that OleDate and FakeClock::Advance count in.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kStart = 46000.5;

struct RunLength {
  std::string name;
  double elapsedDays;
  bool backupsDue;
};

void PrintTo(const RunLength& r, std::ostream* os) { *os << r.name; }

class FormEndRunLength : public ::testing::TestWithParam<RunLength> {
 protected:
  TempFolder temp;
  FakeClock clock{kStart};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_P(FormEndRunLength, EndsTheProgramAndDecidesOnBackupsByTheRunLength) {
  app.startTime = kStart;
  clock.Advance(GetParam().elapsedDays);
  FormEnd form(app);

  form.Activate();

  EXPECT_TRUE(app.ExitRequested());
  EXPECT_EQ(form.backupsDue(), GetParam().backupsDue);
  EXPECT_TRUE(interaction.messages.empty());
  // The path markers are written whatever the run's length.
  EXPECT_EQ(ReadAll(temp.path() / "tormo.path.txt"), (temp.path() / "program").string() + "\r\n");
  // A short run leaves no backup at all.
  EXPECT_EQ(fs::exists(temp.path() / "Varavizid-Backup"), GetParam().backupsDue);
}

// The rows pin the threshold: 8*60+38 = 518 seconds gives no backups, and 519 seconds makes them
// due. The name generator uses each row's name, so names must stay letters and digits for gtest.
INSTANTIATE_TEST_SUITE_P(
    Elapsed, FormEndRunLength,
    ::testing::Values(RunLength{"Nothing", 0.0, false},
                      RunLength{"OneMinute", 60 * kSecond, false},
                      RunLength{"EightMinutes38Seconds", (8 * 60 + 38) * kSecond, false},
                      RunLength{"EightMinutes39Seconds", (8 * 60 + 39) * kSecond, true},
                      RunLength{"TenMinutes", 600 * kSecond, true},
                      RunLength{"ThreeHours", 3.0 / 24.0, true},
                      RunLength{"TwoDays", 2.0, true}),
    [](const ::testing::TestParamInfo<RunLength>& info) { return info.param.name; });

TEST(FormEndOnce, RunsTheCloseSequenceOnlyOnce) {
  TempFolder temp;
  FakeClock clock{kStart};
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
  app.startTime = kStart;
  clock.Advance(60 * kSecond);
  int exits = 0;
  // Counts calls of the exit handler, to prove that the second Activate does not call it again.
  app.SetExitHandler([&] { ++exits; });
  FormEnd form(app);

  form.Activate();
  ASSERT_FALSE(form.backupsDue());
  // Activated again after the run has grown long: the first close stands,
  // only the path markers are written again.
  fs::remove(temp.path() / "tormo.path.txt");
  clock.Advance(1.0);
  // A day later the run is long enough for backups, yet the decision of the first close stands.
  form.Activate();

  EXPECT_TRUE(app.ExitRequested());
  EXPECT_FALSE(form.backupsDue());
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(fs::exists(temp.path() / "tormo.path.txt"));
  EXPECT_FALSE(fs::exists(temp.path() / "Varavizid-Backup"));
}

// The archive's entries by name, read back with their CRC-32 checked.
std::map<std::string, std::string> ArchiveEntries(const fs::path& archive) {
  std::map<std::string, std::string> entries;
  // Appends each callback's bytes under the entry's name, so an entry handed over in several calls
  // is joined. The bool argument is ignored.
  const auto check = maintenance::CheckArchive(
      archive, [&](const maintenance::ArchiveEntry& entry, std::span<const std::uint8_t> bytes,
                   bool) {
        entries[entry.name].append(bytes.begin(), bytes.end());
        return true;
      });
  EXPECT_TRUE(check.ok()) << check.FirstError();
  // Equal counts catch two entries with the same name, which the map would fold into one.
  EXPECT_EQ(entries.size(), check.entries.size());
  return entries;
}

using FormEndBackups = BackupTest;

TEST_F(FormEndBackups, ALongRunMakesEveryCopyInItsOrder) {
  const fs::path stick = AddDrive("stick", true);
  FormEnd form(app);

  form.Activate();

  ASSERT_TRUE(form.backupsDue());
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_FALSE(platform.busyCursor);
  // The order of the steps: daily copy, archive, twin, removable copy.
  ASSERT_EQ(form.steps().size(), 4u);
  for (const StepOutcome& step : form.steps()) EXPECT_TRUE(step.done()) << step.line;
  const auto lines = form.ReportLines();
  ASSERT_EQ(lines.size(), 4u);
  // Paths are isolated left to right inside the Arabic lines.
  auto ltr = [](const fs::path& p) { return "\u2066" + p.string() + "\u2069"; };
  EXPECT_EQ(lines[0], "نسخة يومية: " + ltr(DailyCopy()));
  EXPECT_EQ(lines[1], "الارشيف: " + ltr(Archive()));
  // The twin's line shows only its file name; the other lines show full paths.
  EXPECT_EQ(lines[2], "النسخة الثانية: " + ltr("XJ.240305.14.dll"));
  EXPECT_EQ(lines[3], "الوحدة المتنقلة: " + ltr(stick / "Varavizid-data" / "xj.zvk.24.03.05.14.zip"));

  // The daily copy: the whole program folder, without the temporary file.
  auto program = FilesUnder(platform.programFolder);
  program.erase("Files/DBI/.DrugOP.vlk.tormo-tmp-a1B2c3");
  // Unlike LocalBackup, the daily copy takes the whole program folder, tormo.exe and the empty
  // folder included.
  EXPECT_EQ(FilesUnder(DailyCopy()), program);
  EXPECT_TRUE(fs::is_directory(DailyCopy() / "Files" / "DBI" / "empty"));

  // The archive holds the data folder byte for byte, under relative names;
  // its twin and the removable copy are the same bytes.
  EXPECT_EQ(ArchiveEntries(Archive()), ExpectedEntries());
  const std::string archive = ReadAll(Archive());
  EXPECT_EQ(ReadAll(Backups() / "XJ" / "XJ.240305.14.dll"), archive);
  EXPECT_EQ(ReadAll(stick / "Varavizid-data" / "xj.zvk.24.03.05.14.zip"), archive);
  // Nothing else is left in the archive folder (no temporary name).
  EXPECT_EQ(FilesUnder(Backups() / "XJ").size(), 2u);
}

TEST_F(FormEndBackups, TheArchiveIsAPlainDeflateZipWithoutCommentOrFolders) {
  FormEnd form(app);
  form.Activate();

  int error = 0;
  // ZIP_CHECKCONS makes libzip check the archive's directory for consistency when opening it.
  zip_t* zip = zip_open(Archive().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  ASSERT_NE(zip, nullptr);
  int commentLength = -1;
  zip_get_archive_comment(zip, &commentLength, ZIP_FL_ENC_RAW);
  EXPECT_EQ(commentLength, 0);
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st), 0);
    const std::string name = st.name;
    // A name ending in '/' would be a folder entry; the data's empty folder must not get one.
    EXPECT_NE(name.back(), '/') << "a folder entry";
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << name;
    EXPECT_EQ(st.encryption_method, ZIP_EM_NONE) << name;
  }
  // zip_discard closes the read-only handle without writing anything back.
  zip_discard(zip);

  // Another archiver reads it as a standard ZIP file.
  if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
    // unzip -t tests every entry's data; this check runs only where unzip is on the PATH.
    const std::string command = "unzip -tqq '" + Archive().string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
}

struct Suppression {
  std::string name;
  // Applies the mark before the form is made; the flags say which copies and folders should exist
  // afterwards.
  std::function<void(BackupTest&, core::App&, FakePlatform&)> set;
  bool daily, archive, removable, anyFolder;
};

void PrintTo(const Suppression& s, std::ostream* os) { *os << s.name; }

class FormEndSuppressed : public BackupTest, public ::testing::WithParamInterface<Suppression> {};

TEST_P(FormEndSuppressed, LeavesOutTheCopiesItSuppresses) {
  const fs::path stick = AddDrive("stick", true);
  // An archive of this hour from an earlier close is left alone.
  GetParam().set(*this, app, platform);
  FormEnd form(app);

  form.Activate();

  EXPECT_TRUE(app.ExitRequested());
  EXPECT_EQ(fs::exists(DailyCopy()), GetParam().daily);
  EXPECT_EQ(fs::exists(Archive()), GetParam().archive);
  EXPECT_EQ(fs::exists(Backups() / "XJ" / "XJ.240305.14.dll"), GetParam().archive);
  EXPECT_EQ(fs::exists(stick / "Varavizid-data" / "xj.zvk.24.03.05.14.zip"), GetParam().removable);
  // Every mark suppresses all copies, so neither the backups folder nor the stick's Varavizid-data
  // folder is even created; the report still has lines.
  EXPECT_EQ(fs::exists(Backups()), GetParam().anyFolder);
  EXPECT_EQ(fs::exists(stick / "Varavizid-data"), GetParam().anyFolder);
  EXPECT_FALSE(form.ReportLines().empty());
  // The path markers are written in every case.
  EXPECT_TRUE(fs::exists(temp.path() / "tormo.path.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Marks, FormEndSuppressed,
    ::testing::Values(
        Suppression{"NoBackupFile",
                    [](BackupTest&, core::App& a, FakePlatform&) {
                      WriteAll(a.ProgramFolder() / "nobackup.txt", "");
                    },
                    false, false, false, false},
        Suppression{"ExceptionalCloseFlag",
                    [](BackupTest&, core::App& a, FakePlatform&) { a.exceptionalClose = true; },
                    false, false, false, false},
        Suppression{"NetworkMode",
                    [](BackupTest&, core::App&, FakePlatform& p) { p.network = true; }, false,
                    false, false, false}),
    [](const ::testing::TestParamInfo<Suppression>& info) { return info.param.name; });

TEST_F(FormEndBackups, TwoClosesInOneHourReplaceTheArchiveAndTheDailyCopy) {
  {
    FormEnd first(app);
    first.Activate();
  }
  WriteAll(app.DataFile("DrugOP.vlk"), std::string(400, 'E'));
  WriteAll(app.DataFile("new.vlk"), "new");
  // 14:59 is still hour 14, so the same archive name, twin and daily folder are reused and
  // replaced with the new data.
  clock.Set(util::MakeDateTime(2024, 3, 5, 14, 59, 0));
  {
    FormEnd second(app);
    second.Activate();
  }
  EXPECT_EQ(ArchiveEntries(Archive()), ExpectedEntries());
  EXPECT_EQ(ReadAll(Backups() / "XJ" / "XJ.240305.14.dll"), ReadAll(Archive()));
  EXPECT_EQ(ReadAll(DailyCopy() / "Files" / "DBI" / "DrugOP.vlk"), std::string(400, 'E'));
  // Still two files: replacing the archive left no temporary or extra file.
  EXPECT_EQ(FilesUnder(Backups() / "XJ").size(), 2u);

  // The next hour makes an archive of its own and keeps the earlier one.
  const std::string earlier = ReadAll(Archive());
  // 15:00 starts hour 15 and so a new archive name, which means the hour-14 archive keeps its
  // bytes.
  clock.Set(util::MakeDateTime(2024, 3, 5, 15, 0, 0));
  FormEnd third(app);
  third.Activate();
  EXPECT_EQ(ReadAll(Archive()), earlier);
  EXPECT_TRUE(fs::exists(Archive("XJ.240305.15.zip")));
  EXPECT_TRUE(fs::exists(Archive("XJ.240305.15.dll")));
}

TEST_F(FormEndBackups, TheLastRemovableDriveOfTheListGetsTheCopy) {
  const fs::path first = AddDrive("first", true);
  const fs::path second = AddDrive("second", true);
  const fs::path fixed = AddDrive("disk", false);
  FormEnd form(app);

  form.Activate();

  // Only the last removable drive in the list is used. The earlier removable drive gets nothing,
  // and the fixed disk is passed over even though it is last overall.
  EXPECT_FALSE(fs::exists(first / "Varavizid-data"));
  EXPECT_FALSE(fs::exists(fixed / "Varavizid-data"));
  EXPECT_EQ(ReadAll(second / "Varavizid-data" / "xj.zvk.24.03.05.14.zip"), ReadAll(Archive()));
}

TEST_F(FormEndBackups, WithoutARemovableDriveTheCloseSaysSo) {
  AddDrive("disk", false);
  FormEnd form(app);
  form.Activate();
  ASSERT_EQ(form.steps().size(), 4u);
  // The removable step is the fourth one, and it is Skipped rather than Failed; its report line is
  // the fixed no-drive message.
  EXPECT_EQ(form.steps()[3].kind, StepOutcome::Kind::Skipped);
  EXPECT_EQ(form.ReportLines().back(), "لا توجد وحدة تخزين متنقلة");
}

// A close whose archive cannot be written (here: a file-size limit smaller
// than the archive) keeps the archive an earlier close of the hour made,
// and makes neither a twin nor a removable copy from the failed one.
TEST_F(FormEndBackups, AFailedArchiveNeverReplacesTheGoodOneOfTheHour) {
  const fs::path stick = AddDrive("stick", true);
  {
    FormEnd first(app);
    first.Activate();
  }
  const std::string good = ReadAll(Archive());
  ASSERT_FALSE(good.empty());
  // Removing the first close's removable copy means its absence at the end shows that the failed
  // close made none.
  fs::remove(stick / "Varavizid-data" / "xj.zvk.24.03.05.14.zip");
  // Data that does not compress, larger than the limit below.
  std::string noise(256 * 1024, '\0');
  unsigned seed = 7;
  // Pseudo-random bytes barely compress, so 256 KiB stays well over the 64 KiB limit and the
  // archive write must fail.
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  WriteAll(app.DataFile("oottormo.vlk"), noise);

  // The limit is set in a child process so the parent can still write and read freely. gtest
  // results raised in the child would be lost, so the child reports through its exit status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored above, so a write past this 64 KiB limit fails with an error instead of
    // killing the child.
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FormEnd second(app);
    // Expected outcome: the archive step Failed, and the twin and removable copy Skipped.
    second.RunCloseSequence();
    const bool reported = second.steps().size() == 4 &&
                          second.steps()[1].kind == StepOutcome::Kind::Failed &&
                          second.steps()[2].kind == StepOutcome::Kind::Skipped &&
                          second.steps()[3].kind == StepOutcome::Kind::Skipped;
    ::_exit(reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed archive was not reported as failed";

  // The good archive and its twin are untouched, and only those two files remain.
  EXPECT_EQ(ReadAll(Archive()), good);
  EXPECT_EQ(ReadAll(Backups() / "XJ" / "XJ.240305.14.dll"), good);
  EXPECT_FALSE(fs::exists(stick / "Varavizid-data" / "xj.zvk.24.03.05.14.zip"));
  EXPECT_EQ(FilesUnder(Backups() / "XJ").size(), 2u) << "a temporary file was left";
}

}  // namespace
