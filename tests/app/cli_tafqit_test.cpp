// tormo-cli tafqit: the amount in words on one line, run without touching
// any program folder, and the refusals of its command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "tests/support/fakes.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

class CliTafqit : public ::testing::Test {
 protected:
  // A program folder that does not exist: the command must not make it.
  fs::path Folder() const { return root.path() / "absent"; }

  // Prepends the folder option and the command name, so each case lists only what follows
  // "tafqit"; the same absent folder is also the default, so neither route may create it.
  CliRun Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--program-folder", Folder().string(), "tafqit"});
    std::ostringstream out, err;
    // The same absent folder is passed both as the option's value and as the default program
    // folder.
    const int status = app::RunCli(args, Folder(), clock, out, err);
    return {status, out.str(), err.str()};
  }

  testing_support::TempFolder root;
  testing_support::FakeClock clock;
};

TEST_F(CliTafqit, PrintsTheWordsOnOneLineWithoutAProgramFolder) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // Each amount with the one line it must print; the last case gives an empty fraction word and
  // expects the amount in digits rather than words.
  const std::vector<Case> cases = {
      {{"1236"}, "الف و مئتان و ستة وثلاثون لاغير\n"},
      {{"0"}, "لا يوجد\n"},
      {{"12.05", "جنيه", "قرش"}, "اثنا عشر جنيه و خمسة قرش لاغير\n"},
      {{"-7"}, "سالب سبعة لاغير\n"},
      {{"250000", "جنيه", ""}, "250000 جنيه لاغير\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0];
    EXPECT_EQ(run.out, c.line);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(CliTafqit, RefusesWhatIsNotAnAmountOrHasOneUnitWord) {
  const std::string usage = "usage: tormo-cli [--program-folder DIR] tafqit AMOUNT [UNIT FRACTION]\n";
  // Empty, non-numeric, partly numeric, infinite and not-a-number amounts, a unit word without its
  // fraction word, and too many words all count as wrong.
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"abc"}, {"12abc"}, {""}, {"inf"}, {"nan"}, {"12", "جنيه"}, {"1", "a", "b", "c"},
  };
  for (const auto& args : wrong) {
    const CliRun run = Cli(args);
    // Status 2 with only the tafqit usage line on err.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, usage);
  }
  EXPECT_FALSE(fs::exists(Folder()));
}

}  // namespace
