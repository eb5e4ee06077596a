/*
 * Tests the backup helpers against the BackupTest fixture, whose clock stands at 5 March 2024
 * 14:20. The naming functions are checked as pure functions of a time and the app: archive,
 * removable-copy, daily and local folder names. The other helpers are checked by what they leave
 * under the temporary root and by the fake platform's busy cursor, its opened folders and the
 * interaction messages. These helpers are the path markers, the local backup into a per-day
 * folder, opening the backups folder, and CopyFolderTree.
 */
#include "maintenance/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/maintenance/backup_fixture.h"
#include "util/dates.h"

namespace {

using backup_test::BackupTest;
using backup_test::FilesUnder;
using backup_test::ReadAll;
using backup_test::WriteAll;
namespace fs = std::filesystem;

struct Naming {
  util::OleDate time;
  std::string archive, removable, daily, local;
};

TEST(BackupNames, FollowTheTimeOfTheClose) {
  // Worked rows: 31 December 2009 23:59:59 keeps the two-digit year, the month, the day and only
  // the hour, giving XJ.091231.23.zip. The daily folder pads the month but not the day, so 1
  // January 2030 gives Daily/2030-01/1/.
  const Naming cases[] = {
      {util::MakeDateTime(2024, 3, 5, 14, 20, 0), "XJ.240305.14.zip", "xj.zvk.24.03.05.14.zip",
       "Daily/2024-03/5/", "240305/"},
      {util::MakeDateTime(2009, 12, 31, 23, 59, 59), "XJ.091231.23.zip", "xj.zvk.09.12.31.23.zip",
       "Daily/2009-12/31/", "091231/"},
      {util::MakeDateTime(2030, 1, 1, 0, 0, 0), "XJ.300101.00.zip", "xj.zvk.30.01.01.00.zip",
       "Daily/2030-01/1/", "300101/"},
  };
  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
  // The empty last element gives a trailing separator. Path equality compares elements, so
  // BackupFolder must return that separator too.
  const fs::path backups = temp.path() / "Varavizid-Backup" / "";
  EXPECT_EQ(maintenance::BackupFolder(app), backups);
  for (const Naming& c : cases) {
    EXPECT_EQ(maintenance::ArchiveName(c.time), c.archive);
    EXPECT_EQ(maintenance::RemovableCopyName(c.time), c.removable);
    EXPECT_EQ(maintenance::DailyFolder(app, c.time), backups / c.daily);
    EXPECT_EQ(maintenance::LocalBackupFolder(app, c.time), backups / c.local);
  }
  // The twin keeps the folder and the stem and swaps .zip for .dll.
  EXPECT_EQ(maintenance::ArchiveTwin(backups / "XJ" / "XJ.240305.14.zip"),
            backups / "XJ" / "XJ.240305.14.dll");
}

using PathMarkers = BackupTest;

TEST_F(PathMarkers, GoIntoEveryFolderThatExistsAndPassOverTheOthers) {
  const fs::path c = temp.path() / "c";
  const fs::path d = temp.path() / "d";  // missing: a drive that is not there
  fs::create_directories(c);
  platform.markerFolders = {c, d};
  // The old content is longer than the new, so a leftover tail would show if the file were not
  // truncated.
  WriteAll(c / "tormo.path.txt", "an older, longer program folder path\r\n");

  maintenance::WritePathMarkers(app);

  EXPECT_EQ(ReadAll(c / "tormo.path.txt"), (temp.path() / "program").string() + "\r\n");
  // A missing marker folder is passed over, not created.
  EXPECT_FALSE(fs::exists(d));
}

using LocalBackup = BackupTest;

TEST_F(LocalBackup, CopiesTheMainDataFilesAndTheHelperPrograms) {
  WriteAll(app.DataFile("Running.dll"), "running");
  WriteAll(platform.programFolder / "kelo.exe", "kelo");
  WriteAll(app.DataFile("KeloPatient.exe"), "kelo patient");

  const core::Result result = maintenance::LocalBackup(app);

  ASSERT_TRUE(result) << result.message();
  const fs::path day = Backups() / "240305";
  // The drugs, receipts, suppliers, tickets and settings, the files of the
  // helper programs, and not the recipients nor the hospitals.
  const std::map<std::string, std::string> expected = {
      {"Files/DBI/DrugOP.vlk", std::string(300, 'D')},
      {"Files/DBI/In99.vlk", "receipts"},
      {"Files/DBI/Mrd99.vlk", "suppliers"},
      {"Files/DBI/oottormo.vlk", std::string(5000, '\0') + "ticket"},
      {"Files/DBI/PIOP.vlk", std::string(252, 'S')},
      {"Files/DBI/Running.dll", "running"},
      {"Files/DBI/KeloPatient.exe", "kelo patient"},
      {"kelo.exe2", "kelo"},
  };
  // Exact map equality also shows that nfqpatient.vlk, old/kept.txt, the empty folder, the
  // temporary file and tormo.exe are not copied. kelo.exe from the program folder lands at the day
  // folder's root as kelo.exe2.
  EXPECT_EQ(FilesUnder(day), expected);
  EXPECT_FALSE(platform.busyCursor);
  EXPECT_TRUE(interaction.messages.empty());

  // A second backup of the day copies over the first.
  WriteAll(app.DataFile("DrugOP.vlk"), "changed");
  ASSERT_TRUE(maintenance::LocalBackup(app));
  EXPECT_EQ(ReadAll(day / "Files" / "DBI" / "DrugOP.vlk"), "changed");
}

TEST_F(LocalBackup, NamesEveryFileItCouldNotCopyInOneMessage) {
  // A folder where a file should go: that copy fails, the others are made.
  fs::create_directories(Backups() / "240305" / "Files" / "DBI" / "In99.vlk");

  const core::Result result = maintenance::LocalBackup(app);

  // The folder standing where In99.vlk should go fails just that copy. The result fails and names
  // only the failed file, and copying goes on past it.
  ASSERT_TRUE(result.failed());
  EXPECT_NE(result.message().find("In99.vlk"), std::string::npos) << result.message();
  EXPECT_EQ(result.message().find("DrugOP.vlk"), std::string::npos) << result.message();
  EXPECT_EQ(ReadAll(Backups() / "240305" / "Files" / "DBI" / "DrugOP.vlk"), std::string(300, 'D'));
  EXPECT_FALSE(platform.busyCursor);
}

TEST_F(LocalBackup, IsNotMadeWhenBackupsAreSuppressed) {
  WriteAll(platform.programFolder / "nobackup.txt", "");
  // A suppressed backup still reports success, so callers cannot tell a skip from a copy by the
  // result.
  EXPECT_TRUE(maintenance::LocalBackup(app));
  EXPECT_FALSE(fs::exists(Backups()));

  fs::remove(platform.programFolder / "nobackup.txt");
  // ExceptionalClose both suppresses backups and requests the program's exit.
  maintenance::ExceptionalClose(app);
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_TRUE(maintenance::LocalBackup(app));
  EXPECT_FALSE(fs::exists(Backups()));
}

using BackupMenu = BackupTest;

TEST_F(BackupMenu, OpensTheBackupsFolderMakingItWhenMissing) {
  maintenance::OpenBackupsFolder(app);
  EXPECT_TRUE(fs::is_directory(Backups()));
  // The folder is made before it is opened, and it is passed with a trailing separator.
  EXPECT_EQ(platform.openedFolders, std::vector<fs::path>{Backups() / ""});
}

using FolderCopy = BackupTest;

TEST_F(FolderCopy, CopiesFilesFoldersAndLinksButNoTemporaryOrSpecialFile) {
  const fs::path source = temp.path() / "source";
  WriteAll(source / "a.txt", "a");
  WriteAll(source / "sub" / "b.txt", "b");
  WriteAll(source / ".In99.vlk.tormo-tmp-Zz09aa", "temporary");
  fs::create_symlink("a.txt", source / "link");
  ASSERT_EQ(::mkfifo((source / "pipe").c_str(), 0600), 0);
  const fs::path target = temp.path() / "target";
  WriteAll(target / "a.txt", "old");

  // An empty failure list means every entry was copied; the old a.txt is overwritten.
  EXPECT_TRUE(maintenance::CopyFolderTree(source, target).empty());

  EXPECT_EQ(FilesUnder(target), (std::map<std::string, std::string>{
                                    {"a.txt", "a"}, {"link", "a"}, {"sub/b.txt", "b"}}));
  // The link is recreated as a link (FilesUnder read through it to get "a"). The FIFO is skipped
  // rather than read, and the .tormo-tmp- file is left out.
  EXPECT_TRUE(fs::is_symlink(target / "link"));
  EXPECT_FALSE(fs::exists(target / "pipe"));
}

TEST_F(FolderCopy, RefusesToCopyAFolderIntoItself) {
  const fs::path source = temp.path() / "source";
  WriteAll(source / "a.txt", "a");
  const auto failures = maintenance::CopyFolderTree(source, source / "inner");
  // Copying a folder into its own subfolder is refused as one failure before the target is
  // created, so the copy cannot recurse into itself.
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_FALSE(fs::exists(source / "inner"));
}

}  // namespace
