// Several whole-file replacements that land together or not at all.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "storage/record_file.h"
#include "tests/storage/file_bytes.h"
#include "tests/support/fakes.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using storage_test::Ascii;
using storage_test::FolderNames;
using storage_test::ReadFileBytes;
using storage_test::WriteFileBytes;

TEST(FileReplacements, NothingIsReplacedUntilCommitAndAllIsReplacedThen) {
  testing_support::TempFolder temp;
  WriteFileBytes(temp / "a.vlk", Ascii("old a"));
  WriteFileBytes(temp / "b.vlk", Ascii("old b"));
  ASSERT_EQ(::chmod((temp / "b.vlk").c_str(), 0600), 0);
  {
    FileReplacements files;
    ASSERT_TRUE(files.Stage(temp / "a.vlk", Ascii("first a")));
    ASSERT_TRUE(files.Stage(temp / "b.vlk", Ascii("new b")));
    ASSERT_TRUE(files.Stage(temp / "c.vlk", Ascii("new c")));
    // A second stage of a file takes the place of the first.
    ASSERT_TRUE(files.Stage(temp / "a.vlk", Ascii("new a")));
    EXPECT_EQ(ReadFileBytes(temp / "a.vlk"), Ascii("old a"));
    EXPECT_FALSE(fs::exists(temp / "c.vlk"));
    ASSERT_TRUE(files.Commit());
  }
  EXPECT_EQ(ReadFileBytes(temp / "a.vlk"), Ascii("new a"));
  EXPECT_EQ(ReadFileBytes(temp / "b.vlk"), Ascii("new b"));
  EXPECT_EQ(ReadFileBytes(temp / "c.vlk"), Ascii("new c"));
  EXPECT_EQ(fs::status(temp / "b.vlk").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"a.vlk", "b.vlk", "c.vlk"}));
}

// A stage that fails (here: its folder is missing) and a replacement given
// up leave every file as it was, without temporary files.
TEST(FileReplacements, AFailedOrAbandonedStageChangesNothing) {
  testing_support::TempFolder temp;
  WriteFileBytes(temp / "a.vlk", Ascii("old a"));
  {
    FileReplacements files;
    ASSERT_TRUE(files.Stage(temp / "a.vlk", Ascii("new a")));
    const IoStatus failed = files.Stage(temp / "missing" / "b.vlk", Ascii("new b"));
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.message().find("b.vlk"), std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes(temp / "a.vlk"), Ascii("old a"));
  EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"a.vlk"}));
}

}  // namespace
}  // namespace storage
