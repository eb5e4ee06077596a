// tormo-cli dispense: one ticket made on the ticket screen's logic, with its
// refusals; and several tormo-cli processes writing one data folder at once,
// as workstations sharing it over the network do.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "core/app.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/tables.h"
#include "dispensing/form_oot.h"
#include "dispensing/ticket_claim.h"
#include "dispensing/ticket_table.h"
#include "storage/data_files.h"
#include "storage/drug_record.h"
#include "storage/record_lock.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "util/dates.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

struct Line {
  std::int16_t drug;
  std::int32_t quantity;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A program folder with its catalogue and recipients, written as the
// program writes them, and the data folder read back as the next start of
// the program reads it.
class DispenseFolder : public ::testing::Test {
 protected:
  DispenseFolder() {
    fs::create_directories(setup.DataFolder());
    setup.settings().setTicketCount(20000);
  }

  void PutDrug(std::size_t n, const std::string& name, std::int32_t balance) {
    storage::DrugRecord& d = setup.drugs()[n];
    d.setDrugName(name);
    d.setOpeningBalance(balance);
    d.setBalance(balance);
  }

  void PutRecipient(std::size_t n, const std::string& name, double decision, std::int32_t amount,
                    double start, std::int32_t days, std::int32_t classification) {
    storage::PatientRecord& p = setup.patients()[n];
    ASSERT_TRUE(p.setName(name));
    p.setDecisionNumber(decision);
    p.setDecisionAmount(amount);
    p.setDecisionStart(start);
    p.setDecisionDays(days);
    p.setClassification(classification);
  }

  void WriteCatalogue() {
    ASSERT_TRUE(core::SaveAllDrugs(setup));
    ASSERT_TRUE(core::SavePatients(setup));
  }

  fs::path DataFile(std::string_view name) const { return setup.DataFile(name); }

  std::unique_ptr<core::App> Reload() {
    auto app = std::make_unique<core::App>(readerClock, platform, readerUi);
    EXPECT_TRUE(core::RunStartupSequence(*app));
    return app;
  }

  // The balance field of a drug record, read from the drug file's bytes.
  std::int32_t BalanceInFile(std::size_t drug) const {
    const std::string bytes = ReadAll(DataFile(storage::kDrugFile));
    const std::size_t at = (drug - 1) * storage::DrugRecord::kLength + 43;
    std::int32_t balance = 0;
    if (at + sizeof balance <= bytes.size())
      std::memcpy(&balance, bytes.data() + at, sizeof balance);
    return balance;
  }

  TempFolder temp;
  FakePlatform platform{temp.path()};
  FakeClock setupClock;
  ScriptedInteraction setupUi;
  core::App setup{setupClock, platform, setupUi};
  FakeClock readerClock;
  ScriptedInteraction readerUi;
};

// --- One ticket, in this process ---

class DispenseCli : public DispenseFolder {
 protected:
  static constexpr std::int16_t kAmoxicillin = 5;  // balance 40
  static constexpr std::int16_t kParacetamol = 6;  // balance 100
  // Drug 9 has no name.
  // Two drugs of one name: the name box leads to the later one.
  static constexpr std::int16_t kFirstTwin = 7;
  static constexpr std::int16_t kSecondTwin = 8;
  // Drugs 101..131, ten of each.
  static constexpr std::int16_t kFirstOfMany = 101;

  static constexpr std::int32_t kRecipient = 3;
  static constexpr std::int32_t kDecision = 1234;
  static constexpr std::int32_t kDecisionAmount = 500;
  static constexpr std::int32_t kDecisionStart = 45990;
  static constexpr std::int16_t kDecisionDays = 180;
  static constexpr std::int16_t kKidney = 66;

  DispenseCli() {
    PutDrug(kAmoxicillin, "اموكسيسيلين 500", 40);
    PutDrug(kParacetamol, "باراسيتامول 500", 100);
    PutDrug(kFirstTwin, "فيتامين سي", 10);
    PutDrug(kSecondTwin, "فيتامين سي", 10);
    for (int n = 0; n <= 30; ++n) PutDrug(kFirstOfMany + n, "دواء " + std::to_string(n), 10);
    PutRecipient(kRecipient, "احمد محمد علي", kDecision, kDecisionAmount, kDecisionStart,
                 kDecisionDays, kKidney);
    PutRecipient(kRecipient + 2, "زينب حسن", 77, 10, 45000, 30, 0);
    WriteCatalogue();
  }

