#pragma once
// ZIP archives of the data folder: written with Deflate at level 6 and
// CRC-32, read back entry by entry to check them, and unpacked into a new
// folder for a restore.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace maintenance {

// What an archive operation did: ok, or the archiver's error text.
struct ZipOutcome {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// The files an archive of the folder holds: every regular file under it and
// its subfolders, as paths relative to the folder with "/" between folders,
// in name order. Empty folders hold nothing, and the temporary files of
// whole-file writes are left out.
std::vector<std::string> ArchivedFiles(const std::filesystem::path& folder);

// Writes the archive of the folder (ArchivedFiles) at `archive`, replacing a
// file of that name: Deflate level 6, no password, no comment. On failure
// the archive is not there and the error says why.
ZipOutcome ZipFolder(const std::filesystem::path& folder, const std::filesystem::path& archive);

// One entry of an archive as it was read back.
struct ArchiveEntry {
  std::string name;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;  // as the archive records it
  bool ok = false;        // read whole and its CRC-32 matches
  std::string error;
};

struct ArchiveCheck {
  bool opened = false;
  std::string error;  // why the archive could not be opened
  std::vector<ArchiveEntry> entries;
  // Opened, and every entry read back whole with its CRC-32.
  bool ok() const;
  // The first failure, for one line of a report.
  std::string FirstError() const;
};

// What a reader of the entries gets: each entry's bytes chunk by chunk as
// they are read (last false), then one call with no bytes once the entry is
// read whole and checked (last true; entry.ok says whether it is sound).
// Returning false stops the reading.
using EntryBytes = std::function<bool(const ArchiveEntry& entry,
                                      std::span<const std::uint8_t> chunk, bool last)>;

// Reads every entry of the archive back and checks its CRC-32, handing the
// bytes to onBytes when it is given.
ArchiveCheck CheckArchive(const std::filesystem::path& archive, const EntryBytes& onBytes = {});

// Whether an entry name may be unpacked below a folder: relative, "/"
// between its parts, no empty, "." or ".." part, no backslash.
bool SafeEntryName(std::string_view name);

// Unpacks every entry of the archive below `folder` (which must exist),
// checking each entry's CRC-32; an entry of an unsafe name, a failed check or
// a file that exists already stops it with the reason.
ZipOutcome UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace maintenance
