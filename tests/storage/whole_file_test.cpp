// Whole-file replacement and whole-file reads: the temporary file of a write
// is a new file of its own that takes the old file's mode and owner; writers
// of one file never tear it; temporaries a stopped run left are cleaned away
// and nothing else is; small files are read only when they are regular files
// within their bound.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "storage/record_file.h"
#include "tests/storage/file_bytes.h"
#include "tests/support/fakes.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using storage_test::ByteVector;
using storage_test::FolderNames;
using storage_test::RandomBytes;
using storage_test::ReadFileBytes;
using storage_test::WriteFileBytes;

mode_t ModeOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

mode_t CurrentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

TEST(ReplaceFile, KeepsTheModeOfTheFileItReplaces) {
  struct Case {
    mode_t mode;  // of the old file; 0: no old file
    mode_t expected;
  };
  const std::vector<Case> cases = {
      {0600, 0600},
      {0640, 0640},
      {0444, 0444},
      {0, static_cast<mode_t>(0644 & ~CurrentUmask())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode));
    testing_support::TempFolder folder;
    const auto file = folder / "drugs.vlk";
    if (c.mode != 0) {
      WriteFileBytes(file, RandomBytes(1, 40));
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }
    const ByteVector content = RandomBytes(2, 100);

    ASSERT_TRUE(ReplaceFile(file, content).ok());

    EXPECT_EQ(ReadFileBytes(file), content);
    EXPECT_EQ(ModeOf(file), c.expected);
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"drugs.vlk"});
  }
}

TEST(ReplaceFile, KeepsTheOwnerOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  testing_support::TempFolder folder;
  const auto file = folder / "settings.vlk";
  WriteFileBytes(file, RandomBytes(3, 16));
  ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0660), 0);

  ASSERT_TRUE(ReplaceFile(file, RandomBytes(4, 32)).ok());

  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// Earlier builds wrote "<file>.tmp-<pid>", truncating whatever had that name:
// a write of another workstation with the same process id. A file of that
// name is neither truncated nor used now, and no file but the target changes.
TEST(ReplaceFile, TheTemporaryFileIsANewFileOfItsOwn) {
  testing_support::TempFolder folder;
  const auto file = folder / "In99.vlk";
  const auto pidName = folder / ("In99.vlk.tmp-" + std::to_string(::getpid()));
  const ByteVector other = RandomBytes(5, 300);
  WriteFileBytes(pidName, other);
  WriteFileBytes(file, RandomBytes(6, 10));
  const ByteVector content = RandomBytes(7, 544);

  ASSERT_TRUE(ReplaceFile(file, content).ok());

  EXPECT_EQ(ReadFileBytes(file), content);
  EXPECT_EQ(ReadFileBytes(pidName), other);
  EXPECT_EQ(FolderNames(folder.path()),
            (std::vector<std::string>{"In99.vlk", pidName.filename().string()}));
}

// Two writers of one file at once (two threads share a process id, as two
// workstations may on one share): every write succeeds, and a reader only
// ever sees one whole content, never a mix or a short file.
TEST(ReplaceFile, ConcurrentWritersNeverTearTheFile) {
  testing_support::TempFolder folder;
  const auto file = folder / "DrugOP.vlk";
  constexpr std::size_t kSize = 64 * 1024;
  constexpr int kWrites = 25;
  WriteFileBytes(file, ByteVector(kSize, 0));

  std::atomic<int> writersLeft{2};
  std::atomic<int> failedWrites{0};
  auto writer = [&](std::uint8_t fill) {
    const ByteVector content(kSize, fill);
    for (int i = 0; i < kWrites; ++i) {
      if (!ReplaceFile(file, content).ok()) ++failedWrites;
    }
    --writersLeft;
  };
  int reads = 0;
  int torn = 0;
  std::thread a(writer, std::uint8_t{0xAA});
  std::thread b(writer, std::uint8_t{0x55});
  while (writersLeft > 0) {
    const ByteVector seen = ReadFileBytes(file);
    ++reads;
    bool whole = seen.size() == kSize && std::all_of(seen.begin(), seen.end(),
                                                     [&](std::uint8_t v) { return v == seen[0]; });
    if (!whole) ++torn;
  }
  a.join();
  b.join();

  EXPECT_EQ(failedWrites, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  const ByteVector last = ReadFileBytes(file);
  ASSERT_EQ(last.size(), kSize);
  EXPECT_TRUE(last[0] == 0xAA || last[0] == 0x55);
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"DrugOP.vlk"});
}

