#include "storage/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace storage {
namespace {

std::string Describe(const char* what, const std::filesystem::path& file, int err) {
  return std::string(what) + " " + file.string() + "\n" + std::strerror(err);
}

IoStatus ReadFailed(const std::filesystem::path& file, int err) {
  return IoStatus::Failed(Describe("تعذرت قراءة الملف", file, err));
}

IoStatus WriteFailed(const std::filesystem::path& file, int err) {
  return IoStatus::Failed(Describe("تعذر حفظ البيانات في الملف", file, err));
}

IoStatus NotARegularFile(const std::filesystem::path& file) {
  return IoStatus::Failed("تعذرت قراءة الملف " + file.string() +
                          "\nليس ملف بيانات عاديا (مجلد او جهاز او انبوب)");
}

IoStatus TooLarge(const std::filesystem::path& file, std::size_t maxBytes) {
  return IoStatus::Failed("تعذرت قراءة الملف " + file.string() +
                          "\nحجم الملف اكبر من المسموح به (" + std::to_string(maxBytes) + " بايت)");
}

void Zero(std::span<std::uint8_t> bytes) { std::fill(bytes.begin(), bytes.end(), std::uint8_t{0}); }

// Writes all bytes at the given offset; false with errno set on failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports the result (a delayed write error shows here).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens a file for reading without waiting: a FIFO without a writer or a
// device would block a plain open. Anything but a regular file is refused;
// the descriptor returned reads normally (blocking) again.
struct OpenedForReading {
  int fd = -1;
  int err = 0;          // errno of a failed open (ENOENT: the file is missing)
  bool regular = true;  // false: refused, not a regular file
  off_t size = 0;
};

OpenedForReading OpenRegularForReading(const std::filesystem::path& file) {
  OpenedForReading r;
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.err = errno;
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.err = errno;
    ::close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.regular = false;
    ::close(fd);
    return r;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  r.fd = fd;
  r.size = st.st_size;
  return r;
}

// The marks of the temporary names: ".<name>" + kTempMark + kTempSuffixLength
// letters or digits; earlier builds wrote "<name>" + kOldTempMark + pid.
constexpr std::string_view kTempMark = ".tormo-tmp-";
constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kOldTempMark = ".tmp-";
constexpr std::string_view kTempLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Random letters for a temporary name. The kernel's generator normally; if
// it cannot answer, the descriptor-free fallback mixes the process id, the
// attempt and the stack address (randomised per run), which is enough since
// exclusive creation settles any clash.
std::string RandomSuffix(unsigned attempt) {
  unsigned char random[kTempSuffixLength] = {};
  ssize_t got = ::getrandom(random, sizeof random, GRND_NONBLOCK);
  if (got != static_cast<ssize_t>(sizeof random)) {
    std::uint64_t mix = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                        reinterpret_cast<std::uintptr_t>(&random) ^
                        (attempt * 0xBF58476D1CE4E5B9ull);
    for (auto& b : random) {
      mix ^= mix >> 29;
      mix *= 0x94D049BB133111EBull;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string suffix;
  for (unsigned char b : random) suffix += kTempLetters[b % kTempLetters.size()];
  return suffix;
}

// Creates a temporary file of a new name next to the file (O_EXCL: an
// existing file of that name is never opened). -1 with errno on failure.
std::filesystem::path TemporaryPath(const std::filesystem::path& file, unsigned attempt) {
  return file.parent_path() /
         ("." + file.filename().string() + std::string(kTempMark) + RandomSuffix(attempt));
}

int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temp) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = TemporaryPath(file, attempt);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The whole-file lock a write holds on its temporary file until it is
// renamed, so that the start-up cleaning of another workstation leaves it.
struct flock WholeFile(short type) {
  struct flock region {};
  region.l_type = type;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = 0;
  return region;
}

// Gives the temporary file the mode and owner of the file it replaces. An
// owner that this user may not give is left as it is; a mode the file
// system does not keep is not worth failing the write for.
bool TakeModeAndOwner(int fd, const std::filesystem::path& file) {
  struct stat old {};
  if (::stat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid) {
      [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  // After the owner: a change of owner may clear the set-id bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) {
    return errno == EPERM || errno == EOPNOTSUPP || errno == ENOTSUP || errno == ENOSYS;
  }
  return true;
}

}  // namespace

IoStatus ReadRecords(const std::filesystem::path& file, std::size_t recordLength,
                     std::size_t first, std::size_t count, std::span<std::uint8_t> out) {
  if (recordLength == 0 || first == 0 || count == 0) {
    Zero(out);
    return IoStatus::Ok();
  }
  OpenedForReading opened = OpenRegularForReading(file);
  Fd fd(opened.fd);
  if (!fd.valid()) {
    Zero(out);
    if (!opened.regular) return NotARegularFile(file);
    if (opened.err == ENOENT) {
      // Opening a record file that does not exist creates it empty.
      int created =
          ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
      if (created >= 0) ::close(created);
      return IoStatus::Ok();
    }
    return ReadFailed(file, opened.err);
  }
  // Only the records asked for are read; the rest of out is zero.
  std::size_t want = std::min(out.size(), recordLength * count);
  Zero(out.subspan(want));
  return ReadAt(fd.get(), file, (first - 1) * recordLength, out.first(want));
}

IoStatus MapRecords(const std::filesystem::path& file, std::size_t recordLength,
                    std::size_t first, std::size_t count, std::span<std::uint8_t> out) {
  if (recordLength == 0 || first == 0 || count == 0) return ReadRecords(file, recordLength, first, count, out);
  OpenedForReading opened = OpenRegularForReading(file);
  Fd fd(opened.fd);
  if (!fd.valid()) return ReadRecords(file, recordLength, first, count, out);
  const std::size_t want = std::min(out.size(), recordLength * count);
  const std::uint64_t offset = static_cast<std::uint64_t>(first - 1) * recordLength;
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(opened.size, 0));
  const std::size_t held =
      size > offset ? static_cast<std::size_t>(std::min<std::uint64_t>(want, size - offset)) : 0;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(out.data());
  const std::uintptr_t mapFrom = (start + page - 1) / page * page;
  const std::uintptr_t mapTo = (start + held) / page * page;
  std::size_t mapped = 0;
  if (page > 0 && (start - offset) % page == 0 && mapTo > mapFrom) {
    void* at = ::mmap(reinterpret_cast<void*>(mapFrom), mapTo - mapFrom, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_FIXED, fd.get(),
                      static_cast<off_t>(offset + (mapFrom - start)));
    if (at != MAP_FAILED) mapped = mapTo - mapFrom;
  }
  if (mapped == 0) return ReadRecords(file, recordLength, first, count, out);
  // The part before the first whole page and the part after the last one.
  const std::size_t head = mapFrom - start;
  const std::size_t tailFrom = mapTo - start;
  if (IoStatus s = ReadAt(fd.get(), file, offset, out.first(head)); !s) return s;
  if (IoStatus s = ReadAt(fd.get(), file, offset + tailFrom, out.subspan(tailFrom, held - tailFrom));
      !s) {
    return s;
  }
  Zero(out.subspan(held));
  return IoStatus::Ok();
}

IoStatus ReadAt(int fd, const std::filesystem::path& file, std::uint64_t offset,
                std::span<std::uint8_t> out) {
  // The bytes the file holds are read straight into out; only what lies
  // past its end is zeroed, so a fresh table is written once, not twice.
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::pread(fd, out.data() + done, out.size() - done,
                        static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      Zero(out);
      return ReadFailed(file, err);
    }
    if (n == 0) break;  // end of file: the rest is zero
    done += static_cast<std::size_t>(n);
  }
  Zero(out.subspan(done));
  return IoStatus::Ok();
}

