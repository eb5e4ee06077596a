// tormo-cli set-opening-balance: the opening-balance screen's OK for
// technical support, one drug per call.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "core/app.h"
#include "core/tables.h"
#include "storage/data_files.h"
#include "tests/support/fakes.h"
#include "util/dates.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// Status and captured stdout and stderr of one RunCli call.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

class SetOpeningBalanceCli : public ::testing::Test {
 protected:
  // The fixture writes the data through core::SaveAllDrugs and core::SaveTicket, so the files are
  // in the same form the program's own saves produce.
  SetOpeningBalanceCli() {
    // The catalogue, written as the program writes it: drugs 5 and 6, and a
    // ticket holding a line.
    fs::create_directories(setup.DataFolder());
    // Drug 5 starts with opening balance 3 and balance 40, so the tests can tell a new value from
    // an old one.
    setup.drugs()[5].setDrugName("اموكسيسيلين 500");
    setup.drugs()[5].setOpeningBalance(3);
    setup.drugs()[5].setBalance(40);
    setup.drugs()[6].setDrugName("باراسيتامول 500");
    EXPECT_TRUE(core::SaveAllDrugs(setup));
    setup.tickets()[1].setDrugIndex(1, 6);
    setup.tickets()[1].setQuantity(1, 2);
    EXPECT_TRUE(core::SaveTicket(setup, 1));
  }

  // The program folder comes from the fake platform, which is the folder setup wrote to; RunCli's
  // second argument is the temporary folder itself.
  CliRun Run(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"--program-folder", platform.programFolder.string()};
    args.insert(args.end(), command.begin(), command.end());
    // A fixed date, so each run sees the same current date.
    FakeClock clock(util::MakeDateTime(2025, 12, 10, 12, 0, 0));
    std::ostringstream out;
    std::ostringstream err;
    int status = app::RunCli(args, temp.path(), clock, out, err);
    return {status, out.str(), err.str()};
  }

  // The drug file as the next start reads it.
  storage::DrugRecord Stored(std::size_t drug) {
    // A second App with its own clock and UI loads the drug file from disk, so the result shows
    // what was written and not what setup holds in memory.
    FakeClock clock;
    ScriptedInteraction ui;
    core::App reader(clock, platform, ui);
    EXPECT_TRUE(core::LoadDrugs(reader));
    return reader.drugs()[drug];
  }

  // Raw bytes of the drug file, used to show that a refused command changed nothing.
  std::string DrugFileBytes() const {
    std::ifstream in(setup.DataFile(storage::kDrugFile), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Members are built in declaration order: platform needs temp, and setup needs setupClock,
  // platform and setupUi, so none of these can move below setup.
  TempFolder temp;
  FakePlatform platform{temp.path()};
  FakeClock setupClock;
  ScriptedInteraction setupUi;
  core::App setup{setupClock, platform, setupUi};
};

// Both the opening balance and the balance become 120, replacing drug 5's earlier balance of 40;
// "06-2026" is stored as the first day of that month.
TEST_F(SetOpeningBalanceCli, StoresOpeningBalanceBalanceAndExpiryByNumber) {
  CliRun run = Run({"set-opening-balance", "5", "120", "06-2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "drug: 5\nname: اموكسيسيلين 500\nopening-balance: 120\nbalance: 120\nexpiry: 06-2026\n");
  const storage::DrugRecord d = Stored(5);
  EXPECT_EQ(d.openingBalance(), 120);
  EXPECT_EQ(d.balance(), 120);
  EXPECT_EQ(d.expiryDate(), util::MakeDate(2026, 6, 1));
}

// A drug can be named instead of numbered, 17.5 is rounded to 18, and "-" stores expiry 0, which
// is printed as "none".
TEST_F(SetOpeningBalanceCli, FindsADrugByNameRoundsAndStoresNoExpiryForADash) {
  CliRun run = Run({"set-opening-balance", "باراسيتامول 500", "17.5", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const storage::DrugRecord d = Stored(6);
  EXPECT_EQ(d.openingBalance(), 18);
  EXPECT_EQ(d.balance(), 18);
  EXPECT_EQ(d.expiryDate(), 0);
  EXPECT_NE(run.out.find("expiry: none\n"), std::string::npos);
  // Drug 5 is untouched.
  EXPECT_EQ(Stored(5).balance(), 40);
}

// name becomes the test's suffix; error only has to match the start of stderr.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* error;
};

// Adds the case parameter to the fixture, so each case starts from the same stored drugs and
// ticket.
class SetOpeningBalanceRefused : public SetOpeningBalanceCli,
                                 public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SetOpeningBalanceRefused, NothingIsWritten) {
  const RefusedCase& c = GetParam();
  const std::string before = DrugFileBytes();
  std::vector<std::string> command = {"set-opening-balance"};
  command.insert(command.end(), c.args.begin(), c.args.end());
  CliRun run = Run(command);
  EXPECT_EQ(run.status, c.status);
  // rfind with position 0 matches only at the start, so this checks that stderr begins with the
  // expected text.
  EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
  // The only newline is the last character, so the error is exactly one line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(DrugFileBytes(), before);
}

// Status 1 when no drug matches (an unknown name, unused number 9, 0, or 1501), and status 2 for a
// malformed quantity, an expiry not written as two-digit month and four-digit year, or a missing
// argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetOpeningBalanceRefused,
    ::testing::Values(
        RefusedCase{"UnknownName", {"no such name", "5", "06-2026"}, 1, "no such drug: "},
        RefusedCase{"FreeNumber", {"9", "5", "06-2026"}, 1, "no such drug: "},
        RefusedCase{"NumberZero", {"0", "5", "06-2026"}, 1, "no such drug: "},
        RefusedCase{"NumberPastTheTable", {"1501", "5", "06-2026"}, 1, "no such drug: "},
        RefusedCase{"QuantityNotANumber", {"5", "abc", "06-2026"}, 2, "not a quantity: "},
        RefusedCase{"QuantityWithText", {"5", "12 boxes", "06-2026"}, 2, "not a quantity: "},
        RefusedCase{"QuantityEmpty", {"5", "", "06-2026"}, 2, "not a quantity: "},
        RefusedCase{"Month13", {"5", "5", "13-2026"}, 2, "not an expiry month"},
        RefusedCase{"OneDigitMonth", {"5", "5", "6-2026"}, 2, "not an expiry month"},
        RefusedCase{"TwoDigitYear", {"5", "5", "06-26"}, 2, "not an expiry month"},
        RefusedCase{"MissingArgument", {"5", "5"}, 2,
                    "usage: tormo-cli [--program-folder DIR] set-opening-balance DRUG "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
