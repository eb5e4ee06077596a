// tormo-cli dispense in the administration store: a store order made on the
// store screen's logic, with its permit number and the monthly requirements
// typed with its items.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "core/app.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/tables.h"
#include "storage/data_files.h"
#include "storage/drug_record.h"
#include "storage/ticket_record.h"
#include "store/fff_ds_idara.h"
#include "store/form_oot_store.h"
#include "tests/support/fakes.h"
#include "util/dates.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// Exit status and captured stdout and stderr of one in-process tormo-cli run.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// The whole file as raw bytes, or empty when it cannot be opened.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DispenseStore : public ::testing::Test {
 protected:
  // Drug indices of the catalogue. The comments give the balances that PutDrug sets in the
  // constructor.
  static constexpr std::int16_t kAmoxicillin = 5;  // balance 40
  static constexpr std::int16_t kParacetamol = 6;  // balance 100
  static constexpr std::int32_t kHospital = 3;
  // A recipient above 500. The requirement test shows such a recipient gets the items but no
  // monthly requirement.
  static constexpr std::int32_t kFarUnit = 600;

  // Writes drugs, patients and settings to the files, so each CLI run and Reload read them from
  // disk. A ticket count of 20000 sizes the ticket table.
  DispenseStore() {
    fs::create_directories(setup.DataFolder());
    setup.settings().setTicketCount(20000);
    setup.settings().setProgramType(core::kAdministrationStore);
    PutDrug(kAmoxicillin, "اموكسيسيلين 500", 40);
    PutDrug(kParacetamol, "باراسيتامول 500", 100);
    EXPECT_TRUE(setup.patients()[kHospital].setName("مستشفي الصدر"));
    EXPECT_TRUE(setup.patients()[kFarUnit].setName("وحدة صحية بعيدة"));
    EXPECT_TRUE(core::SaveAllDrugs(setup));
    EXPECT_TRUE(core::SavePatients(setup));
    EXPECT_TRUE(core::SaveSettings(setup));
  }

  // Sets opening balance and balance to the same value, as for a drug nothing has been dispensed
  // from yet.
  void PutDrug(std::size_t n, const std::string& name, std::int32_t balance) {
    storage::DrugRecord& d = setup.drugs()[n];
    d.setDrugName(name);
    d.setOpeningBalance(balance);
    d.setBalance(balance);
  }

  // Each run gets a fresh FakeClock at kNow, so every order it writes is dated exactly kNow.
  CliRun Run(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"--program-folder", platform.programFolder.string()};
    args.insert(args.end(), command.begin(), command.end());
    FakeClock clock(kNow);
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::RunCli(args, temp.path(), clock, out, err);
    return {status, out.str(), err.str()};
  }

  // A fresh App that runs the startup sequence, so each call reads the files anew, as the next
  // start of the program would.
  std::unique_ptr<core::App> Reload() {
    auto app = std::make_unique<core::App>(readerClock, platform, readerUi);
    EXPECT_TRUE(core::RunStartupSequence(*app));
    return app;
  }

  // 2025-12-09 10:30.
  inline static const util::OleDate kNow = util::MakeDateTime(2025, 12, 9, 10, 30, 0);

  // Declaration order is initialisation order: platform is built from temp, and setup from
  // platform and the clock and UI above it.
  TempFolder temp;
  FakePlatform platform{temp.path()};
  FakeClock setupClock;
  ScriptedInteraction setupUi;
  core::App setup{setupClock, platform, setupUi};
  FakeClock readerClock;
  ScriptedInteraction readerUi;
};

TEST_F(DispenseStore, MakesAnOrderWithItsPermitRecipientItemsAndRequirements) {
  const CliRun run = Run({"dispense", "3", "5:4", "6:10", "--permit", "125", "--requirement",
                          "5:60", "--save"});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "order: 1\npermit: 125\nlines: 2\n");
  EXPECT_EQ(run.err, "");
  auto stored = Reload();
  const storage::TicketRecord& t = stored->tickets()[1];
  EXPECT_EQ(t.manualVoucherNo(), 125);
  EXPECT_EQ(t.patientIndex(), kHospital);
  EXPECT_EQ(t.drugIndex(1), kAmoxicillin);
  EXPECT_EQ(t.quantity(1), 4);
  EXPECT_EQ(t.drugIndex(2), kParacetamol);
  EXPECT_EQ(t.quantity(2), 10);
  // A saved order has state -1; an order left open has state 1, as the second run shows. The
  // amoxicillin balance falls from 40 to 36.
  EXPECT_EQ(t.state(), -1);
  EXPECT_EQ(t.ticketDate(), kNow);
  EXPECT_EQ(stored->drugs()[kAmoxicillin].balance(), 36);
  EXPECT_EQ(stored->hospitals()[kHospital].monthlyRequirement(kAmoxicillin), 60);
  // Only the drug named in --requirement gets a requirement; paracetamol stays at 0.
  EXPECT_EQ(stored->hospitals()[kHospital].monthlyRequirement(kParacetamol), 0);

  // The next order is the next record, left open without --save.
  const CliRun second = Run({"dispense", "3", "6:1", "--permit", "126"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "order: 2\npermit: 126\nlines: 1\n");
  EXPECT_EQ(Reload()->tickets()[2].state(), 1);
}

