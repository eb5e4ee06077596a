/*
 * Tests folder zipping, archive checking and unpacking against real files in a temporary folder.
 * ZipFolder writes the archive that CheckArchive reads back entry by entry, and UnpackArchive
 * restores it into a target folder. ArchivedFiles gives the sorted relative names that the archive
 * and the restored folder must both match. Archives built by hand with WriteArchive, and bytes
 * flipped in a written archive, supply input that ZipFolder itself never produces.
 */
#include "maintenance/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

#include "tests/maintenance/backup_fixture.h"
#include "tests/support/fakes.h"

namespace {

using backup_test::FilesUnder;
using backup_test::ReadAll;
using backup_test::WriteAll;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// An archive written entry by entry with libzip, as another archiver may
// have made it.
void WriteArchive(const fs::path& archive,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  // ZIP_TRUNCATE empties any existing file of the same name, so each call starts a fresh archive
  // even when a test reuses a path.
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    // zip_source_buffer with freep set to 1 hands the buffer to libzip, which frees it when done.
    // Each entry therefore needs its own heap copy rather than a pointer into the caller's string.
    char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(zip, copy, bytes.size(), 1);
    // ZIP_FL_ENC_RAW stores the name bytes as given. Names such as "../outside.txt" reach the
    // archive unchanged, and the unpacker is left to judge them.
    ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW), 0) << name;
  }
  // libzip compresses and writes the entries only when zip_close runs, so a nonzero result means
  // the file on disk is not a complete archive.
  ASSERT_EQ(zip_close(zip), 0);
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return temp.path() / "data"; }
  fs::path Archive() const { return temp.path() / "a.zip"; }
  // Folder and Archive both sit under this one temporary folder, side by side, so the archive is
  // never inside the folder being zipped.
  TempFolder temp;
};

TEST_F(ZipArchiveTest, ArchivesEveryFileUnderItsRelativeNameInNameOrder) {
  WriteAll(Folder() / "b.vlk", std::string(10000, 'b'));
  WriteAll(Folder() / "a.vlk", "a");
  WriteAll(Folder() / "sub" / "deeper" / "c.txt", "c");
  // The temporary-named file and the empty folder must not show up in the list below. a.vlk must
  // sort before b.vlk even though b.vlk was written first.
  WriteAll(Folder() / ".a.vlk.tormo-tmp-abcdef", "temporary");
  fs::create_directories(Folder() / "empty");

  EXPECT_EQ(maintenance::ArchivedFiles(Folder()),
            (std::vector<std::string>{"a.vlk", "b.vlk", "sub/deeper/c.txt"}));
  ASSERT_TRUE(maintenance::ZipFolder(Folder(), Archive()));

  const maintenance::ArchiveCheck check = maintenance::CheckArchive(Archive());
  ASSERT_TRUE(check.ok()) << check.FirstError();
  std::vector<std::string> names;
  for (const auto& entry : check.entries) names.push_back(entry.name);
  // The archive holds exactly the listed names, in the same order.
  EXPECT_EQ(names, maintenance::ArchivedFiles(Folder()));
  // Deflate makes the repeated bytes small.
  EXPECT_LT(fs::file_size(Archive()), 1000u);
}

TEST_F(ZipArchiveTest, AFolderWithoutFilesGivesNoArchive) {
  fs::create_directories(Folder() / "empty");
  const maintenance::ZipOutcome outcome = maintenance::ZipFolder(Folder(), Archive());
  // A folder holding only an empty subfolder has nothing to archive. The outcome is false with an
  // error text, and no empty archive file is left behind.
  EXPECT_FALSE(outcome);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_FALSE(fs::exists(Archive()));
}

