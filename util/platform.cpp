#include "util/platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <functional>
#include <string_view>
#include <system_error>

#include "storage/helpers.h"

extern char** environ;

namespace util {
namespace {

std::filesystem::path EnvFolder(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
  auto home = EnvFolder("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = ::getpwuid(::geteuid());
      user != nullptr && user->pw_dir != nullptr && *user->pw_dir != '\0') {
    return user->pw_dir;
  }
  std::error_code ec;
  home = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : home;
}

// The folder of tormo's own data ($XDG_DATA_HOME/tormo), made when missing.
std::filesystem::path TormoDataFolder() {
  auto data = EnvFolder("XDG_DATA_HOME");
  if (data.empty()) data = HomeFolder() / ".local" / "share";
  auto base = data / "tormo";
  std::error_code ec;
  std::filesystem::create_directories(base, ec);
  return base;
}

std::string Describe(std::string_view what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + "\n" + std::strerror(err);
}

// A folder only this user can write into: owned by the user, and neither
// its group nor others may write there.
bool PrivateFolder(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder of the instance locks: $XDG_RUNTIME_DIR when it is a private
// folder of this user; else tormo/run beside the settings store, made 0700.
// Empty, with the reason, when there is no folder this user can trust.
std::filesystem::path InstanceLockFolder(std::string& reason) {
  struct stat st {};
  auto runtime = EnvFolder("XDG_RUNTIME_DIR");
  if (!runtime.empty() && ::stat(runtime.c_str(), &st) == 0 && PrivateFolder(st)) return runtime;

  auto folder = TormoDataFolder() / "run";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    reason = Describe("تعذر انشاء المجلد", folder, errno);
    return {};
  }
  // Not followed when it is a symbolic link: the folder itself must be this
  // user's own.
  if (::lstat(folder.c_str(), &st) != 0) {
    reason = Describe("تعذرت قراءة المجلد", folder, errno);
    return {};
  }
  if (!PrivateFolder(st)) {
    reason = "المجلد " + folder.string() +
             " ليس مجلدا خاصا بهذا المستخدم (مالكه غيره او يمكن لغيره الكتابة فيه)";
    return {};
  }
  return folder;
}

bool Spawn(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> args;
  args.push_back(program);
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Children that ended since the last start are reaped here.
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  // The started program gets every signal, whatever this process blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed == 0;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string all(path);
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::filesystem::path candidate = std::filesystem::path(all.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// /sys/block/<disk>/removable for the disk a partition such as /dev/sdb1
// belongs to.
bool KernelSaysRemovable(const std::string& device) {
  std::string name = std::filesystem::path(device).filename().string();
  std::error_code ec;
  for (std::string disk = name; !disk.empty(); disk.pop_back()) {
    auto flag = std::filesystem::path("/sys/block") / disk / "removable";
    if (std::filesystem::exists(flag, ec)) {
      std::ifstream in(flag);
      int removable = 0;
      in >> removable;
      return removable == 1;
    }
  }
  return false;
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

DesktopPlatform::~DesktopPlatform() {
  if (instanceLock_ >= 0) ::close(instanceLock_);
}

std::filesystem::path DesktopPlatform::ProgramFolder() const { return programFolder_; }

std::filesystem::path DesktopPlatform::DesktopFolder() const {
  auto desktop = EnvFolder("XDG_DESKTOP_DIR");
  if (desktop.empty()) desktop = HomeFolder() / "Desktop";
  return desktop / "";
}

std::filesystem::path DesktopPlatform::SettingsStoreFolder() const {
  return TormoDataFolder() / "pimdata" / "";
}

std::filesystem::path DesktopPlatform::ProgramDriveRoot() const {
  // The folder that holds the program folder plays the drive root: backups
  // and exports go beside the program folder, as they go to the root of its
  // drive on Windows.
  auto folder = programFolder_.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  auto parent = folder.parent_path();
  if (parent.empty()) parent = ".";
  return parent / "";
}

std::vector<std::filesystem::path> DesktopPlatform::PathMarkerFolders() const {
  return {TormoDataFolder() / ""};
}

bool DesktopPlatform::RunningFromNetwork() const {
  if (storage::RunningFromNetwork(programFolder_.string())) return true;
  struct statfs fs{};
  if (::statfs(programFolder_.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return true;
    default:
      return false;
  }
}

InstanceCheck DesktopPlatform::ClaimSingleInstance() {
  if (instanceLock_ >= 0) return {};
  auto notChecked = [](std::string reason) {
    return InstanceCheck{InstanceClaim::NotChecked, std::move(reason)};
  };
  std::string reason;
  auto folder = InstanceLockFolder(reason);
  if (folder.empty()) return notChecked(reason);

  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(programFolder_, ec);
  std::string key = (ec ? programFolder_ : canonical).string();
  auto lockFile = folder / ("tormo-" + std::to_string(std::hash<std::string>{}(key)) + ".lock");
  // Neither a symbolic link nor a device or pipe planted at the lock's place
  // is followed, opened for long or written to.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return notChecked(Describe("تعذر فتح ملف القفل", lockFile, errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return notChecked("ملف القفل " + lockFile.string() + " ليس ملفا عاديا لهذا المستخدم");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return {InstanceClaim::AnotherInstance, {}};
    return notChecked(Describe("تعذر قفل الملف", lockFile, err));
  }
  instanceLock_ = fd;
  return {};
}

std::vector<Drive> ParseMountTable(std::istream& mounts,
                                   const std::function<bool(const std::string&)>& kernelRemovable) {
  // Every mounted block device; a device the kernel marks removable, or one
  // mounted under the usual places for removable media, counts as removable.
  std::vector<Drive> drives;
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    if (!(fields >> device >> mountPoint) || device.rfind("/dev/", 0) != 0) continue;
    // Spaces in mount points are written as \040.
    for (std::size_t at; (at = mountPoint.find("\\040")) != std::string::npos;) {
      mountPoint.replace(at, 4, " ");
    }
    Drive drive;
    drive.root = std::filesystem::path(mountPoint) / "";
    drive.label = mountPoint;
    bool mediaFolder = mountPoint.rfind("/media/", 0) == 0 || mountPoint.rfind("/run/media/", 0) == 0;
    drive.removable = mediaFolder || (kernelRemovable && kernelRemovable(device));
    drives.push_back(std::move(drive));
  }
  return drives;
}

std::vector<Drive> DesktopPlatform::Drives() const {
  std::ifstream mounts("/proc/self/mounts");
  return ParseMountTable(mounts, KernelSaysRemovable);
}

bool DesktopPlatform::OpenFolder(const std::filesystem::path& folder) {
  return Spawn("xdg-open", {folder.string()});
}

bool DesktopPlatform::StartProgram(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments) {
  return Spawn(program.string(), arguments);
}

bool DesktopPlatform::OpenRegionalSettings() {
  if (OnPath("gnome-control-center")) return Spawn("gnome-control-center", {"region"});
  if (OnPath("systemsettings")) return Spawn("systemsettings", {"kcm_regionandlang"});
  return false;
}

std::filesystem::path DesktopPlatform::ExecutablePath() const {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

int DesktopPlatform::EndProgramsNamed(std::string_view name) {
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = lower(std::string(name));
  const pid_t self = ::getpid();
  const uid_t user = ::geteuid();
  int asked = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string pidText = entry.path().filename().string();
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    if (pid == self) continue;
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != user) continue;
    std::error_code linkError;
    std::string exe = std::filesystem::read_symlink(entry.path() / "exe", linkError).string();
    if (linkError) continue;
    // A file replaced while it runs reads as "... (deleted)".
    constexpr std::string_view kDeleted = " (deleted)";
    if (exe.ends_with(kDeleted)) exe.resize(exe.size() - kDeleted.size());
    if (lower(std::filesystem::path(exe).filename().string()) != wanted) continue;
    if (::kill(pid, SIGTERM) == 0) ++asked;
  }
  return asked;
}

void DesktopPlatform::SetClipboardText(const std::string&) {}
void DesktopPlatform::SwitchKeyboardToArabic() {}
void DesktopPlatform::SetBusyCursor(bool) {}
void DesktopPlatform::Yield() {}

}  // namespace util
