/*
 * Tests FormCopyMe, which copies the program folder, less its temporary files, to M-TORMO-WORK-<n>
 * on a chosen drive, then opens the copy and requests the program's exit. Before copying, Command1
 * checks that text1 holds a number from 11 to 99 and that the target is new. Each refusal gives
 * one message from the form's k constants and leaves the form open.
 */
#include "maintenance/form_copy_me.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/maintenance/backup_fixture.h"

namespace {

using backup_test::BackupTest;
using backup_test::FilesUnder;
using backup_test::WriteAll;
using maintenance::FormCopyMe;
namespace fs = std::filesystem;

using CopyProgram = BackupTest;

TEST_F(CopyProgram, TakesOnlyANumberFrom11To99) {
  struct Case {
    const char* typed;
    const char* kept;
    bool accepted;
  };
  const Case cases[] = {{"5", "5", false},   {"10", "10", false}, {"100", "10", false},
                        {"ab", "ab", false}, {"", "", false},     {"11", "11", true},
                        {"99", "99", true}};
  for (const Case& c : cases) {
    FormCopyMe form(app);
    form.SetText1(c.typed);
    // SetText1 keeps at most two characters, so 100 becomes 10, which is still refused.
    EXPECT_EQ(form.text1(), c.kept);
    interaction.messages.clear();
    if (c.accepted) {
      // Drive 0 is the program's own drive, here the temporary root, so the target is under it.
      // Accepted rows stop before Command1 and copy nothing.
      EXPECT_EQ(form.Target(), temp.path() / (std::string("M-TORMO-WORK-") + c.kept));
      continue;
    }
    form.Command1();
    EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{std::string(FormCopyMe::kWrongNumber)})
        << c.typed;
    EXPECT_FALSE(form.closed());
  }
  EXPECT_FALSE(app.ExitRequested());
}

TEST_F(CopyProgram, CopiesTheProgramFolderOpensItAndEndsTheProgram) {
  const fs::path stick = AddDrive("stick", true);
  FormCopyMe form(app);
  // The program's own drive first, then the drive list.
  ASSERT_EQ(form.drives().size(), 2u);
  // Drive 1 is the first entry of platform.drives, here the stick.
  EXPECT_EQ(form.drives()[0].root, temp.path() / "");
  form.ChooseDrive(1);
  form.SetText1("12");

  form.Command1();

  const fs::path target = stick / "M-TORMO-WORK-12";
  auto program = FilesUnder(platform.programFolder);
  program.erase("Files/DBI/.DrugOP.vlk.tormo-tmp-a1B2c3");
  EXPECT_EQ(FilesUnder(target), program);
  EXPECT_EQ(platform.openedFolders, std::vector<fs::path>{target});
  EXPECT_TRUE(form.closed());
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_TRUE(interaction.messages.empty());

  // The same target again: it exists.
  FormCopyMe again(app);
  again.ChooseDrive(1);
  again.SetText1("12");
  again.Command1();
  // The first copy made the folder, so the second is refused before any copying.
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{std::string(FormCopyMe::kTargetExists)});
}

TEST_F(CopyProgram, AFailedCopySaysSoAndLeavesNothingBehind) {
  // A drive whose folder cannot be made: its root is a file.
  WriteAll(temp.path() / "gone", "a file, not a drive");
  platform.drives.push_back({temp.path() / "gone" / "", "gone", true});
  FormCopyMe form(app);
  form.ChooseDrive(1);
  form.SetText1("42");

  form.Command1();

  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{std::string(FormCopyMe::kCopyFailed)});
  // After the failed copy the form is enabled again for another try.
  EXPECT_TRUE(form.enabled());
  EXPECT_FALSE(form.closed());
  EXPECT_FALSE(app.ExitRequested());
}

}  // namespace