TEST_F(ZipArchiveTest, TheCheckFindsADamagedEntry) {
  std::string text;
  // The products mod 10007 give varied digits that deflate cannot shrink much, so the first
  // entry's compressed data stays long. Its local header is 30 bytes plus the 5-byte name "a.vlk",
  // so the data starts near offset 35 and offset 200 falls inside it.
  for (int i = 0; i < 5000; ++i) text += std::to_string(i * 7919 % 10007) + ",";
  WriteAll(Folder() / "a.vlk", text);
  WriteAll(Folder() / "b.vlk", "second");
  ASSERT_TRUE(maintenance::ZipFolder(Folder(), Archive()));
  // One byte in the middle of the first entry's compressed data.
  std::string bytes = ReadAll(Archive());
  // XOR with 0x55 always changes the byte.
  bytes[200] = static_cast<char>(bytes[200] ^ 0x55);
  WriteAll(Archive(), bytes);

  const maintenance::ArchiveCheck check = maintenance::CheckArchive(Archive());
  ASSERT_TRUE(check.opened);
  EXPECT_FALSE(check.ok());
  ASSERT_EQ(check.entries.size(), 2u);
  EXPECT_FALSE(check.entries[0].ok);
  // The check goes on past a bad entry, so b.vlk is still read and reported good. FirstError names
  // the entry that failed.
  EXPECT_TRUE(check.entries[1].ok);
  EXPECT_NE(check.FirstError().find("a.vlk"), std::string::npos);

  // Not a ZIP file at all.
  WriteAll(Archive(), "not an archive");
  // Bytes that are not a ZIP file leave opened false, which is distinct from an archive that opens
  // but has a bad entry.
  EXPECT_FALSE(maintenance::CheckArchive(Archive()).opened);
}

TEST(SafeEntryName, KeepsEveryEntryInsideTheFolder) {
  // ".." only counts as a whole path part, so "a..b" passes, and a leading dot is allowed.
  for (const char* good : {"a.vlk", "sub/a.vlk", "a..b", ".hidden"}) {
    EXPECT_TRUE(maintenance::SafeEntryName(good)) << good;
  }
  // Refused: an empty name, an absolute path, any ".." or "." part, an empty part from a doubled
  // or trailing slash, and any backslash.
  for (const char* bad : {"", "/etc/passwd", "../a", "sub/../../a", "sub/..", "./a", "a//b",
                          "a\\b", "sub/"}) {
    EXPECT_FALSE(maintenance::SafeEntryName(bad)) << bad;
  }
}

TEST_F(ZipArchiveTest, UnpacksIntoTheFolderAndNothingOutsideIt) {
  WriteAll(Folder() / "a.vlk", "a");
  WriteAll(Folder() / "sub" / "c.txt", "c");
  ASSERT_TRUE(maintenance::ZipFolder(Folder(), Archive()));
  const fs::path target = temp.path() / "restored";
  fs::create_directories(target);
  ASSERT_TRUE(maintenance::UnpackArchive(Archive(), target));
  EXPECT_EQ(FilesUnder(target), FilesUnder(Folder()));

  // A second unpack does not write over the files there.
  EXPECT_FALSE(maintenance::UnpackArchive(Archive(), target));

  const fs::path evil = temp.path() / "evil.zip";
  // a.vlk comes first and is a valid name. The whole unpack still fails, and the error text quotes
  // the escaping entry.
  WriteArchive(evil, {{"a.vlk", "a"}, {"../outside.txt", "escaped"}});
  const fs::path other = temp.path() / "other";
  fs::create_directories(other);
  const maintenance::ZipOutcome outcome = maintenance::UnpackArchive(evil, other);
  EXPECT_FALSE(outcome);
  EXPECT_NE(outcome.error.find("../outside.txt"), std::string::npos) << outcome.error;
  // The escaping entry would have landed in temp.path(), one level above the target folder.
  EXPECT_FALSE(fs::exists(temp.path() / "outside.txt"));
}

}  // namespace

namespace {

// An entry larger than the reading chunk arrives whole, and a damaged one
// leaves no file behind.
TEST_F(ZipArchiveTest, UnpacksLargeEntriesAndRemovesADamagedOne) {
  std::string large;
  // 400000 numbers of one to three digits make over a megabyte of text, far more than one reading
  // chunk.
  for (int i = 0; i < 400000; ++i) large += std::to_string(i % 977);
  WriteAll(Folder() / "large.vlk", large);
  ASSERT_TRUE(maintenance::ZipFolder(Folder(), Archive()));
  const fs::path target = temp.path() / "restored";
  fs::create_directories(target);
  ASSERT_TRUE(maintenance::UnpackArchive(Archive(), target));
  EXPECT_EQ(ReadAll(target / "large.vlk"), large);

  std::string bytes = ReadAll(Archive());
  // The headers are small beside the single entry's compressed data, so a third of the way into
  // the file lies inside that data.
  bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x33);
  WriteAll(Archive(), bytes);
  const fs::path other = temp.path() / "other";
  fs::create_directories(other);
  EXPECT_FALSE(maintenance::UnpackArchive(Archive(), other));
  // A failed extraction removes its partial file rather than leaving a truncated large.vlk.
  EXPECT_FALSE(fs::exists(other / "large.vlk"));
}

}  // namespace
