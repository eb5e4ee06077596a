/*
 * Builds, checks and unpacks ZIP archives of a data folder with libzip, zlib's crc32 and POSIX
 * file calls. ZipFolder adds every file that ArchivedFiles lists, and libzip writes the archive
 * only at zip_close. CheckArchive reads each entry back through one 1 MiB buffer, recomputing its
 * size and CRC-32, and can hand the bytes to an EntryBytes callback. UnpackArchive is such a
 * callback: it creates each file exclusively, writes the chunks, and syncs and closes the file on
 * the entry's final call. The archive and entry handles are owned by unique_ptr deleters.
 */
#include "maintenance/zip_archive.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "storage/record_file.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;

// Turns the code zip_open leaves in its int into text; the init/fini pair releases the error's
// storage.
std::string LibzipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

struct ZipCloser {
  // zip_discard abandons the archive unwritten, so any early return in ZipFolder leaves nothing
  // behind from libzip.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

bool IsFolderEntry(std::string_view name) { return !name.empty() && name.back() == '/'; }

void CollectFiles(const fs::path& folder, const std::string& prefix,
                  std::vector<std::string>& files) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    // Not followed: a link is neither a file nor a folder of the data folder.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) continue;
    if (fs::is_directory(status)) {
      // Paths are joined with "/" whatever the platform's separator.
      CollectFiles(entry.path(), prefix + name + "/", files);
    } else if (fs::is_regular_file(status) && !storage::IsTemporaryName(name)) {
      files.push_back(prefix + name);
    }
  }
}

}  // namespace

std::vector<std::string> ArchivedFiles(const fs::path& folder) {
  std::vector<std::string> files;
  CollectFiles(folder, {}, files);
  // The sort is by bytes, so "B/x" comes before "a".
  std::sort(files.begin(), files.end());
  return files;
}

ZipOutcome ZipFolder(const fs::path& folder, const fs::path& archive) {
  const std::vector<std::string> files = ArchivedFiles(folder);
  if (files.empty()) return {false, "no files in " + folder.string()};
  std::error_code ec;
  fs::remove(archive, ec);

  int code = 0;
  // ZIP_TRUNCATE starts an empty archive even if the earlier remove failed.
  ZipHandle zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!zip) return {false, LibzipError(code)};
  for (const std::string& name : files) {
    const fs::path file = folder / name;
    // libzip reads the file only at zip_close, so a file changed in between is archived as it is
    // then.
    zip_source_t* source = zip_source_file(zip.get(), file.c_str(), 0, 0);
    if (source == nullptr) return {false, name + ": " + zip_strerror(zip.get())};
    const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
      // A source that zip_file_add refused still belongs to the caller and is freed here.
      zip_source_free(source);
      return {false, name + ": " + zip_strerror(zip.get())};
    }
    if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) !=
        0) {
      return {false, name + ": " + zip_strerror(zip.get())};
    }
  }
  // The archive is written here, through a temporary file of the archiver's
  // own that is renamed over the name only when it is complete.
  if (zip_close(zip.get()) != 0) {
    std::string error = zip_strerror(zip.get());
    // A failed close leaves no archive under the name.
    fs::remove(archive, ec);
    return {false, error};
  }
  // A successful zip_close has freed the handle, so release keeps the deleter from discarding it a
  // second time.
  zip.release();
  return {true, {}};
}

bool ArchiveCheck::ok() const {
  // An archive that opened but holds no file entries counts as sound, since all_of over nothing is
  // true.
  return opened && std::all_of(entries.begin(), entries.end(),
                               [](const ArchiveEntry& e) { return e.ok; });
}

std::string ArchiveCheck::FirstError() const {
  if (!opened) return error;
  for (const ArchiveEntry& e : entries) {
    if (!e.ok) return e.name + ": " + e.error;
  }
  return {};
}

