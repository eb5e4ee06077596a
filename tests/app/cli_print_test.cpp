// tormo-cli print ticket: each ticket layout written through the PDF device
// the command is given, the layout code stored as the print menu stores it,
// and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "storage/data_files.h"
#include "storage/drug_record.h"
#include "storage/record_file.h"
#include "storage/settings_record.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "tests/support/kept_pages.h"
#include "util/recording_print_device.h"

namespace {

namespace fs = std::filesystem;

// Status and captured stdout and stderr of one RunCli call.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

class CliPrintTicket : public ::testing::Test {
 protected:
  // Drug 1 (Panadol, tender price 10) is stored as record 1, and tickets 3 and 7 each get one line
  // of drug 1, with quantity 2 and 6, the same date, and state 1.
  CliPrintTicket() {
    fs::create_directories(DataFolder());
    storage::DrugRecord drug;
    drug.setDrugName("Panadol");
    drug.setTenderPrice(10);
    EXPECT_TRUE(storage::WriteRecord(DataFolder() / storage::kDrugFile,
                                     storage::DrugRecord::kLength, 1, drug.bytes()));
    // Ticket 3 holds 2 x Panadol; ticket 7 is the sixth of a sheet from 2.
    for (const std::size_t n : {3, 7}) {
      storage::TicketRecord ticket;
      ticket.setDrugIndex(1, 1);
      ticket.setQuantity(1, n == 3 ? 2 : 6);
      ticket.setTicketDate(46000);
      ticket.setState(1);
      EXPECT_TRUE(storage::WriteRecord(DataFolder() / storage::kTicketFile,
                                       storage::TicketRecord::kLength, n, ticket.bytes()));
    }
  }

  // All data files sit here, under the folder given with --program-folder.
  fs::path DataFolder() const { return temp / "pharmacy" / "Files" / "DBI"; }

  // Passing withPdf as false leaves the factory empty, which is how a build without the PDF writer
  // is simulated; otherwise each device gets the PDF path, the fixture's pages vector and
  // pageContent, which tests read and change.
  CliRun Run(const std::vector<std::string>& command, bool withPdf = true) {
    std::vector<std::string> args = {"--program-folder", (temp / "pharmacy").string()};
    args.insert(args.end(), command.begin(), command.end());
    std::ostringstream out;
    std::ostringstream err;
    app::PdfDeviceFactory factory;
    if (withPdf) {
      factory = [this](const fs::path& file) -> std::unique_ptr<util::PrintDevice> {
        return std::make_unique<testing_support::KeptPages>(file, pages, pageContent);
      };
    }
    // The fixture's single clock is shared by every run in a test.
    int status = app::RunCli(args, temp / "not-this-folder", clock, out, err, factory);
    return {status, out.str(), err.str()};
  }

  // Reads settings record 1, where the print command keeps the last layout code.
  std::int16_t StoredLayout() const {
    storage::SettingsRecord settings;
    EXPECT_TRUE(storage::ReadRecords(DataFolder() / storage::kSettingsFile,
                                     storage::SettingsRecord::kLength, 1, 1, settings.bytes()));
    return settings.ticketLayout();
  }

  // Matches both text and y exactly with ==, so every expected y below has to be the exact
  // coordinate.
  static bool Has(const util::PrintedPage& page, const std::string& text, double y) {
    for (const auto& t : page.texts) {
      if (t.text == text && t.y == y) return true;
    }
    return false;
  }

  // pages collects what each device was given; pageContent defaults to "%PDF", and tests set it to
  // nullopt or "" to simulate a device that writes no file or an empty one.
  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  std::vector<util::PrintedPage> pages;
  std::optional<std::string> pageContent = "%PDF";
};

TEST_F(CliPrintTicket, EachLayoutWritesOnePageAndStoresItsCode) {
  struct Case {
    std::string layout;
    std::string ticket;
    std::string quantity;  // the quantity of the drug's first line
    double y;              // where that quantity stands
    std::int16_t stored;
  };
  // For 4005 ticket "2" is requested and the quantity 6 of ticket 7 is found at y 148 (28*5+5+3);
  // cases run in order against one settings file, so "30" expects 4005 only because the 4005 case
  // ran just before it.
  const std::vector<Case> cases = {
      {"4001", "3", "2", 39, 4001},  // below the top offset 0
      {"4002", "3", "2", 39, 4002}, {"4003", "3", "2", 53, 4003},
      {"4006", "3", "2", 53, 4006}, {"4005", "2", "6", 28 * 5 + 5 + 3, 4005},  // ticket 7 in band 5
      {"30", "3", "2", 49, 4005},  // the sheet leaves the last code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const fs::path pdf = temp / ("ticket-" + c.layout + ".pdf");
    // pages is shared across cases, so it is emptied first and each case sees only its own page.
    pages.clear();
    CliRun run = Run({"print", "ticket", c.ticket, "--layout", c.layout, "--pdf", pdf.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "printed: " + pdf.string() + "\n");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], c.quantity, c.y));
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(StoredLayout(), c.stored);
  }
}

