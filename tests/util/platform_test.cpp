/*
 * Tests the desktop platform layer: parsing a mount table into drives, the single-instance lock,
 * and ending processes by executable name. Mount parsing takes any input stream and a
 * removable-device predicate, so it runs on fixed text. The lock tests use the InstanceLock
 * fixture, which points HOME, XDG_DATA_HOME and TMPDIR into a temporary folder through ScopedEnv
 * and unsets XDG_RUNTIME_DIR; they then create DesktopPlatform objects for a program folder and
 * read the InstanceCheck each claim returns. The process test forks real children running a
 * renamed copy of sleep and reaps them with waitpid.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fakes.h"
#include "util/platform.h"

namespace {

// Only lines whose device is under /dev become drives, in file order; the proc and tmpfs lines are
// dropped, each root gains a trailing slash, and the octal escape \040 in a mount point becomes a
// space.
TEST(MountTable, BlockDevicesBecomeDrivesAndRemovableOnesAreMarked) {
  std::istringstream mounts(
      "proc /proc proc rw,nosuid 0 0\n"
      "/dev/sda2 / ext4 rw,relatime 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "/dev/sdb1 /media/amal/USB\\040DISK vfat rw 0 0\n"
      "/dev/mmcblk0p1 /mnt/card vfat rw 0 0\n");
  // The predicate answers true only for the card device, yet the USB mount is expected to be
  // removable too, so the parser marks that drive without the predicate.
  auto drives = util::ParseMountTable(
      mounts, [](const std::string& device) { return device == "/dev/mmcblk0p1"; });
  ASSERT_EQ(drives.size(), 4u);
  struct Expected {
    const char* root;
    bool removable;
  };
  const Expected expected[] = {{"/", false},
                               {"/home/", false},
                               {"/media/amal/USB DISK/", true},
                               {"/mnt/card/", true}};
  for (std::size_t i = 0; i < drives.size(); ++i) {
    EXPECT_EQ(drives[i].root.string(), expected[i].root) << i;
    EXPECT_EQ(drives[i].removable, expected[i].removable) << i;
  }
}

}  // namespace

// --- the single-instance lock ---

namespace {

namespace fs = std::filesystem;
using util::InstanceClaim;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  // Copying is deleted so that each saved value is restored by one object only.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  // Restores in the reverse order of Set calls, so if one name was set twice, the value saved
  // first, from before the test, is written last and wins.
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }
  // Records the current value, or its absence, before changing it; a nullopt value unsets the
  // variable.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// symlink_status reports a link's own mode rather than its target's, so a planted link cannot pass
// for the real folder.
fs::perms Mode(const fs::path& path) {
  return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// The error_code form lists a missing or unreadable folder as empty instead of throwing, which the
// tests use to check that nothing was created.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) entries.push_back(e.path());
  return entries;
}

// Every folder of the platform under one temporary root; the settings store
// is root/data/tormo/pimdata, the folder of its own locks root/data/tormo/run.
class InstanceLock : public ::testing::Test {
 protected:
  // Members are built before this body runs, so temp already exists; env is declared after temp,
  // so it is destroyed first and the variables are restored before the folder is removed.
  InstanceLock() {
    fs::create_directories(temp / "program");
    fs::create_directories(temp / "home");
    fs::create_directories(temp / "tmp");
    env.Set("HOME", (temp / "home").string());
    env.Set("XDG_DATA_HOME", (temp / "data").string());
    env.Set("TMPDIR", (temp / "tmp").string());
    // Unset by default, so a test gets the fallback run folder under the data home unless it sets
    // a runtime folder itself.
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
  }

  fs::path Program() const { return temp / "program"; }
  fs::path OwnRunFolder() const { return temp / "data" / "tormo" / "run"; }

  // A private folder, as a session's runtime folder is.
  fs::path PrivateRuntime() {
    fs::create_directories(temp / "runtime");
    // owner_all alone leaves no access for group or others.
    fs::permissions(temp / "runtime", fs::perms::owner_all);
    return temp / "runtime";
  }

  // The lock file of the program folder, made by a claim that has ended.
  fs::path LockFile() {
    {
      // The platform is destroyed at the end of this block, ending its claim, before the run
      // folder is listed.
      util::DesktopPlatform first(Program());
      EXPECT_EQ(first.ClaimSingleInstance().claim, InstanceClaim::Claimed);
    }
    // The single file left in the run folder is taken as the lock; an empty path is returned when
    // that count is wrong, which the caller's ASSERT catches.
    auto files = Entries(OwnRunFolder());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files[0];
  }

  testing_support::TempFolder temp;
  ScopedEnv env;
};

// The second platform names the same folder with a trailing slash and is still refused; a repeated
// claim by the holder stays Claimed, and a refusal carries an empty reason.
TEST_F(InstanceLock, TwoClaimsOnOneProgramFolderConflictEvenInOneProcess) {
  env.Set("XDG_RUNTIME_DIR", PrivateRuntime().string());
  fs::create_directories(temp / "other");
  auto first = std::make_unique<util::DesktopPlatform>(Program());
  util::DesktopPlatform second(Program() / "");  // the same folder, written otherwise
  util::DesktopPlatform other(temp / "other");

  EXPECT_EQ(first->ClaimSingleInstance().claim, InstanceClaim::Claimed);
  EXPECT_EQ(first->ClaimSingleInstance().claim, InstanceClaim::Claimed);  // still its own
  const util::InstanceCheck refused = second.ClaimSingleInstance();
  EXPECT_EQ(refused.claim, InstanceClaim::AnotherInstance);
  EXPECT_EQ(refused.reason, "");
  EXPECT_EQ(other.ClaimSingleInstance().claim, InstanceClaim::Claimed);
  // Two lock files in the private runtime folder: one for the program folder, shared by first and
  // second, and one for the other folder.
  EXPECT_EQ(Entries(temp / "runtime").size(), 2u);

  // Destroying the holder releases the lock, so the same object that was refused can now claim.
  first.reset();  // the first run ends
  EXPECT_EQ(second.ClaimSingleInstance().claim, InstanceClaim::Claimed);
}

// Each runtime value, unset, empty, missing or shared, must send the lock to the run folder under
// the data home, created with mode owner_all.
TEST_F(InstanceLock, WithoutAPrivateRuntimeFolderTheLockLivesInAFolderOfTheUsersOwn) {
  // A shared folder such as /tmp, a missing one, or none at all.
  fs::create_directories(temp / "shared");
  // All permissions plus the sticky bit, as a shared temporary folder has.
  fs::permissions(temp / "shared", fs::perms::all | fs::perms::sticky_bit);
  for (const std::optional<std::string>& runtime :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>((temp / "missing").string()),
        std::optional<std::string>((temp / "shared").string())}) {
    SCOPED_TRACE(runtime.value_or("(unset)"));
    // A ScopedEnv per iteration puts the fixture's unset value back before the next case.
    ScopedEnv scoped;
    scoped.Set("XDG_RUNTIME_DIR", runtime);
    {
      util::DesktopPlatform first(Program());
      util::DesktopPlatform second(Program());
      EXPECT_EQ(first.ClaimSingleInstance().claim, InstanceClaim::Claimed);
      EXPECT_EQ(second.ClaimSingleInstance().claim, InstanceClaim::AnotherInstance);
    }
    // The run folder stays between iterations yet holds one entry each time, so every case uses
    // the same lock file name.
    EXPECT_EQ(Mode(OwnRunFolder()), fs::perms::owner_all);
    EXPECT_EQ(Entries(OwnRunFolder()).size(), 1u);
    // Nothing is written to the shared folder or to TMPDIR, and the missing runtime folder is not
    // created.
    EXPECT_TRUE(Entries(temp / "shared").empty());
    EXPECT_TRUE(Entries(temp / "tmp").empty());
    EXPECT_FALSE(fs::exists(temp / "missing"));
  }
}

// Whatever replaces the lock file, the claim must answer NotChecked with a reason naming the lock
// path, and must neither follow a link nor change its target.
TEST_F(InstanceLock, WhatIsPlantedAtTheLocksPlaceIsNeitherFollowedNorTouched) {
  const fs::path lock = LockFile();
  ASSERT_FALSE(lock.empty());
  const fs::path target = temp / "target";
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"symlink to a missing file", [&] { fs::create_symlink(target, lock); }},
      {"symlink to a file",
       [&] {
         std::ofstream(target) << "keep";
         fs::create_symlink(target, lock);
       }},
      {"symlink to a folder",
       [&] {
         fs::create_directory(target);
         fs::create_symlink(target, lock);
       }},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
      {"folder", [&] { fs::create_directory(lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all on a symlink removes the link, not what it points to; both paths are cleared so
    // each case starts from nothing.
    fs::remove_all(lock);
    fs::remove_all(target);
    c.plant();
    // Recorded so the test can check that the claim neither created nor deleted the target.
    const bool targetExisted = fs::exists(target);

    util::DesktopPlatform platform(Program());
    const util::InstanceCheck check = platform.ClaimSingleInstance();

    EXPECT_EQ(check.claim, InstanceClaim::NotChecked);
    EXPECT_NE(check.reason.find(lock.string()), std::string::npos) << check.reason;
    EXPECT_EQ(fs::exists(target), targetExisted);
    if (fs::is_regular_file(target)) {
      std::ifstream in(target);
      std::string text;
      in >> text;
      EXPECT_EQ(text, "keep");
    }
    if (fs::is_directory(target)) {
      EXPECT_TRUE(Entries(target).empty());
    }
  }
}

// The run folder is refused if group or others can write it, if it is a symlink or a file, or if
// it cannot be made because the data folder is a file; the reason must name the run folder's path.
TEST_F(InstanceLock, AFolderItCannotTrustOrMakeGivesNoClaim) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"run folder writable by the group",
       [&] {
         fs::create_directories(OwnRunFolder());
         fs::permissions(OwnRunFolder(), fs::perms::owner_all | fs::perms::group_all);
       }},
      {"run folder writable by everyone",
       [&] {
         fs::create_directories(OwnRunFolder());
         fs::permissions(OwnRunFolder(), fs::perms::all);
       }},
      {"run folder is a symlink to a private folder",
       [&] {
         fs::create_directories(OwnRunFolder().parent_path());
         fs::create_symlink(PrivateRuntime(), OwnRunFolder());
       }},
      {"run folder is a file",
       [&] {
         fs::create_directories(OwnRunFolder().parent_path());
         std::ofstream(OwnRunFolder()) << "x";
       }},
      {"data folder is a file", [&] { std::ofstream(temp / "data") << "x"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(temp / "data");
    fs::remove_all(temp / "runtime");
    c.spoil();

    util::DesktopPlatform platform(Program());
    const util::InstanceCheck check = platform.ClaimSingleInstance();

    EXPECT_EQ(check.claim, InstanceClaim::NotChecked);
    EXPECT_NE(check.reason.find(OwnRunFolder().string()), std::string::npos) << check.reason;
    // In the symlink case the private folder it points to must stay empty, so the link was not
    // followed.
    EXPECT_TRUE(Entries(temp / "runtime").empty());
  }
}

TEST_F(InstanceLock, ARunFolderOfAnotherUserIsRefused) {
  // chown to another user needs root, so other users skip this test.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  fs::create_directories(OwnRunFolder());
  fs::permissions(OwnRunFolder(), fs::perms::owner_all);
  // 65534 serves only as a user id other than root's: an owner-only run folder with another owner
  // must still be refused, and nothing is created inside it.
  ASSERT_EQ(::chown(OwnRunFolder().c_str(), 65534, 65534), 0);

  util::DesktopPlatform platform(Program());
  const util::InstanceCheck check = platform.ClaimSingleInstance();

  EXPECT_EQ(check.claim, InstanceClaim::NotChecked);
  EXPECT_TRUE(Entries(OwnRunFolder()).empty());
}

}  // namespace

namespace {

// A running copy of `sleep` under the given file name; the caller reaps it.
pid_t StartSleeping(const std::filesystem::path& executable) {
  // Under this name, /proc/<pid>/exe of the child ends in the chosen file name once exec has run;
  // the child sleeps 30 seconds.
  std::filesystem::copy_file("/bin/sleep", executable);
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  const pid_t pid = ::fork();
  // In the child: execl replaces the process; _exit(127) runs only if exec fails, and skips exit
  // handlers and buffered output copied from the parent.
  if (pid == 0) {
    ::execl(executable.c_str(), executable.c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // -1 if fork failed, which the caller's ASSERT_GT catches.
  return pid;
}

// Reaps the child: the signal that ended it (-1 for a normal exit).
int EndingSignal(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // -1 when the child exited normally, including the 127 from a failed exec.
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(EndPrograms, OnlyProcessesWhoseExecutableHasTheNameAreAskedToEnd) {
  testing_support::TempFolder temp;
  // Names of this test's own, so that no other program of the machine is touched.
  const std::string name = "tormo-end-test-" + std::to_string(::getpid());
  const pid_t named = StartSleeping(temp / name);
  const pid_t other = StartSleeping(temp / (name + "-other"));
  ASSERT_GT(named, 0);
  ASSERT_GT(other, 0);
  // Wait until the first child runs its new executable.
  for (int i = 0; i < 200; ++i) {
    // Between fork and exec the child's exe link still names the test binary; polling up to 200
    // times at 10 ms, about 2 seconds, waits for the copy's name so EndProgramsNamed sees the
    // renamed process.
    std::error_code ec;
    if (std::filesystem::read_symlink("/proc/" + std::to_string(named) + "/exe", ec).filename() ==
        name) {
      break;
    }
    ::usleep(10000);
  }
  util::DesktopPlatform platform(temp.path() / "program");
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The upper-case name still matches, and the count is 1 because the "-other" executable, whose
  // name only begins with the same text, is not matched.
  EXPECT_EQ(platform.EndProgramsNamed(upper), 1);  // compared without case
  EXPECT_EQ(EndingSignal(named), SIGTERM);
  // The other one was left alone; the test stops it itself.
  EXPECT_EQ(::waitpid(other, nullptr, WNOHANG), 0);
  ::kill(other, SIGKILL);
  // The WNOHANG wait above returns 0 only while that child still runs; the test's own SIGKILL ends
  // it, and it is reaped here.
  EXPECT_EQ(EndingSignal(other), SIGKILL);
  // ExecutablePath names the running test binary.
  EXPECT_EQ(platform.ExecutablePath().filename(), "util_tests");
}

}  // namespace