  CliRun Run(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"--program-folder", platform.programFolder.string()};
    args.insert(args.end(), command.begin(), command.end());
    FakeClock clock(kNow);
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::RunCli(args, temp.path(), clock, out, err);
    return {status, out.str(), err.str()};
  }

  static void ExpectLines(const storage::TicketRecord& t, const std::vector<Line>& lines) {
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::size_t i = static_cast<std::size_t>(line - 1);
      const Line expected = i < lines.size() ? lines[i] : Line{0, 0};
      EXPECT_EQ(t.drugIndex(line), expected.drug) << "line " << line;
      EXPECT_EQ(t.quantity(line), expected.quantity) << "line " << line;
    }
  }

  // 2025-12-09 10:30.
  inline static const util::OleDate kNow = util::MakeDateTime(2025, 12, 9, 10, 30, 0);
};

TEST_F(DispenseCli, WritesOneTicketWithItsDrugsRecipientDecisionUserAndTime) {
  const CliRun run = Run({"dispense", "3", "5:4", "6:10", "--user", "2"});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ticket: 1\nlines: 2\n");
  EXPECT_EQ(run.err, "");
  auto stored = Reload();
  const storage::TicketRecord& t = stored->tickets()[1];
  ExpectLines(t, {{kAmoxicillin, 4}, {kParacetamol, 10}});
  EXPECT_EQ(t.patientIndex(), kRecipient);
  EXPECT_EQ(t.decisionNumber(), kDecision);
  EXPECT_EQ(t.decisionAmount(), kDecisionAmount);
  EXPECT_EQ(t.decisionStart(), kDecisionStart);
  EXPECT_EQ(t.decisionDays(), kDecisionDays);
  EXPECT_EQ(t.classification(), kKidney);
  EXPECT_EQ(t.userNumber(), 2);
  EXPECT_DOUBLE_EQ(t.ticketDate(), kNow);
  EXPECT_EQ(t.state(), 1);
  // Nothing else: the next record is untouched and an open ticket moves no
  // balance.
  EXPECT_EQ(stored->tickets()[2], storage::TicketRecord{});
  EXPECT_EQ(BalanceInFile(kAmoxicillin), 40);
  EXPECT_EQ(BalanceInFile(kParacetamol), 100);
}

