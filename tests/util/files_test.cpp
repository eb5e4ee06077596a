/*
 * Tests the util file helpers against a real temporary folder: existence checks, text files stored
 * as code page 1256 bytes but handled as UTF-8, line files whose element 0 is a placeholder,
 * copies and forced deletes. Each test makes its own TempFolder and sets up the disk with
 * WriteBytes, mkfifo or folders. It then calls one helper and checks its result, the raw bytes
 * with ReadBytes and the folder listing with Entries, so leftovers count as well as return values.
 * Write helpers report through a status with ok() and message(); copy and delete report a bool.
 */
#include "util/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/fakes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// "سلام" in code page 1256.
constexpr char kSalamCp1256[] = "\xD3\xE1\xC7\xE3";

// Reads the file's raw bytes with no text conversion, so a test compares exactly what a helper
// wrote, CR LF pairs and encoded bytes included; a file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes raw bytes and truncates any earlier content, so a file is set up before a helper reads or
// overwrites it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Names of the entries directly in the folder; tests compare this with a single expected name, so
// any extra file left by a write shows up as a failure.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// Only an existing regular file counts: folders, a file named .hidden and missing paths are false,
// while spaces around the path and a NUL inside it are removed before the check.
TEST(FileExists, OnlyVisibleFilesThatAreNotFolders) {
  TempFolder temp;
  WriteBytes(temp / "stock.dat", "x");
  WriteBytes(temp / ".hidden", "x");
  fs::create_directory(temp / "folder");
  fs::create_directory(temp / ".config");
  WriteBytes(temp / ".config" / "inside.txt", "x");
  const std::string base = temp.path().string() + "/";

  struct Case {
    std::string path;
    bool expected;
  };
  // A hidden folder in the path is allowed (.config/inside.txt is true) while a hidden file is
  // not; a path that passes through a regular file (stock.dat/x) or ends in a slash after a folder
  // is false.
  const Case cases[] = {
      {base + "stock.dat", true},
      {"  " + base + "stock.dat  ", true},                     // spaces cleaned off
      {base + "stock" + std::string(1, '\0') + ".dat", true},  // NULs cleaned off
      {base + "missing.dat", false},
      {base + ".hidden", false},
      {base + "folder", false},
      {base + "folder/", false},
      {base + ".config/inside.txt", true},  // only the file's own name counts
      {base + "stock.dat/x", false},
      {"", false},
      {"   ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(util::FileExists(c.path), c.expected);
  }
}

// The helper takes UTF-8 text, writes it as code page 1256 bytes and appends CR LF; reading
// converts the bytes back to UTF-8 and keeps the line end, so the round trip gives the text plus
// CR LF.
TEST(TextFile, WritesCodePage1256WithALineEnd) {
  TempFolder temp;
  const fs::path file = temp / "note.txt";
  ASSERT_TRUE(util::WriteTextFile(file, "سلام 12").ok());
  EXPECT_EQ(ReadBytes(file), std::string(kSalamCp1256) + " 12\r\n");
  EXPECT_EQ(util::ReadTextFile(file), "سلام 12\r\n");
}

// Reading converts only the encoding: CR LF, a lone LF and a missing final line end all come back
// unchanged.
TEST(TextFile, ReadDecodesCodePage1256AsItIs) {
  TempFolder temp;
  const fs::path file = temp / "note.txt";
  WriteBytes(file, std::string(kSalamCp1256) + "\r\nA\nB");
  EXPECT_EQ(util::ReadTextFile(file), "سلام\r\nA\nB");
}

// The old content is longer than the new, so any byte left after the new CR LF would show that the
// file was not truncated; the listing checks that nothing else remains beside it.
TEST(TextFile, WriteReplacesTheWholeFile) {
  TempFolder temp;
  const fs::path file = temp / "note.txt";
  WriteBytes(file, "a much longer old content that must disappear");
  ASSERT_TRUE(util::WriteTextFile(file, "new").ok());
  EXPECT_EQ(ReadBytes(file), "new\r\n");
  EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"note.txt"});
}

// A file that does not exist reads as an empty string rather than an error.
TEST(TextFile, MissingFileReadsEmpty) {
  TempFolder temp;
  EXPECT_EQ(util::ReadTextFile(temp / "missing.txt"), "");
}

