#pragma once
// Fixed-length record files: record n (from 1) occupies bytes
// (n - 1) * length .. n * length - 1. There is no header and no count. Each
// operation opens the file, acts and closes it again.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The outcome of a file operation: an I/O failure carries a message in Arabic
// that a screen can show as it is.
class IoStatus {
 public:
  static IoStatus Ok() { return IoStatus(); }
  static IoStatus Failed(std::string message) {
    IoStatus s;
    s.ok_ = false;
    s.message_ = std::move(message);
    return s;
  }
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& message() const { return message_; }

 private:
  bool ok_ = true;
  std::string message_;
};

// Reads records first..first + count - 1 into out (count * length bytes).
// Missing or short records read as zero bytes; bytes of the file past the
// last record asked for are not read. A file that does not exist is created
// empty when its folder allows it, and reads as all zeros. Anything but a
// regular file (a folder, a FIFO, a device) is refused by name without
// waiting on it. On a failure out holds zeros.
IoStatus ReadRecords(const std::filesystem::path& file, std::size_t recordLength,
                     std::size_t first, std::size_t count, std::span<std::uint8_t> out);

// The same, for a command that reads the data folder and changes nothing:
// the parts of out that lie on whole pages are mapped from the file
// (private, copy on write: a change of the memory never reaches the file),
// the rest is read. out must lie at an address congruent to the records'
// offset in the file modulo the page size (a table whose record 1 starts on
// a page). Anything else (no such file, not a regular file, a failed map)
// goes the way of ReadRecords. The mapped pages follow later writes of the
// file until the memory is changed; the file must not be cut short while
// they are used, so this is for short runs that only read.
IoStatus MapRecords(const std::filesystem::path& file, std::size_t recordLength,
                    std::size_t first, std::size_t count, std::span<std::uint8_t> out);

// The same for a file that is not one of the data folder's own (a file
// brought from elsewhere): a missing file is not created and reads as zeros;
// *present (when given) tells whether it exists.
IoStatus ReadRecordsIfPresent(const std::filesystem::path& file, std::size_t recordLength,
                              std::size_t first, std::size_t count, std::span<std::uint8_t> out,
                              bool* present = nullptr);

// Writes one record in place. A shorter file is extended; the bytes between
// its old end and the record are zero.
IoStatus WriteRecord(const std::filesystem::path& file, std::size_t recordLength, std::size_t n,
                     std::span<const std::uint8_t> record);

// Reads and writes bytes at an offset of a file already open for reading
// and writing: the descriptor that holds a lock of the records, since on
// some network shares a locked region can only be read and written through
// the descriptor holding the lock. `file` names the file in the messages.
// A read past the end of the file gives zero bytes (and a failed read gives
// all zeros); a write is flushed to the disk before it returns.
IoStatus ReadAt(int fd, const std::filesystem::path& file, std::uint64_t offset,
                std::span<std::uint8_t> out);
IoStatus WriteAt(int fd, const std::filesystem::path& file, std::uint64_t offset,
                 std::span<const std::uint8_t> bytes);

// Replaces the whole file: the bytes go to a temporary file of a name of its
// own, created exclusively in the same folder (".<name>.tormo-tmp-XXXXXX"),
// which takes the old file's mode and owner, is flushed to disk and renamed
// over the old file. A new file gets mode 0644 less the umask. A failure
// (a full disk, a file-size limit) removes the temporary file and leaves the
// old file as it was.
IoStatus ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> content);

// Several whole-file replacements that land together: Stage writes the
// content to a temporary file beside the file it replaces, as ReplaceFile
// does (the old file's mode and owner, flushed to disk, locked), and nothing
// is renamed until Commit. A failure while staging leaves every file as it
// was; temporary files not committed are removed with the object.
class FileReplacements {
 public:
  FileReplacements() = default;
  ~FileReplacements() { Discard(); }
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  // A second stage of the same file takes the place of the first.
  IoStatus Stage(const std::filesystem::path& file, std::span<const std::uint8_t> content);
  // Renames the staged files over theirs in the order they were first
  // staged; stops at the first rename that fails (the files before it are
  // replaced, the others are not).
  IoStatus Commit();
  // Removes every staged temporary file.
  void Discard();

 private:
  struct Staged {
    std::filesystem::path file;
    std::filesystem::path temp;
    int fd = -1;
  };
  std::vector<Staged> staged_;
};

// A temporary name of its own for a file that will replace `file`:
// ".<name>.tormo-tmp-XXXXXX" in the same folder. The caller creates it
// exclusively (another process may have drawn the same name).
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

// Whether a file name is one of the temporary names of whole-file writes:
// ".<name>.tormo-tmp-XXXXXX", or "<name>.tmp-<digits>" of earlier builds.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files of whole-file writes that a run stopped short
// left in the folder: regular files of a temporary name only, and none that
// a write of another process still holds. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// Makes a write past the process's file-size limit fail with EFBIG (and so
// with the file's message) instead of ending the process with SIGXFSZ.
void IgnoreFileSizeSignal();

// Reads the whole of a small regular file: at most maxBytes bytes. A file
// that does not exist, is not a regular file (nothing waits on a FIFO or a
// device), holds more than maxBytes bytes or cannot be read fails with a
// message naming it, and out is left empty.
IoStatus ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);

}  // namespace storage