TEST_F(DispenseCli, SaveTakesTheQuantitiesOffTheBalancesInTheDrugFile) {
  const CliRun first = Run({"dispense", "0", "5:4", "6:10", "--save"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "ticket: 1\nlines: 2\n");
  EXPECT_EQ(BalanceInFile(kAmoxicillin), 36);
  EXPECT_EQ(BalanceInFile(kParacetamol), 90);
  EXPECT_EQ(BalanceInFile(kFirstTwin), 10);

  // The same drug twice keeps one line with the later quantity; the next
  // ticket is a new one.
  const CliRun second = Run({"dispense", "5", "5:1", "5:6", "--save", "--user", "88"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "ticket: 2\nlines: 1\n");
  EXPECT_EQ(BalanceInFile(kAmoxicillin), 30);

  auto stored = Reload();
  const storage::TicketRecord& t1 = stored->tickets()[1];
  ExpectLines(t1, {{kAmoxicillin, 4}, {kParacetamol, 10}});
  EXPECT_EQ(t1.state(), -1);
  EXPECT_EQ(t1.userNumber(), 1);  // the default user
  EXPECT_EQ(t1.patientIndex(), 0);
  EXPECT_EQ(t1.decisionNumber(), 0);
  const storage::TicketRecord& t2 = stored->tickets()[2];
  ExpectLines(t2, {{kAmoxicillin, 6}});
  EXPECT_EQ(t2.state(), -1);
  EXPECT_EQ(t2.userNumber(), 88);
  EXPECT_EQ(t2.patientIndex(), 5);
  EXPECT_EQ(t2.decisionNumber(), 77);
}

TEST_F(DispenseCli, LeavesEveryOtherTicketAsItIs) {
  // The last used ticket is open; New, pressed on it at the screen, would
  // save it.
  ASSERT_EQ(Run({"dispense", "3", "5:4"}).status, 0);
  const std::string first = ReadAll(DataFile(storage::kTicketFile));

  const CliRun next = Run({"dispense", "3", "6:1", "--save"});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.out, "ticket: 2\nlines: 1\n");
  const std::string after = ReadAll(DataFile(storage::kTicketFile));
  EXPECT_EQ(after.substr(0, storage::TicketRecord::kLength),
            first.substr(0, storage::TicketRecord::kLength));
  EXPECT_EQ(Reload()->tickets()[1].state(), 1);
  EXPECT_EQ(BalanceInFile(kAmoxicillin), 40);
  EXPECT_EQ(BalanceInFile(kParacetamol), 99);
}

TEST_F(DispenseCli, NewRefusedOnACopyInTheBackupsFolderWritesNothing) {
  const fs::path copy = temp.path() / "Backups" / "program";
  fs::create_directories(copy);
  fs::copy(platform.programFolder, copy, fs::copy_options::recursive);
  const std::string ticketsBefore = ReadAll(copy / "Files" / "DBI" / storage::kTicketFile);
  FakeClock clock(kNow);
  std::ostringstream out;
  std::ostringstream err;

  const int status = app::RunCli({"--program-folder", copy.string(), "dispense", "3", "5:4"},
                                 temp.path(), clock, out, err);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), std::string(dispensing::FormOot::kBackupFolderMessage) + "\n");
  EXPECT_EQ(ReadAll(copy / "Files" / "DBI" / storage::kTicketFile), ticketsBefore);
}

// The clock of a dispense that lets a second workstation act in the middle
// of it: at its `turn`-th reading, or the first one after it at which the
// second workstation gets to act, `act` runs.
class SteppingClock : public util::Clock {
 public:
  explicit SteppingClock(util::OleDate now) : now_(now) {}
  util::OleDate Now() const override {
    ++readings;
    if (readings >= turn && !acted && act) acted = act();
    return now_;
  }
  int turn = 0;
  std::function<bool()> act;
  mutable int readings = 0;
  mutable bool acted = false;

 private:
  util::OleDate now_;
};

