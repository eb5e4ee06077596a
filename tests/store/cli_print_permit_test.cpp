// tormo-cli print permit: each layout drawn through the PDF device the
// command is given, as the screen draws it, and the refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "core/app.h"
#include "store/permit_print.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"
#include "tests/support/kept_pages.h"
#include "util/recording_print_device.h"

namespace {

namespace fs = std::filesystem;

// The exit status and the captured standard output and error of one RunCli call.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Builds an App on a fake clock and platform, holding the settings and tables a permit needs and
// one ticket at order kOrder.
class CliPrintPermit : public ::testing::Test {
 protected:
  static constexpr std::int32_t kOrder = 4;

  // Members are built in declaration order, so root exists before platform takes its path, and app
  // is built after the fakes it is given.
  CliPrintPermit() : platform(root.path()), app(clock, platform, ui, &screenDevice) {
    fs::create_directories(app.DataFolder());
    app.settings().setTicketCount(10);
    // The permit prints the governorate; a later test empties it to show the refusal.
    app.settings().setGovernorate("الدقهلية");
    app.settings().setPrintLeft(3);
    EXPECT_TRUE(app.patients()[2].setName("مستشفي المنصورة"));
    app.drugs()[1].setDrugName("Panadol");
    app.drugs()[1].setUnitCode(1);
    app.hospitals()[2].setMonthlyRequirement(1, 40);
    storage::TicketRecord& t = app.tickets()[kOrder];
    t.setPatientIndex(2);
    t.setManualVoucherNo(31);
    t.setTicketDate(46000);
    t.setDrugIndex(1, 1);
    // 1236 is the quantity whose Arabic words the full-layout test looks for.
    t.setQuantity(1, 1236);
    t.setState(-1);
  }

  // StoreTables first writes the in-memory tables to files, since the command reads its data from
  // the program folder. The command words are prefixed with the folder and "print". The device
  // factory returns a KeptPages that collects each page into pages for comparison.
  CliRun Cli(std::vector<std::string> args) {
    testing_support::StoreTables(app);
    args.insert(args.begin(), {"--program-folder", platform.programFolder.string(), "print"});
    std::ostringstream out, err;
    const int status = app::RunCli(args, platform.programFolder, clock, out, err,
                                   [this](const fs::path& file) {
                                     return std::make_unique<testing_support::KeptPages>(file, pages);
                                   });
    return {status, out.str(), err.str()};
  }

  // The refusal tests check that this file is never created.
  fs::path Pdf() const { return root.path() / "permit.pdf"; }

  testing_support::TempFolder root;
  testing_support::FakeClock clock{46001.5};
  testing_support::FakePlatform platform;
  testing_support::ScriptedInteraction ui;
  util::RecordingPrintDevice screenDevice;
  core::App app;
  std::vector<util::PrintedPage> pages;
};

TEST_F(CliPrintPermit, EachLayoutIsThePageTheScreenDraws) {
  struct Case {
    std::string layout;
    store::PermitLayout drawn;
    std::string order;
  };
  for (const Case& c : {Case{"1", store::PermitLayout::Full, "4"},
                        Case{"2", store::PermitLayout::WithoutRequirement, "4"},
                        Case{"3", store::PermitLayout::DataOnly, "4"},
                        // The blank form takes any order number.
                        Case{"blank", store::PermitLayout::BlankForm, "400"}}) {
    SCOPED_TRACE(c.layout);
    // Cleared for each case, so the count of one page belongs to this run alone.
    pages.clear();
    const CliRun run = Cli({"permit", c.order, "--layout", c.layout, "--pdf", Pdf().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "printed: " + Pdf().string() + "\n");
    ASSERT_EQ(pages.size(), 1u);

    util::RecordingPrintDevice expected;
    // The expected page is drawn straight from the same App with the layout the CLI option should
    // map to, then compared text by text and line by line.
    ASSERT_TRUE(store::PrintPermit(app, expected, std::stoi(c.order), c.drawn));
    EXPECT_EQ(pages[0].texts, expected.jobs()[0].texts);
    EXPECT_EQ(pages[0].lines, expected.jobs()[0].lines);
  }
  // The words of the quantity are on the full permit.
  pages.clear();
  ASSERT_EQ(Cli({"permit", "4", "--layout", "1", "--pdf", Pdf().string()}).status, 0);
  bool words = false;
  // The full-layout page must carry 1236 spelled out as one text.
  for (const auto& t : pages.at(0).texts) words = words || t.text == "الف و مئتان و ستة وثلاثون لاغير";
  EXPECT_TRUE(words);
}

TEST_F(CliPrintPermit, Refusals) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string usage =
      "usage: tormo-cli [--program-folder DIR] print permit N --layout 1|2|3|blank --pdf FILE\n";
  const std::string pdf = Pdf().string();
  // Malformed or unknown options give status 2 with the usage line. Order 0 is outside 1..500000,
  // also status 2. 20001 is within the range but beyond the ticket file, so status 1.
  const std::vector<Case> cases = {
      {{"permit", "4", "--layout", "4", "--pdf", pdf}, 2, usage},
      {{"permit", "4", "--format", "1", "--pdf", pdf}, 2, usage},
      {{"permit", "x", "--layout", "1", "--pdf", pdf}, 2, usage},
      {{"permit", "0", "--layout", "1", "--pdf", pdf}, 2, "not an order number (1..500000): 0\n"},
      {{"permit", "20001", "--layout", "1", "--pdf", pdf}, 1,
       "no order 20001: the ticket file holds orders 1..20000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[3]);
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    // A refused command creates no PDF.
    EXPECT_FALSE(fs::exists(Pdf()));
  }
}

TEST_F(CliPrintPermit, WithoutGovernorateNothingIsPrinted) {
  app.settings().setGovernorate("");
  // Both a ticket's layout and the blank form need the governorate: status 1, and nothing is drawn
  // or written.
  for (const std::string layout : {"1", "blank"}) {
    const CliRun run = Cli({"permit", "4", "--layout", layout, "--pdf", Pdf().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "no governorate: the permits print it; enter it on the pharmacy data form "
              "(بيانات الصيدلية او المخزن)\n");
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(fs::exists(Pdf()));
  }
}

}  // namespace