IoStatus WriteAt(int fd, const std::filesystem::path& file, std::uint64_t offset,
                 std::span<const std::uint8_t> bytes) {
  if (!WriteAll(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) || ::fsync(fd) != 0) {
    return WriteFailed(file, errno);
  }
  return IoStatus::Ok();
}

IoStatus WriteRecord(const std::filesystem::path& file, std::size_t recordLength, std::size_t n,
                     std::span<const std::uint8_t> record) {
  if (n == 0 || recordLength == 0) return IoStatus::Ok();
  Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  if (fd.get() < 0) return WriteFailed(file, errno);
  std::size_t size = std::min(record.size(), recordLength);
  // Any gap between the old end of the file and the record reads as zeros.
  if (!WriteAll(fd.get(), record.data(), size, static_cast<off_t>((n - 1) * recordLength))) {
    return WriteFailed(file, errno);
  }
  if (size < recordLength) {
    std::uint8_t zeros[256] = {};
    std::size_t rest = recordLength - size;
    off_t at = static_cast<off_t>((n - 1) * recordLength + size);
    while (rest > 0) {
      std::size_t k = std::min(rest, sizeof zeros);
      if (!WriteAll(fd.get(), zeros, k, at)) return WriteFailed(file, errno);
      rest -= k;
      at += static_cast<off_t>(k);
    }
  }
  if (!fd.Close()) return WriteFailed(file, errno);
  return IoStatus::Ok();
}

IoStatus ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> content) {
  FileReplacements replacement;
  if (IoStatus staged = replacement.Stage(file, content); !staged) return staged;
  return replacement.Commit();
}