// In network mode a second workstation that loaded the same tickets gives
// its own new ticket its first line at some moment of a dispense: at each
// reading of the dispense's clock in turn. Both start from ticket 2, the
// first free one; whoever comes second passes over the other's ticket (held
// or written), and neither ticket holds the other's drug or recipient.
TEST_F(DispenseCli, ASecondWorkstationTakingTheSameFreeTicketAtAnyMomentKeepsItsOwn) {
  constexpr std::int32_t kOtherRecipient = 5;
  setup.tickets()[1].setDrugIndex(1, kParacetamol);
  setup.tickets()[1].setQuantity(1, 1);
  setup.tickets()[1].setTicketDate(kNow - 1);
  setup.tickets()[1].setState(-1);
  ASSERT_TRUE(core::SaveTicket(setup, 1));
  {
    std::ofstream stamp(DataFile(storage::kNetworkStampFile), std::ios::binary);
    stamp << util::DateSerialNumber(kNow) << "\r\n";
  }
  const std::string ticketsBefore = ReadAll(DataFile(storage::kTicketFile));
  auto dispense = [&](SteppingClock& clock) {
    std::vector<std::string> args = {"--program-folder", platform.programFolder.string(),
                                     "dispense", "3", "5:4"};
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::RunCli(args, temp.path(), clock, out, err);
    return CliRun{status, out.str(), err.str()};
  };

  SteppingClock undisturbed(kNow);
  ASSERT_EQ(dispense(undisturbed).status, 0);
  const int readings = undisturbed.readings;
  ASSERT_GT(readings, 0);

  for (int turn = 1; turn <= readings; ++turn) {
    SCOPED_TRACE("the other workstation acts at reading " + std::to_string(turn));
    {
      std::ofstream restore(DataFile(storage::kTicketFile), std::ios::binary | std::ios::trunc);
      restore << ticketsBefore;
    }
    FakeClock otherClock(kNow);
    ScriptedInteraction otherUi;
    core::App other(otherClock, platform, otherUi);
    ASSERT_TRUE(core::RunStartupSequence(other));
    other.settings().setCurrentUser(2);
    std::int32_t othersTicket = 0;

    SteppingClock clock(kNow);
    clock.turn = turn;
    clock.act = [&] {
      dispensing::TicketClaim claim = dispensing::ClaimFreshTicket(other, 2);
      if (claim.ticket == 0) return false;
      storage::TicketRecord& t = other.tickets()[static_cast<std::size_t>(claim.ticket)];
      t.setTicketDate(kNow);
      t.setDrugIndex(1, kParacetamol);
      t.setQuantity(1, 2);
      t.setPatientIndex(kOtherRecipient);
      EXPECT_TRUE(core::SaveTicket(other, claim.ticket, *claim.held));
      othersTicket = claim.ticket;
      return true;
    };
    const CliRun run = dispense(clock);

    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(othersTicket, 0);
    const std::int32_t mine = std::stoi(run.out.substr(run.out.find(' ') + 1));
    EXPECT_NE(mine, othersTicket);
    auto stored = Reload();
    const storage::TicketRecord& t = stored->tickets()[static_cast<std::size_t>(mine)];
    ExpectLines(t, {{kAmoxicillin, 4}});
    EXPECT_EQ(t.patientIndex(), kRecipient);
    EXPECT_EQ(t.decisionNumber(), kDecision);
    const storage::TicketRecord& o = stored->tickets()[static_cast<std::size_t>(othersTicket)];
    ExpectLines(o, {{kParacetamol, 2}});
    EXPECT_EQ(o.patientIndex(), kOtherRecipient);
    // Nothing else was written.
    for (std::size_t n = 2; n <= 10; ++n) {
      if (n == static_cast<std::size_t>(mine) || n == static_cast<std::size_t>(othersTicket))
        continue;
      EXPECT_EQ(stored->tickets()[n], storage::TicketRecord{}) << "ticket " << n;
    }
  }
}

struct RefusalCase {
  std::string name;
  std::vector<std::string> args;  // after "dispense"
  std::string error;              // the whole of stderr
  // The lines the screen had written to ticket 1 before the refusal, after
  // its recipient (chosen first, as on the screen).
  std::vector<Line> kept;
  bool anchoredToday = false;
  // Refused before the ticket is touched: the ticket file is not written.
  bool untouched = false;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> WithThirtyOneDrugs() {
  std::vector<std::string> args = {"3"};
  for (int n = 0; n <= 30; ++n) args.push_back(std::to_string(101 + n) + ":1");
  return args;
}

std::vector<Line> ThirtyLines() {
  std::vector<Line> lines;
  for (int n = 0; n < 30; ++n) lines.push_back({static_cast<std::int16_t>(101 + n), 1});
  return lines;
}

class DispenseRefused : public DispenseCli, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DispenseRefused, StopsWithOneLineAndWritesNoMoreThanTheScreen) {
  const RefusalCase& c = GetParam();
  if (c.anchoredToday) {
    setup.settings().setAnchorDate(util::DateOnly(kNow));
    ASSERT_TRUE(core::SaveSettings(setup));
  }
  const std::string ticketsBefore = ReadAll(DataFile(storage::kTicketFile));
  const std::string drugsBefore = ReadAll(DataFile(storage::kDrugFile));
  std::vector<std::string> command = {"dispense"};
  command.insert(command.end(), c.args.begin(), c.args.end());