TEST_F(DispenseStore, RefusesWhatTheStoreScreenRefuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
    bool ordered;  // order 1 holds the permit and the recipient
  };
  const std::string usage =
      "usage: tormo-cli [--program-folder DIR] dispense RECIPIENT DRUG:QUANTITY... [--save]"
      " [--user N] [--permit N] [--requirement DRUG:N]...\n";
  // Arguments that fail to parse, and a requirement for drug 6 that is not among the order's
  // items, give usage and status 2. Recipient 0 and quantity 41 against balance 40 give status 1.
  // Only the last case leaves the recipient on order 1.
  const Case cases[] = {
      {{"3", "5:4"}, 2, "a store order needs --permit N\n", false},
      {{"3", "5:4", "--permit", "x"}, 2, usage, false},
      {{"3", "5:4", "--permit", "7", "--requirement", "6:5"}, 2, usage, false},
      {{"3", "5:4", "--permit", "7", "--requirement", "5:1.5"}, 2, usage, false},
      {{"0", "5:4", "--permit", "7"}, 1, std::string(store::FormootStore::kRecipientFirst) + "\n",
       false},
      {{"3", "5:41", "--permit", "7"}, 1, std::string(store::FFFDSIdara::kNotEnough) + "\n",
       true},
  };
  // All cases run on the same folder in turn. The case that writes a recipient to order 1 comes
  // last, because the earlier cases expect order 1 to have none.
  for (const Case& c : cases) {
    std::vector<std::string> command = {"dispense"};
    command.insert(command.end(), c.args.begin(), c.args.end());
    const CliRun run = Run(command);
    // The label is built from the first, second and last arguments, which tell the cases apart in
    // failure output.
    const std::string label = c.args[0] + " " + c.args[1] + " " + c.args.back();
    EXPECT_EQ(run.status, c.status) << label;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err) << label;
    auto stored = Reload();
    EXPECT_EQ(stored->tickets()[1].drugIndex(1), 0);
    EXPECT_EQ(stored->tickets()[1].patientIndex(), c.ordered ? kHospital : 0);
    // In every case no line reaches order 1 and the amoxicillin balance stays at 40.
    EXPECT_EQ(stored->drugs()[kAmoxicillin].balance(), 40);
  }
}

TEST_F(DispenseStore, ARecipientAbove500GetsTheItemsButNoRequirement) {
  // The hospital file's bytes before the run, so the test can show the refused requirement wrote
  // nothing.
  const std::string hospitalsBefore = ReadAll(setup.DataFile(storage::kHospitalFile));
  const CliRun run =
      Run({"dispense", "600", "5:4", "--permit", "9", "--requirement", "5:60"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The order still succeeds with status 0. The requirement is only warned about on stderr.
  EXPECT_EQ(run.err, std::string(store::FormootStore::kRequirementOutOfRange) + "\n");
  EXPECT_EQ(Reload()->tickets()[1].quantity(1), 4);
  EXPECT_EQ(ReadAll(setup.DataFile(storage::kHospitalFile)), hospitalsBefore);
}

TEST_F(DispenseStore, PermitAndRequirementBelongToTheStoreOnly) {
  // The program type is saved to the file, because the CLI run reads its settings from disk. The
  // permit option then fails as bad usage with status 2.
  setup.settings().setProgramType(core::kOutpatient);
  ASSERT_TRUE(core::SaveSettings(setup));
  const CliRun run = Run({"dispense", "3", "5:4", "--permit", "9"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "--permit and --requirement make store orders: program type 1004 only\n");
}

}  // namespace