IoStatus ReadRecordsIfPresent(const std::filesystem::path& file, std::size_t recordLength,
                              std::size_t first, std::size_t count, std::span<std::uint8_t> out,
                              bool* present) {
  Zero(out);
  OpenedForReading opened = OpenRegularForReading(file);
  Fd fd(opened.fd);
  if (present) *present = fd.valid() || !opened.regular || opened.err != ENOENT;
  if (!fd.valid()) {
    if (!opened.regular) return NotARegularFile(file);
    if (opened.err == ENOENT) return IoStatus::Ok();
    return ReadFailed(file, opened.err);
  }
  if (recordLength == 0 || first == 0 || count == 0) return IoStatus::Ok();
  std::size_t want = std::min(out.size(), recordLength * count);
  return ReadAt(fd.get(), file, (first - 1) * recordLength, out.first(want));
}

IoStatus FileReplacements::Stage(const std::filesystem::path& file,
                                 std::span<const std::uint8_t> content) {
  std::filesystem::path temp;
  const int fd = CreateTemporary(file, temp);
  if (fd < 0) return WriteFailed(file, errno);
  // Best effort, as ReplaceFile: the lock keeps another workstation's
  // start-up from removing the file before Commit.
  struct flock held = WholeFile(F_WRLCK);
  ::fcntl(fd, F_OFD_SETLK, &held);
  if (!TakeModeAndOwner(fd, file) || !WriteAll(fd, content.data(), content.size(), 0) ||
      ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return WriteFailed(file, err);
  }
  for (Staged& staged : staged_) {
    if (staged.file == file) {
      ::close(staged.fd);
      ::unlink(staged.temp.c_str());
      staged.temp = temp;
      staged.fd = fd;
      return IoStatus::Ok();
    }
  }
  staged_.push_back({file, temp, fd});
  return IoStatus::Ok();
}

IoStatus FileReplacements::Commit() {
  IoStatus status = IoStatus::Ok();
  std::vector<std::filesystem::path> folders;
  std::size_t done = 0;
  for (; done < staged_.size(); ++done) {
    Staged& staged = staged_[done];
    if (::rename(staged.temp.c_str(), staged.file.c_str()) != 0) {
      status = WriteFailed(staged.file, errno);
      break;
    }
    // The content is on the disk already; closing drops the lock.
    ::close(staged.fd);
    staged.fd = -1;
    const std::filesystem::path folder = staged.file.parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(done));
  Discard();
  // Make the renames themselves durable.
  for (const auto& folder : folders) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
  }
  return status;
}

void FileReplacements::Discard() {
  for (Staged& staged : staged_) {
    if (staged.fd >= 0) ::close(staged.fd);
    ::unlink(staged.temp.c_str());
  }
  staged_.clear();
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& file) {
  return TemporaryPath(file, 0);
}

bool IsTemporaryName(std::string_view name) {
  auto allOf = [](std::string_view s, auto pred) {
    return std::all_of(s.begin(), s.end(),
                       [&](char c) { return pred(static_cast<unsigned char>(c)); });
  };
  // ".<name>.tormo-tmp-XXXXXX"
  if (name.size() > 1 + kTempMark.size() + kTempSuffixLength && name.front() == '.') {
    std::string_view suffix = name.substr(name.size() - kTempSuffixLength);
    std::string_view mark =
        name.substr(name.size() - kTempSuffixLength - kTempMark.size(), kTempMark.size());
    if (mark == kTempMark && allOf(suffix, [](unsigned char c) { return std::isalnum(c) != 0; })) {
      return true;
    }
  }
  // "<name>.tmp-<digits>"
  std::size_t at = name.rfind(kOldTempMark);
  if (at != std::string_view::npos && at > 0) {
    std::string_view digits = name.substr(at + kOldTempMark.size());
    return !digits.empty() && allOf(digits, [](unsigned char c) { return std::isdigit(c) != 0; });
  }
  return false;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return 0;
  int dirFd = ::dirfd(dir);
  int removed = 0;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
  }
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    // A write still under way holds a lock of its temporary file.
    Fd fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.valid()) {
      struct stat opened {};
      if (::fstat(fd.get(), &opened) != 0 || opened.st_ino != st.st_ino ||
          opened.st_dev != st.st_dev) {
        continue;
      }
      struct flock probe = WholeFile(F_WRLCK);
      if (::fcntl(fd.get(), F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) continue;
    }
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

IoStatus ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
  out.clear();
  OpenedForReading opened = OpenRegularForReading(file);
  Fd fd(opened.fd);
  if (!fd.valid()) return opened.regular ? ReadFailed(file, opened.err) : NotARegularFile(file);
  if (opened.size < 0 || static_cast<std::uint64_t>(opened.size) > maxBytes) {
    return TooLarge(file, maxBytes);
  }
  // The file may grow while it is read: one byte more than the bound tells.
  const std::size_t limit = std::min(maxBytes, SIZE_MAX - 1) + 1;
  std::string bytes(static_cast<std::size_t>(opened.size) + 1, '\0');
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      if (bytes.size() >= limit) return TooLarge(file, maxBytes);
      bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ReadFailed(file, errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  out = std::move(bytes);
  return IoStatus::Ok();
}

}  // namespace storage