// Whatever stands in place of a text file, a read returns at once with no
// text: a FIFO without a writer, a folder, a sparse file of a gigabyte, a
// file longer than the caller's bound. Lines files alike.
TEST(TextFile, OnlyARegularFileWithinItsBoundIsRead) {
  // One path of each kind: a short regular file, a 305-byte file, a FIFO with no writer, a folder
  // with a .txt name and a sparse file.
  TempFolder temp;
  WriteBytes(temp / "stamp.txt", "46000\r\n");
  WriteBytes(temp / "long.txt", "46000" + std::string(300, ' '));
  ASSERT_EQ(::mkfifo((temp / "fifo.txt").c_str(), 0644), 0);
  fs::create_directory(temp / "folder.txt");
  { std::ofstream create(temp / "sparse.txt"); }
  // resize_file extends the empty file to 1 << 30 bytes without writing data; a read of it is
  // expected to come back empty at once.
  fs::resize_file(temp / "sparse.txt", std::uintmax_t{1} << 30);

  struct Case {
    const char* name;
    std::size_t bound;
    std::string text;
  };
  // long.txt holds 5 + 300 = 305 bytes: with a bound of 256 it gives an empty string, not its
  // first 256 bytes, while a bound of 1024 returns all of it.
  const Case cases[] = {
      {"stamp.txt", 256, "46000\r\n"},
      {"long.txt", 256, ""},
      {"long.txt", 1024, "46000" + std::string(300, ' ')},
      {"fifo.txt", 256, ""},
      {"folder.txt", 256, ""},
      {"sparse.txt", util::kTextFileMaxBytes, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bound));
    EXPECT_EQ(util::ReadTextFile(temp / c.name, c.bound), c.text);
  }
  // Without a bound argument the default limit applies, and the gigabyte file is still refused.
  EXPECT_EQ(util::ReadTextFile(temp / "sparse.txt"), "");
  // ReadLinesFile on a refused file gives only the placeholder element at index 0, the same result
  // as for a missing file.
  for (const char* name : {"fifo.txt", "sparse.txt"}) {
    EXPECT_EQ(util::ReadLinesFile(temp / name), std::vector<std::string>{""}) << name;
  }
}

// The missing parent folder is not created; the write fails with a non-empty message for the
// caller.
TEST(TextFile, WriteIntoAMissingFolderFailsWithAMessage) {
  TempFolder temp;
  const auto status = util::WriteTextFile(temp / "no" / "note.txt", "x");
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.message().empty());
}

// Element 0 is always an empty placeholder, so line n of the file sits at index n; LF and CR LF
// both end a line, a lone CR stays in the text, and a final line end adds no empty line.
TEST(ReadLinesFile, LinesStartAtIndexOne) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
  };
  // In "empty lines inside" the line ends after a, after the first empty line and the lone LF each
  // close one line, giving a, two empty lines and b.
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", {"", "a", "b"}},
      {"lf", "a\nb\n", {"", "a", "b"}},
      {"no final line end", "a\r\nb", {"", "a", "b"}},
      {"mixed", "a\nb\r\nc", {"", "a", "b", "c"}},
      {"empty lines inside", "a\r\n\r\n\nb\r\n", {"", "a", "", "", "b"}},
      {"only a line end", "\r\n", {"", ""}},
      {"empty file", "", {""}},
      {"lone cr is text", "a\rb\n", {"", "a\rb"}},
      {"code page 1256", std::string(kSalamCp1256) + "\r\nx", {"", "سلام", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so each read sees only that case's bytes.
    TempFolder temp;
    WriteBytes(temp / "lines.txt", c.bytes);
    EXPECT_EQ(util::ReadLinesFile(temp / "lines.txt"), c.expected);
  }
}

// A missing file still yields the one placeholder element, so the result is never an empty vector.
TEST(ReadLinesFile, MissingFileHasNoLines) {
  TempFolder temp;
  EXPECT_EQ(util::ReadLinesFile(temp / "missing.txt"), std::vector<std::string>{""});
}

// Writing starts at index 0 and skips only empty strings: "first", the encoded word, a single
// space and "last" are written, each followed by CR LF, and the four old lines are gone.
TEST(WriteLinesFile, WritesEveryNonEmptyElementFromIndexZero) {
  TempFolder temp;
  const fs::path file = temp / "lines.txt";
  WriteBytes(file, "old line 1\r\nold line 2\r\nold line 3\r\nold line 4\r\n");
  ASSERT_TRUE(util::WriteLinesFile(file, {"first", "", "سلام", " ", "", "last"}).ok());
  EXPECT_EQ(ReadBytes(file), "first\r\n" + std::string(kSalamCp1256) + "\r\n \r\nlast\r\n");
  EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"lines.txt"});
}

// With an empty first element and no other empty ones, writing and reading back give the same
// vector, because the skipped element 0 comes back as the read's placeholder.
TEST(WriteLinesFile, ReadsBackAfterTheEmptyFirstElement) {
  TempFolder temp;
  const fs::path file = temp / "lines.txt";
  const std::vector<std::string> lines = {"", "صنف", "line 2", "line 3"};
  ASSERT_TRUE(util::WriteLinesFile(file, lines).ok());
  EXPECT_EQ(util::ReadLinesFile(file), lines);
}

// When every element is empty the file still exists afterwards, truncated to zero bytes.
TEST(WriteLinesFile, NothingToWriteLeavesAnEmptyFile) {
  TempFolder temp;
  const fs::path file = temp / "lines.txt";
  WriteBytes(file, "old\r\n");
  ASSERT_TRUE(util::WriteLinesFile(file, {"", ""}).ok());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(ReadBytes(file), "");
}