TEST(LeftoverTemporaries, OnlyRegularFilesOfTheTemporaryNamesAreRemoved) {
  testing_support::TempFolder folder;
  const fs::path dir = folder.path();
  const std::vector<std::string> leftovers = {
      ".DrugOP.vlk.tormo-tmp-a1B2c3",
      ".network.txt.tormo-tmp-ZZZZZZ",
      "DrugOP.vlk.tmp-12345",
      "Mrd99.vlk.tmp-7",
  };
  const std::vector<std::string> kept = {
      "DrugOP.vlk",
      "Mrd99.vlk",
      "notes.tmp-abc",                   // not a process id
      ".tmp-123",                        // no file name before the mark
      ".DrugOP.vlk.tormo-tmp-abc",       // too short a suffix
      "DrugOP.vlk.tormo-tmp-abcdef",     // not hidden: not a name a write makes
      ".In99.vlk.tormo-tmp-abcdef.bak",  // something after the suffix
  };
  for (const auto& name : leftovers) WriteFileBytes(dir / name, RandomBytes(8, 20));
  for (const auto& name : kept) WriteFileBytes(dir / name, RandomBytes(9, 20));
  // Of the temporary names but not regular files: a folder, a FIFO and a
  // link to a data file (the file it points to stays as well).
  fs::create_directory(dir / ".x.vlk.tormo-tmp-abcdef");
  ASSERT_EQ(::mkfifo((dir / "y.vlk.tmp-99").c_str(), 0644), 0);
  fs::create_symlink(dir / "DrugOP.vlk", dir / "z.vlk.tmp-42");
  // The temporary file of a write still under way holds its lock.
  const auto busy = dir / ".In99.vlk.tormo-tmp-HELD01";
  WriteFileBytes(busy, RandomBytes(10, 20));
  int held = ::open(busy.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  struct flock region {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &region), 0);

  EXPECT_EQ(RemoveLeftoverTemporaries(dir), static_cast<int>(leftovers.size()));
  ::close(held);

  std::vector<std::string> expected = kept;
  for (const char* name :
       {".x.vlk.tormo-tmp-abcdef", "y.vlk.tmp-99", "z.vlk.tmp-42", ".In99.vlk.tormo-tmp-HELD01"}) {
    expected.emplace_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderNames(dir), expected);

  // Once the write is over its leftover goes too; a missing folder is no error.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir), 1);
  EXPECT_EQ(RemoveLeftoverTemporaries(dir / "absent"), 0);
}

TEST(ReadWholeFile, OnlyARegularFileWithinTheBound) {
  testing_support::TempFolder folder;
  const fs::path dir = folder.path();
  WriteFileBytes(dir / "stamp.txt", ByteVector{'4', '6', '0', '0', '0', '\r', '\n'});
  WriteFileBytes(dir / "exact.txt", ByteVector(256, 'x'));
  WriteFileBytes(dir / "over.txt", ByteVector(257, 'x'));
  WriteFileBytes(dir / "empty.txt", {});
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.txt");
  {
    // A gigabyte that takes no room on the disk.
    int fd = ::open((dir / "sparse.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
  }
  struct Case {
    std::string name;
    bool ok;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"stamp.txt", true, "46000\r\n"}, {"exact.txt", true, std::string(256, 'x')},
      {"empty.txt", true, ""},          {"over.txt", false, ""},
      {"sparse.txt", false, ""},        {"fifo.txt", false, ""},
      {"folder.txt", false, ""},        {"missing.txt", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "old";
    IoStatus status = ReadWholeFile(dir / c.name, 256, out);
    EXPECT_EQ(status.ok(), c.ok);
    EXPECT_EQ(out, c.content);
    if (!c.ok) {
      EXPECT_NE(status.message().find((dir / c.name).string()), std::string::npos)
          << status.message();
    }
  }
}

}  // namespace
}  // namespace storage
