// tormo-cli report panorama / drug-history / form44 and print form44 on a
// small data folder written by the test: the grids as CSV compared with the
// references in golden/, the refusals, and the printed pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "tests/reports/golden.h"
#include "tests/reports/movement_fixture.h"
#include "tests/support/kept_pages.h"
#include "tests/support/store_tables.h"
#include "util/recording_print_device.h"

namespace {

using movement_test::Day;

class MovementReports : public movement_test::MovementRun {
 protected:
  // The pharmacy records are filled before StoreTables runs, so the stored tables hold the
  // fixture's drugs, recipients, suppliers, tickets and receipts; the data folder is created
  // before those tables are stored.
  MovementReports() : home_(temp.path() / "data-home") {
    SetUpPharmacy();
    std::filesystem::create_directories(app.DataFolder());
    testing_support::StoreTables(app);
  }

  // Runs the command through golden::RunCli with the fixture's clock, so "today" for the command
  // is the fixture's 10 April 2025.
  golden::CliRun Cli(std::vector<std::string> args) {
    return golden::RunCli(platform.programFolder, clock, std::move(args));
  }

  // Calls app::RunCli directly so it can pass a print-device factory; each device is a KeptPages
  // over the caller's pages vector, which must outlive the call because the lambda captures it by
  // reference.
  golden::CliRun Print(std::vector<std::string> args, std::vector<util::PrintedPage>& pages) {
    // The program folder option goes in front so it comes before the command words.
    args.insert(args.begin(), {"--program-folder", platform.programFolder.string()});
    std::ostringstream out, err;
    const int status = app::RunCli(
        args, platform.programFolder, clock, out, err,
        [&pages](const std::filesystem::path& file) -> std::unique_ptr<util::PrintDevice> {
          return std::make_unique<testing_support::KeptPages>(file, pages);
        });
    return {status, out.str(), err.str()};
  }

  // Built in the initializer list from temp.path(), before the constructor body stores the tables.
  testing_support::DataHome home_;
};

TEST_F(MovementReports, MatchTheirReferences) {
  struct Case {
    std::vector<std::string> args;
    std::string reference;
  };
  // The panorama range runs from 10 April 2024 to 10 April 2025, the fixture's edges: receipt 1
  // and ticket 1 fall the day before and ticket 7 the day after, so the references show only what
  // lies inside.
  for (const Case& c : {
           Case{{"panorama", "1", "2024-04-10", "2025-04-10", "dispensed"},
                "panorama_dispensed.csv"},
           Case{{"panorama", "1", "2024-04-10", "2025-04-10", "received"},
                "panorama_received.csv"},
           Case{{"drug-history", "1"}, "drug-history.csv"},
           Case{{"form44", "2025-02"}, "form44_2025-02.csv"},
       }) {
    SCOPED_TRACE(c.reference);
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const golden::CliRun run = Cli(args);
    // ASSERT leaves the whole test on a failing status, so later references are not compared after
    // the first failure.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    golden::ExpectMatches(c.reference, run.out);
  }
}

TEST_F(MovementReports, RefuseWrongArgumentsWithTheUsage) {
  // In order: a non-numeric drug, a 31 April, an unknown listing word, a missing listing word, a
  // drug number with trailing text, no drug, month 13, and the month written before the year.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"panorama", "x", "2024-04-10", "2025-04-10", "dispensed"},
           {"panorama", "1", "2024-04-31", "2025-04-10", "dispensed"},
           {"panorama", "1", "2024-04-10", "2025-04-10", "both"},
           {"panorama", "1", "2024-04-10", "2025-04-10"},
           {"drug-history", "1x"},
           {"drug-history"},
           {"form44", "2025-13"},
           {"form44", "02-2025"},
       }) {
    std::vector<std::string> full = {"report"};
    full.insert(full.end(), args.begin(), args.end());
    // The trace names the subcommand and its first argument, or nothing when there is none.
    SCOPED_TRACE(full[1] + " " + (args.size() > 1 ? args[1] : ""));
    const golden::CliRun run = Cli(full);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
  }
  // 0 and 1501 lie just outside 1..1500: they get their own message naming the range instead of
  // the usage text.
  for (const std::string drug : {"0", "1501"}) {
    const golden::CliRun run = Cli({"report", "drug-history", drug});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "not a drug number (1..1500): " + drug + "\n");
  }
}

TEST_F(MovementReports, PrintForm44InEitherOrientation) {
  // 120 drugs dispensed on 3 February: two portrait pages, three landscape.
  for (int d = 10; d < 130; ++d) {
    // Drugs 10 to 129 are named, so every line written below refers to a named drug.
    app.drugs()[static_cast<std::size_t>(d)].setDrugName("دواء " + std::to_string(d));
  }
  for (int n = 0; n < 4; ++n) {
    auto& t = app.tickets()[static_cast<std::size_t>(100 + n)];
    for (int k = 1; k <= 30; ++k) {
      // Drug 10 + 30n + k - 1 gives each of the 120 lines its own drug: n = 0, k = 1 gives 10 and
      // n = 3, k = 30 gives 129.
      t.setDrugIndex(k, static_cast<std::int16_t>(10 + 30 * n + k - 1));
      t.setQuantity(k, k);
    }
    t.setTicketDate(Day(2025, 2, 3, 9, 0));
  }
  // The ticket count is raised to 103, the highest ticket number written here.
  app.settings().setTicketCount(103);
  // The tables are stored again because the constructor stored them before these changes.
  testing_support::StoreTables(app);

  struct Case {
    std::string orientation;
    std::size_t pages;
    int pageOrientation;
  };
  // The page count depends on the orientation (two portrait, three landscape for 120 rows), and
  // every kept page must carry the orientation that was asked for.
  for (const Case& c : {Case{"portrait", 2, util::PrintDevice::kPortrait},
                        Case{"landscape", 3, util::PrintDevice::kLandscape}}) {
    SCOPED_TRACE(c.orientation);
    std::vector<util::PrintedPage> pages;
    const golden::CliRun run =
        Print({"print", "form44", "2025-02", c.orientation, "--pdf", (temp.path() / "f44.pdf").string()}, pages);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(pages.size(), c.pages);
    for (const auto& page : pages) EXPECT_EQ(page.orientation, c.pageOrientation);
  }

  // An unknown orientation word is refused with status 2, and no page reaches the factory's
  // vector.
  std::vector<util::PrintedPage> pages;
  const golden::CliRun run =
      Print({"print", "form44", "2025-02", "sideways", "--pdf", (temp.path() / "f44.pdf").string()}, pages);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(pages.empty());
  EXPECT_NE(run.err.find("usage: "), std::string::npos);
}

}  // namespace