// The callback runs once after each hundredth element, empty ones counted: 250 elements give calls
// after 100 and 200, 300 give a third call at the end, 99 give none.
TEST(WriteLinesFile, YieldsAfterEveryHundredthElement) {
  struct Case {
    std::size_t elements;
    int yields;
  };
  const Case cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {250, 2}, {300, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elements);
    TempFolder temp;
    // Empty elements count too.
    std::vector<std::string> lines(c.elements);
    for (std::size_t i = 0; i < lines.size(); i += 2) lines[i] = "line " + std::to_string(i);
    int yields = 0;
    ASSERT_TRUE(util::WriteLinesFile(temp / "lines.txt", lines, [&] { ++yields; }).ok());
    EXPECT_EQ(yields, c.yields);
    // Only even indices are filled, so n elements write (n + 1) / 2 lines; 99 elements fill
    // indices 0..98, 50 lines, and the read adds the placeholder.
    EXPECT_EQ(util::ReadLinesFile(temp / "lines.txt").size(), 1 + (c.elements + 1) / 2);
  }
}

TEST(WriteLinesFile, WorksWithoutAYield) {
  TempFolder temp;
  // With no callback argument, 250 lines are written and read back as 251 elements.
  std::vector<std::string> lines(250, "x");
  EXPECT_TRUE(util::WriteLinesFile(temp / "lines.txt", lines).ok());
  EXPECT_EQ(util::ReadLinesFile(temp / "lines.txt").size(), 251u);
}

// The target is a folder with a file inside; the failed write must leave both as they were and
// leave no other entry beside the folder.
TEST(WriteLinesFile, AFailedWriteLeavesWhatWasThere) {
  TempFolder temp;
  // A folder with the file's name cannot be replaced by a file.
  const fs::path target = temp / "lines.txt";
  fs::create_directory(target);
  WriteBytes(target / "keep.txt", "kept");
  const auto status = util::WriteLinesFile(target, {"a", "b"});
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(status.message().empty());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(ReadBytes(target / "keep.txt"), "kept");
  EXPECT_EQ(Entries(temp.path()), std::vector<std::string>{"lines.txt"});

  // A missing parent folder also gives a failed status.
  EXPECT_FALSE(util::WriteLinesFile(temp / "missing" / "lines.txt", {"a"}).ok());
}

// The source holds five bytes with a NUL in the middle, so the copy must be byte exact; the longer
// old target must be fully replaced and the source kept as it was.
TEST(CopyFileSafe, CopiesOverTheTarget) {
  TempFolder temp;
  WriteBytes(temp / "source.dat", std::string("ab\0cd", 5));
  WriteBytes(temp / "target.dat", "a longer old content");
  ASSERT_TRUE(util::CopyFileSafe(temp / "source.dat", temp / "target.dat"));
  EXPECT_EQ(ReadBytes(temp / "target.dat"), std::string("ab\0cd", 5));
  EXPECT_EQ(ReadBytes(temp / "source.dat"), std::string("ab\0cd", 5));

  // A target that does not exist yet is created.
  ASSERT_TRUE(util::CopyFileSafe(temp / "source.dat", temp / "new.dat"));
  EXPECT_EQ(ReadBytes(temp / "new.dat"), std::string("ab\0cd", 5));
}

// Each failure returns false: a missing source, with no target created, a missing target folder, a
// folder as source, and a copy of a file onto itself, which keeps its content.
TEST(CopyFileSafe, ReportsFailureInsteadOfStopping) {
  TempFolder temp;
  WriteBytes(temp / "source.dat", "x");
  fs::create_directory(temp / "folder");
  EXPECT_FALSE(util::CopyFileSafe(temp / "missing.dat", temp / "target.dat"));
  EXPECT_FALSE(fs::exists(temp / "target.dat"));
  EXPECT_FALSE(util::CopyFileSafe(temp / "source.dat", temp / "no" / "target.dat"));
  EXPECT_FALSE(util::CopyFileSafe(temp / "folder", temp / "target.dat"));
  EXPECT_FALSE(util::CopyFileSafe(temp / "source.dat", temp / "source.dat"));
  EXPECT_EQ(ReadBytes(temp / "source.dat"), "x");
}

// The file is made read-only for owner, group and others, yet the helper is expected to remove it
// and return true.
TEST(ForceDeleteFile, DeletesEvenAReadOnlyFile) {
  TempFolder temp;
  const fs::path file = temp / "locked.dat";
  WriteBytes(file, "x");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(util::ForceDeleteFile(file));
  EXPECT_FALSE(fs::exists(file));
}

// False whenever nothing is deleted: for a missing path, and for a folder, which is left in place.
TEST(ForceDeleteFile, FalseWhenThereIsNoFileToDelete) {
  TempFolder temp;
  fs::create_directory(temp / "folder");
  EXPECT_FALSE(util::ForceDeleteFile(temp / "missing.dat"));
  EXPECT_FALSE(util::ForceDeleteFile(temp / "folder"));
  EXPECT_TRUE(fs::is_directory(temp / "folder"));
}

}  // namespace