TEST_F(CliPrintTicket, PricesOfThreeDecimalsPrintTheFiguresOfTheMoneyRules) {
  // Prices with three decimals, so the printed figures show how each column is rounded.
  for (const auto& [n, price] : {std::pair{2, 2.675F}, std::pair{4, 1.125F}}) {
    storage::DrugRecord drug;
    drug.setDrugName("Drug " + std::to_string(n));
    drug.setTenderPrice(price);
    ASSERT_TRUE(storage::WriteRecord(DataFolder() / storage::kDrugFile,
                                     storage::DrugRecord::kLength, n, drug.bytes()));
  }
  // Ticket 9 has two lines: one of drug 2 and ten of drug 4.
  storage::TicketRecord ticket;
  ticket.setDrugIndex(1, 2);
  ticket.setQuantity(1, 1);
  ticket.setDrugIndex(2, 4);
  ticket.setQuantity(2, 10);
  ticket.setTicketDate(46000);
  ticket.setState(1);
  ASSERT_TRUE(storage::WriteRecord(DataFolder() / storage::kTicketFile,
                                   storage::TicketRecord::kLength, 9, ticket.bytes()));

  const fs::path pdf = temp / "three-decimals.pdf";
  CliRun run = Run({"print", "ticket", "9", "--layout", "4003", "--pdf", pdf.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(pages.size(), 1u);
  // Line 1 at y 53: price, external price, line tender and external totals.
  for (const char* text : {"2.68", "2.86", "2.675", "2.862"}) {
    EXPECT_TRUE(Has(pages[0], text, 53)) << text;
  }
  // Line 2 at y 63: 1.125 x 10.
  for (const char* text : {"1.12", "1.2", "11.25", "12.038"}) {
    EXPECT_TRUE(Has(pages[0], text, 63)) << text;
  }
}

TEST_F(CliPrintTicket, RefusesAnIncompleteOrUnknownCommand) {
  const std::string pdf = (temp / "x.pdf").string();
  // Layout 4004, a missing --pdf, a ticket that is not a number, and --layout with no value after
  // it are all usage errors with status 2.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"print", "ticket"},
           {"print", "ticket", "3", "--layout", "4004", "--pdf", pdf},
           {"print", "ticket", "3", "--layout", "4003"},
           {"print", "ticket", "x", "--layout", "4003", "--pdf", pdf},
           {"print", "ticket", "3", "--pdf", pdf, "--layout"},
       }) {
    CliRun run = Run(command);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("print ticket N --layout"), std::string::npos) << run.err;
  }
  // No device was built for any of these commands and no file was created.
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(CliPrintTicket, WithoutThePdfWriterNothingIsPrinted) {
  const fs::path pdf = temp / "x.pdf";
  // An empty factory: the command is refused with status 1 and no file is written.
  CliRun run = Run({"print", "ticket", "3", "--layout", "4003", "--pdf", pdf.string()}, false);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "this tormo-cli was built without the PDF writer\n");
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(CliPrintTicket, RefusesANumberOutsideTheTicketFile) {
  const std::string pdf = (temp / "x.pdf").string();
  struct Case {
    std::string ticket;
    int status;
    std::string err;
  };
  // A number outside 1..500000 is a usage error with status 2 and is refused before the file is
  // read; a number inside that range but past the end of the file gets status 1.
  const Case cases[] = {
      {"0", 2, "not a ticket number (1..500000): 0\n"},
      {"500001", 2, "not a ticket number (1..500000): 500001\n"},
      {"-3", 2, "not a ticket number (1..500000): -3\n"},
      // The file holds 20000 tickets (the smallest count it is probed for).
      {"20001", 1, "no ticket 20001: the ticket file holds tickets 1..20000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticket);
    CliRun run = Run({"print", "ticket", c.ticket, "--layout", "4003", "--pdf", pdf});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(fs::exists(pdf));
  // The last ticket of the file prints.
  CliRun last = Run({"print", "ticket", "20000", "--layout", "4003", "--pdf", pdf});
  // 20000 is the upper bound itself and prints, so the limit is inclusive.
  EXPECT_EQ(last.status, 0) << last.err;
}

TEST_F(CliPrintTicket, APdfInAMissingFolderIsRefusedBeforeAnythingIsStored) {
  const fs::path pdf = temp / "no-such-folder" / "x.pdf";
  // A PDF path whose folder does not exist is refused with one error line that names the path.
  CliRun run = Run({"print", "ticket", "3", "--layout", "4001", "--pdf", pdf.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find(pdf.string()), std::string::npos) << run.err;
  EXPECT_TRUE(pages.empty());
  // The missing folder is not created.
  EXPECT_FALSE(fs::exists(pdf.parent_path()));
  // The settings file is not created, so the PDF path is checked before the layout code is stored.
  EXPECT_FALSE(fs::exists(DataFolder() / storage::kSettingsFile));  // no layout code stored
}

TEST_F(CliPrintTicket, SaysPrintedOnlyForAPdfThisRunWrote) {
  const fs::path pdf = temp / "x.pdf";
  // Every call prints ticket 3 with layout 4003 to the same PDF path.
  const auto print = [&] {
    return Run({"print", "ticket", "3", "--layout", "4003", "--pdf", pdf.string()});
  };
  struct Case {
    const char* name;
    std::optional<std::string> earlier;  // a file already there
    std::optional<std::string> written;  // what the device writes
  };
  const Case cases[] = {
      {"nothing written", std::nullopt, std::nullopt},
      {"an empty file written", std::nullopt, ""},
      {"an earlier PDF left as it was", "%PDF earlier", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the PDF from the case before it.
    fs::remove(pdf);
    // Puts an earlier file in place before the run when the case has one.
    if (c.earlier) std::ofstream(pdf) << *c.earlier;
    // What the device writes in this case: nullopt for no file, "" for an empty one.
    pageContent = c.written;
    CliRun run = print();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Each of these runs is refused with a message that starts with this prefix and names the
    // path.
    EXPECT_EQ(run.err.rfind("no PDF was written to " + pdf.string() + ": ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }

  // An earlier PDF written over is this run's.
  std::ofstream(pdf) << "%PDF earlier";
  // With content to write, the device replaces the earlier file, so this time the run reports the
  // PDF as printed.
  pageContent = "%PDF";
  CliRun run = print();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "printed: " + pdf.string() + "\n");
}

}  // namespace