  const CliRun run = Run(command);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.error + "\n");
  EXPECT_EQ(ReadAll(DataFile(storage::kDrugFile)), drugsBefore);
  if (c.untouched) {
    EXPECT_EQ(ReadAll(DataFile(storage::kTicketFile)), ticketsBefore);
  } else {
    const storage::TicketRecord t = Reload()->tickets()[1];
    ExpectLines(t, c.kept);
    EXPECT_EQ(t.state(), 1);
    EXPECT_EQ(t.patientIndex(), kRecipient);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DispenseRefused,
    ::testing::Values(
        RefusalCase{"UnknownRecipient", {"4", "5:1"}, "no such recipient: 4", {}, false, true},
        RefusalCase{"UnnamedDrug", {"3", "9:1"}, "no such drug: 9", {}},
        RefusalCase{"AboveTheBalance",
                    {"3", "5:41"},
                    "Not Enough: drug 5 has a balance of 40, 41 asked",
                    {}},
        RefusalCase{
            "QuantityZero", {"3", "5:0"}, "the quantity of drug 5 must be at least 1: 0", {}},
        RefusalCase{
            "NegativeQuantity", {"3", "5:-2"}, "the quantity of drug 5 must be at least 1: -2", {}},
        RefusalCase{"NameOfAnotherDrug",
                    {"3", "7:1"},
                    "drug 7 has the name of drug 8, which the ticket would take instead",
                    {}},
        RefusalCase{"SecondDrugUnnamed", {"3", "5:4", "9:1"}, "no such drug: 9", {{5, 4}}},
        RefusalCase{"SecondDrugAboveTheBalance",
                    {"3", "5:4", "6:101"},
                    "Not Enough: drug 6 has a balance of 100, 101 asked",
                    {{5, 4}}},
        RefusalCase{"ThirtyFirstDrug", WithThirtyOneDrugs(), "ticket 1 is full: it holds 30 drugs",
                    ThirtyLines()},
        RefusalCase{"SaveOnTheAnchorDay",
                    {"3", "5:4", "--save"},
                    std::string(dispensing::kAnchorDateMessage),
                    {{5, 4}},
                    true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

struct UsageCase {
  std::string name;
  std::vector<std::string> args;  // after "dispense"
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class DispenseUsage : public DispenseCli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(DispenseUsage, PrintsTheCommandsUsageAndReadsNothing) {
  const std::string ticketsBefore = ReadAll(DataFile(storage::kTicketFile));
  std::vector<std::string> command = {"dispense"};
  command.insert(command.end(), GetParam().args.begin(), GetParam().args.end());

  const CliRun run = Run(command);

  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "usage: tormo-cli [--program-folder DIR] dispense RECIPIENT DRUG:QUANTITY... [--save]"
            " [--user N] [--permit N] [--requirement DRUG:N]...\n");
  EXPECT_EQ(ReadAll(DataFile(storage::kTicketFile)), ticketsBefore);
}

INSTANTIATE_TEST_SUITE_P(BadArguments, DispenseUsage,
                         ::testing::Values(UsageCase{"Nothing", {}}, UsageCase{"NoDrug", {"3"}},
                                           UsageCase{"NoRecipient", {"5:1"}},
                                           UsageCase{"DrugWithoutQuantity", {"3", "5"}},
                                           UsageCase{"QuantityNotWhole", {"3", "5:1.5"}},
                                           UsageCase{"QuantityText", {"3", "5:two"}},
                                           UsageCase{"DrugZero", {"3", "0:1"}},
                                           UsageCase{"DrugPastTheCatalogue", {"3", "1501:1"}},
                                           UsageCase{"DrugByName", {"3", "Amoxil:1"}},
                                           UsageCase{"RecipientNotANumber", {"Ahmed", "5:1"}},
                                           UsageCase{"RecipientNegative", {"-3", "5:1"}},
                                           UsageCase{"RecipientPastTheTable", {"30001", "5:1"}},
                                           UsageCase{"UserTen", {"3", "5:1", "--user", "10"}},
                                           UsageCase{"UserZero", {"3", "5:1", "--user", "0"}},
                                           UsageCase{"UserMissing", {"3", "5:1", "--user"}}),
                         [](const ::testing::TestParamInfo<UsageCase>& info) {
                           return info.param.name;
                         });

// --- Several processes on one data folder ---

// tormo-cli started as a process of its own, its output appended to two
// files; Wait gives its exit status (-1 when it could not run or ended
// otherwise).
pid_t Start(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<std::string> words = {TORMO_CLI};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int started = posix_spawn(&pid, TORMO_CLI, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return started == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  if (pid < 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SharedFolderCli : public DispenseFolder {
 protected:
  std::vector<std::string> On(std::vector<std::string> command) const {
    command.insert(command.begin(), {"--program-folder", platform.programFolder.string()});
    return command;
  }
  fs::path Output(const std::string& name) const { return temp.path() / name; }
};

// Two workstations dispense at once, each ticket saved: each its own
// recipient and drug, N tickets each, every one a tormo-cli process that
// loads the whole folder, takes the first free ticket of its own copy and
// writes under the record locks. Together they take the same free ticket
// again and again.
TEST_F(SharedFolderCli, TwoWorkstationsDispensingAtOnceLoseNoTicketAndNoBalance) {
  constexpr int kTickets = 60;  // per workstation
  struct Workstation {
    std::int32_t recipient;
    std::int16_t drug;
    std::int32_t quantity;
    std::int32_t decision;
    const char* user;
  };
  const Workstation stations[] = {{1, 11, 3, 1001, "1"}, {2, 12, 5, 2002, "2"}};
  constexpr std::int32_t kOpening = 5000;
  PutDrug(11, "انسولين", kOpening);
  PutDrug(12, "ميتفورمين 500", kOpening);
  PutRecipient(1, "محمود عبد الله", 1001, 300, 45900, 365, 66);
  PutRecipient(2, "فاطمة ابراهيم", 2002, 400, 45950, 180, 0);
  WriteCatalogue();
  // Network mode. The processes read the real clock, which the test does
  // not: the stamp lies far enough ahead to stay young whenever they run.
  {
    std::ofstream stamp(DataFile(storage::kNetworkStampFile), std::ios::binary);
    stamp << "2958465\r\n";
  }

  std::vector<std::thread> threads;
  int failures[2] = {0, 0};
  for (int s = 0; s < 2; ++s) {
    threads.emplace_back([&, s] {
      const Workstation& w = stations[s];
      const std::vector<std::string> args = On(
          {"dispense", std::to_string(w.recipient),
           std::to_string(w.drug) + ":" + std::to_string(w.quantity), "--save", "--user", w.user});
      for (int i = 0; i < kTickets; ++i) {
        const fs::path out = Output("out" + std::to_string(s));
        const fs::path err = Output("err" + std::to_string(s));
        if (Wait(Start(args, out, err)) != 0) ++failures[s];
      }
    });
  }
  for (std::thread& t : threads) t.join();

  const std::string movedNotice = dispensing::TicketMovedMessage(1, 2);
  const std::string movedPrefix = movedNotice.substr(0, movedNotice.find('1'));
  std::set<std::int32_t> reported[2];
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(failures[s], 0) << ReadAll(Output("err" + std::to_string(s)));
    for (const std::string& line : LinesOf(ReadAll(Output("out" + std::to_string(s))))) {
      if (line.rfind("ticket: ", 0) == 0) reported[s].insert(std::stoi(line.substr(8)));
    }
    EXPECT_EQ(reported[s].size(), static_cast<std::size_t>(kTickets)) << "workstation " << s;
    // On stderr, only the notices of tickets another workstation took first.
    for (const std::string& line : LinesOf(ReadAll(Output("err" + std::to_string(s))))) {
      EXPECT_TRUE(line.rfind(movedPrefix, 0) == 0 ||
                  line.find(" was taken by another workstation as it was opened;") !=
                      std::string::npos)
          << line;
    }
  }

  auto stored = Reload();
  std::set<std::int32_t> holding[2];
  const auto& tickets = stored->tickets();
  for (std::size_t n = 1; n <= static_cast<std::size_t>(stored->settings().ticketCount()); ++n) {
    const storage::TicketRecord& t = tickets[n];
    if (dispensing::LineCount(*stored, static_cast<std::int32_t>(n)) == 0) {
      // No recipient was left on a ticket without its drug.
      EXPECT_EQ(t.patientIndex(), 0) << "ticket " << n;
      continue;
    }
    const int s = t.drugIndex(1) == stations[0].drug ? 0 : 1;
    const Workstation& w = stations[s];
    EXPECT_EQ(t.drugIndex(1), w.drug) << "ticket " << n;
    EXPECT_EQ(t.quantity(1), w.quantity) << "ticket " << n;
    EXPECT_EQ(dispensing::LineCount(*stored, static_cast<std::int32_t>(n)), 1) << "ticket " << n;
    EXPECT_EQ(t.patientIndex(), w.recipient) << "ticket " << n;
    EXPECT_EQ(t.decisionNumber(), w.decision) << "ticket " << n;
    EXPECT_EQ(t.state(), -1) << "ticket " << n;
    EXPECT_GT(t.ticketDate(), 40000) << "ticket " << n;
    holding[s].insert(static_cast<std::int32_t>(n));
  }
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(holding[s].size(), static_cast<std::size_t>(kTickets)) << "workstation " << s;
    EXPECT_EQ(holding[s], reported[s]) << "workstation " << s;
    // Each save took its quantity off the balance the file held.
    const storage::DrugRecord& d = stored->drugs()[static_cast<std::size_t>(stations[s].drug)];
    EXPECT_EQ(d.balance(), kOpening - stations[s].quantity * kTickets) << "workstation " << s;
    EXPECT_EQ(d.openingBalance(), kOpening);
  }
}

// Two opening balances of different drugs set at once: each process writes
// only its own drug's record, so neither undoes the other.
TEST_F(SharedFolderCli, TwoOpeningBalancesSetAtOnceBothSurvive) {
  PutDrug(5, "اموكسيسيلين 500", 0);
  PutDrug(6, "باراسيتامول 500", 0);
  WriteCatalogue();
  for (int round = 1; round <= 20; ++round) {
    const pid_t a = Start(On({"set-opening-balance", "5", std::to_string(100 + round), "-"}),
                          Output("out"), Output("err"));
    const pid_t b = Start(On({"set-opening-balance", "6", std::to_string(500 + round), "06-2027"}),
                          Output("out"), Output("err"));
    ASSERT_EQ(Wait(a), 0) << ReadAll(Output("err"));
    ASSERT_EQ(Wait(b), 0) << ReadAll(Output("err"));
    auto stored = Reload();
    const storage::DrugRecord& amoxicillin = stored->drugs()[5];
    const storage::DrugRecord& paracetamol = stored->drugs()[6];
    ASSERT_EQ(amoxicillin.openingBalance(), 100 + round) << "round " << round;
    ASSERT_EQ(amoxicillin.balance(), 100 + round) << "round " << round;
    ASSERT_EQ(paracetamol.openingBalance(), 500 + round) << "round " << round;
    ASSERT_EQ(paracetamol.balance(), 500 + round) << "round " << round;
    ASSERT_EQ(paracetamol.expiryDate(), util::MakeDate(2027, 6, 1)) << "round " << round;
    ASSERT_EQ(amoxicillin.drugName(), "اموكسيسيلين 500");
  }
}

// The recomputation beside an opening balance being set: the balance is
// rebuilt on the opening balance the record holds when it is written, so
// the new opening balance survives, and the balance is either the one just
// set or the one rebuilt on it.
TEST_F(SharedFolderCli, RecomputeBesideAnOpeningBalanceKeepsTheOpeningBalance) {
  constexpr std::int32_t kDispensed = 7;
  PutDrug(5, "اموكسيسيلين 500", 0);
  WriteCatalogue();
  storage::TicketRecord& t = setup.tickets()[1];
  t.setDrugIndex(1, 5);
  t.setQuantity(1, kDispensed);
  t.setTicketDate(45000);
  t.setState(-1);
  ASSERT_TRUE(core::SaveTicket(setup, 1));

  for (int round = 1; round <= 20; ++round) {
    const std::int32_t opening = 300 + round;
    const pid_t set = Start(On({"set-opening-balance", "5", std::to_string(opening), "-"}),
                            Output("out"), Output("err"));
    const pid_t recompute = Start(On({"recompute"}), Output("out"), Output("err"));
    ASSERT_EQ(Wait(set), 0) << ReadAll(Output("err"));
    ASSERT_EQ(Wait(recompute), 0) << ReadAll(Output("err"));
    const storage::DrugRecord d = Reload()->drugs()[5];
    ASSERT_EQ(d.openingBalance(), opening) << "round " << round;
    ASSERT_TRUE(d.balance() == opening || d.balance() == opening - kDispensed)
        << "round " << round << ": balance " << d.balance();
  }
}

}  // namespace