ArchiveCheck CheckArchive(const fs::path& archive, const EntryBytes& onBytes) {
  ArchiveCheck check;
  int code = 0;
  // ZIP_CHECKCONS makes libzip check the archive's structure as it opens it.
  ZipHandle zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!zip) {
    check.error = LibzipError(code);
    return check;
  }
  check.opened = true;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  std::vector<std::uint8_t> chunk(1 << 20);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    ArchiveEntry entry;
    if (zip_stat_index(zip.get(), index, 0, &stat) != 0) {
      // An entry whose header cannot be read is recorded as "#<index>" and counts as failed.
      entry.name = "#" + std::to_string(i);
      entry.error = zip_strerror(zip.get());
      check.entries.push_back(std::move(entry));
      continue;
    }
    entry.name = stat.name != nullptr ? stat.name : "";
    entry.size = stat.size;
    entry.crc = stat.crc;
    // Folder entries are neither read nor recorded, so they never reach the callback or the
    // result.
    if (IsFolderEntry(entry.name)) continue;
    EntryHandle file(zip_fopen_index(zip.get(), index, 0));
    if (!file) {
      entry.error = zip_strerror(zip.get());
      check.entries.push_back(std::move(entry));
      continue;
    }
    // The CRC is computed over the uncompressed bytes and then compared with the one the archive
    // records.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::uint64_t read = 0;
    bool failed = false;
    bool stopped = false;
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
      if (got < 0) {
        entry.error = zip_file_strerror(file.get());
        failed = true;
        break;
      }
      if (got == 0) break;
      const auto n = static_cast<std::size_t>(got);
      crc = crc32(crc, chunk.data(), static_cast<uInt>(n));
      read += n;
      if (onBytes && !onBytes(entry, std::span<const std::uint8_t>(chunk.data(), n), false)) {
        stopped = true;
        break;
      }
    }
    // The size check comes before the CRC. An entry recorded as 100 bytes that yields 90 reports
    // "size 90 instead of 100".
    if (!failed && !stopped && read != entry.size) {
      entry.error = "size " + std::to_string(read) + " instead of " + std::to_string(entry.size);
      failed = true;
    }
    // The cast matters because uLong may be 64 bits wide while the recorded CRC is 32.
    if (!failed && !stopped && static_cast<std::uint32_t>(crc) != entry.crc) {
      entry.error = "CRC error";
      failed = true;
    }
    // The final call is made for failed entries too, so a reader sees entry.ok false and the
    // error. A stopped entry gets no final call.
    entry.ok = !failed && !stopped;
    if (stopped) entry.error = "not read to its end";
    // A reader that refuses at the final call still has the entry recorded, with its ok as
    // computed, before reading stops.
    if (!stopped && onBytes && !onBytes(entry, {}, true)) stopped = true;
    check.entries.push_back(std::move(entry));
    if (stopped) break;
  }
  return check;
}

// For example, "a/b" is accepted, while "a//b", "a/", "../x", "a/./b" and "/x" are refused.
bool SafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t end = name.find('/', start);
    // With no further '/', substr with npos takes the rest of the name as the last part.
    std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
    if (end == std::string_view::npos) return part != "." && part != ".." && !part.empty();
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
}

ZipOutcome UnpackArchive(const fs::path& archive, const fs::path& folder) {
  std::string failure;
  // At most one file is open at a time: fd and target belong to the entry being written.
  int fd = -1;
  fs::path target;
  // Every failure closes the open file and deletes what it had written. Returning false stops
  // CheckArchive, but files finished before the failure stay in the folder.
  auto fail = [&](const std::string& name, const std::string& why) {
    failure = name + ": " + why;
    if (fd >= 0) ::close(fd);
    fd = -1;
    std::error_code ec;
    if (!target.empty()) fs::remove(target, ec);
    return false;
  };
  auto write = [&](const ArchiveEntry& entry, std::span<const std::uint8_t> chunk, bool last) {
    // An empty entry gets only its final call, and the file is created then.
    if (fd < 0) {
      // The entry's first bytes (or its end, for an empty file).
      if (!SafeEntryName(entry.name)) return fail(entry.name, "not a name inside the data folder");
      target = folder / entry.name;
      std::error_code ec;
      fs::create_directories(target.parent_path(), ec);
      if (ec) return fail(entry.name, ec.message());
      // O_EXCL refuses a file that already exists and O_NOFOLLOW refuses a link as the last part.
      // The mode 0644 is further limited by the umask.
      fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd < 0) {
        const int why = errno;
        // Clearing target keeps fail from deleting a file this unpacking did not create.
        target.clear();  // not this unpacking's file
        return fail(entry.name, std::strerror(why));
      }
    }
    for (std::size_t done = 0; done < chunk.size();) {
      const ssize_t n = ::write(fd, chunk.data() + done, chunk.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A write of 0 bytes makes no progress and is reported as EIO, which avoids an endless loop.
      if (n <= 0) return fail(entry.name, std::strerror(n < 0 ? errno : EIO));
      done += static_cast<std::size_t>(n);
    }
    if (!last) return true;
    // An entry with a size or CRC error loses the file written for it.
    if (!entry.ok) return fail(entry.name, entry.error);
    if (::fsync(fd) != 0) return fail(entry.name, std::strerror(errno));
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail(entry.name, std::strerror(errno));
    target.clear();
    return true;
  };
  const ArchiveCheck check = CheckArchive(archive, write);
  // A file still open once reading ends is closed, removed and reported as unfinished.
  if (fd >= 0) fail(target.filename().string(), "not read to its end");
  // The writer's failure is reported first. Entries that never reached the writer, such as those
  // whose header or data would not open, surface through check.ok.
  if (!failure.empty()) return {false, failure};
  if (!check.ok()) return {false, check.FirstError()};
  return {true, {}};
}

}  // namespace maintenance
