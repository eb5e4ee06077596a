// The import of the Kelo, Bru and Store 3.0 data from their folders on the
// desktop, and what the next start loads.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/app.h"
#include "core/startup.h"
#include "maintenance/legacy_import.h"
#include "storage/data_files.h"
#include "storage/ticket_record.h"
#include "tests/maintenance/backup_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/legacy_files.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;
using backup_test::FilesUnder;
using backup_test::ReadAll;
using backup_test::WriteAll;
using testing_support::LegacyTicket;
using testing_support::SampleLegacyTicket;

constexpr std::size_t kTicketLength = storage::TicketRecord::kLength;

storage::TicketRecord TicketOnFile(const fs::path& file, std::size_t n) {
  storage::TicketRecord t;
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>((n - 1) * kTicketLength));
  in.read(reinterpret_cast<char*>(t.bytes().data()), kTicketLength);
  return t;
}

void PutTicket(const fs::path& file, std::size_t n, const storage::TicketRecord& t) {
  if (!fs::exists(file)) WriteAll(file, "");
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>((n - 1) * kTicketLength));
  f.write(reinterpret_cast<const char*>(t.bytes().data()), kTicketLength);
}

// A settings record of 252 bytes: a hospital name and a program type.
std::string SettingsBytes(const std::string& hospital, std::int16_t type) {
  std::string b(252, '\0');
  b.replace(44, hospital.size(), hospital);
  testing_support::PutInteger(b, 218, type);
  return b;
}

void ExpectLines(const storage::TicketRecord& t, const LegacyTicket& sample, int lines) {
  for (int line = 1; line <= lines; ++line) {
    EXPECT_EQ(t.drugIndex(line), sample.drugs[static_cast<std::size_t>(line - 1)]) << line;
    EXPECT_EQ(t.quantity(line),
              static_cast<std::int32_t>(sample.quantities[static_cast<std::size_t>(line - 1)]))
        << line;
  }
  EXPECT_EQ(t.ticketDate(), sample.date);
  EXPECT_EQ(t.patientIndex(), sample.patient);
  EXPECT_EQ(t.state(), sample.state);
}

class LegacyImportTest : public ::testing::Test {
 protected:
  LegacyImportTest() {
    // The data folder this workstation holds: a few tickets (ticket 2 has
    // all 30 lines) and files of its own.
    storage::TicketRecord full;
    for (int line = 1; line <= 30; ++line) {
      full.setDrugIndex(line, static_cast<std::int16_t>(500 + line));
      full.setQuantity(line, 1000 + line);
    }
    full.setYearSerial(2024);
    PutTicket(app.DataFile(storage::kTicketFile), 2, full);
    WriteAll(app.DataFile("PIOP.vlk"), SettingsBytes("current hospital", 1004));
    WriteAll(app.DataFile("DrugOP.vlk"), "current drugs");
    WriteAll(app.DataFile("In99.vlk"), "current receipts");
    WriteAll(app.DataFile("Mrd99.vlk"), "current suppliers");
  }

  void Start() { ASSERT_TRUE(core::RunStartupSequence(app)); }

  fs::path Source(const std::string& folder) const {
    return platform.DesktopFolder() / folder / "Files";
  }
  fs::path TicketFile() const { return app.DataFile(storage::kTicketFile); }

  // A new run on the same folders, loaded as the program loads.
  void Restart(const std::function<void(core::App&)>& check) {
    testing_support::ScriptedInteraction ui;
    core::App next(clock, platform, ui);
    ASSERT_TRUE(core::RunStartupSequence(next));
    EXPECT_FALSE(next.ExitRequested());
    check(next);
  }

  // The data folder has no temporary files left.
  void ExpectNoTemporaries() {
    for (const auto& entry : fs::directory_iterator(app.DataFolder())) {
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction ui;
  core::App app{clock, platform, ui};
};

// A Kelo folder on the desktop: tickets take lines 1..10 of the legacy
// records and keep their lines 11..30; the five files are copied; the
// program type becomes 1001 in the copied settings; the program ends; the
// next start loads it all.
TEST_F(LegacyImportTest, KeloTicketsFilesAndTypeAndTheNextStart) {
  const auto& layout = testing_support::kKeloOffsets;
  const LegacyTicket first = SampleLegacyTicket(layout, 1);
  const LegacyTicket second = SampleLegacyTicket(layout, 2);
  testing_support::WriteLegacyFile(Source("444") / "O99.vlk", layout, {{1, first}, {2, second}}, 3);
  const std::map<std::string, std::string> copies = {
      {"In99.vlk", "kelo receipts"},
      {"Mrd99.vlk", "kelo suppliers"},
      {"nfqpatient.vlk", std::string(128, 'p')},
      {"DrugOP.vlk", "kelo drugs"},
  };
  for (const auto& [name, bytes] : copies) WriteAll(Source("444") / name, bytes);
  const std::string keloSettings = SettingsBytes("kelo hospital", 0) + "second record";
  WriteAll(Source("444") / "PIOP.vlk", keloSettings);
  Start();
  const auto before = TicketOnFile(TicketFile(), 2);

  ImportLegacyFromDesktop(app, LegacySource::Kelo);

  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  EXPECT_TRUE(app.ExitRequested());
  EXPECT_EQ(fs::file_size(TicketFile()), storage::kMaxTickets * kTicketLength);
  const auto t1 = TicketOnFile(TicketFile(), 1);
  ExpectLines(t1, first, 10);
  for (int line = 11; line <= 30; ++line) EXPECT_EQ(t1.drugIndex(line), 0) << line;
  const auto t2 = TicketOnFile(TicketFile(), 2);
  ExpectLines(t2, second, 10);
  for (int line = 11; line <= 30; ++line) {
    EXPECT_EQ(t2.drugIndex(line), before.drugIndex(line)) << line;
    EXPECT_EQ(t2.quantity(line), before.quantity(line)) << line;
  }
  EXPECT_EQ(t2.yearSerial(), 2024);
  EXPECT_TRUE(TicketOnFile(TicketFile(), 3).IsEmpty());
  for (const auto& [name, bytes] : copies) EXPECT_EQ(ReadAll(app.DataFile(name)), bytes) << name;
  std::string expectedSettings = keloSettings;
  testing_support::PutInteger(expectedSettings, 218, 1001);
  EXPECT_EQ(ReadAll(app.DataFile("PIOP.vlk")), expectedSettings);
  ExpectNoTemporaries();

  Restart([&](core::App& next) {
    EXPECT_EQ(next.settings().programType(), 1001);
    EXPECT_EQ(next.settings().hospitalName(), "kelo hospital");
    ExpectLines(next.tickets()[1], first, 10);
    ExpectLines(next.tickets()[2], second, 10);
    EXPECT_EQ(next.tickets()[2].drugIndex(11), 511);
  });
}

// Bru: 7 lines; copies missing from the folder are passed over, and the
// data folder's own settings take the program type 1002.
TEST_F(LegacyImportTest, BruKeepsLinesEightOnAndFilesItDoesNotBring) {
  const auto& layout = testing_support::kBruOffsets;
  const LegacyTicket second = SampleLegacyTicket(layout, 5);
  testing_support::WriteLegacyFile(Source("555") / "O99.vlk", layout, {{2, second}}, 2);
  WriteAll(Source("555") / "DrugOP.vlk", "bru drugs");
  Start();
  const auto before = TicketOnFile(TicketFile(), 2);

  ImportLegacyFromDesktop(app, LegacySource::Bru);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(app.ExitRequested());
  const auto t2 = TicketOnFile(TicketFile(), 2);
  ExpectLines(t2, second, 7);
  for (int line = 8; line <= 30; ++line) EXPECT_EQ(t2.drugIndex(line), before.drugIndex(line));
  EXPECT_EQ(t2.decisionNumber(), second.decisionNumber);
  EXPECT_EQ(ReadAll(app.DataFile("DrugOP.vlk")), "bru drugs");
  EXPECT_EQ(ReadAll(app.DataFile("In99.vlk")), "current receipts");
  EXPECT_EQ(ReadAll(app.DataFile("PIOP.vlk")), SettingsBytes("current hospital", 1002));
  EXPECT_EQ(app.settings().programType(), 1002);
  ExpectNoTemporaries();
}

// Store 3.0: rounded quantities, the store files onto the data folder's
// (the folder's own DrugOP.vlk last), the hospital names into the first
// 1000 recipients, program type 1003.
TEST_F(LegacyImportTest, StoreQuantitiesFilesAndHospitalNames) {
  const auto& layout = testing_support::kStoreOffsets;
  LegacyTicket order = SampleLegacyTicket(layout, 1);
  order.quantities[0] = 2.5f;
  order.quantities[1] = 3.5f;
  testing_support::WriteLegacyFile(Source("777") / "storeoot.vlk", layout, {{1, order}}, 1);
  WriteAll(Source("777") / "storeinn.vlk", "store receipts");
  WriteAll(Source("777") / "storemrd.vlk", "store suppliers");
  WriteAll(Source("777") / "storepi.vlk", SettingsBytes("store hospital", 0));
  WriteAll(Source("777") / "storedrugs.vlk", "store drugs");
  WriteAll(Source("777") / "DrugOP.vlk", "store folder drugs");
  // Hospital names: cp1256, space-padded to 30 bytes; the rest of each
  // 12190-byte record is not read.
  std::string names(kHospitalNamesRecordLength * 1000, 'x');
  auto putName = [&](std::size_t n, const std::string& cp1256) {
    std::string field = cp1256;
    field.resize(kHospitalNameBytes, ' ');
    names.replace((n - 1) * kHospitalNamesRecordLength, kHospitalNameBytes, field);
  };
  putName(1, "\xE3\xD3\xCA\xD4\xDD\xED \xC7\xE1\xDE\xD1\xED\xC9");  // "مستشفي القرية"
  putName(2, "Hospital 2");
  putName(1000, "Last unit");
  names.replace(2 * kHospitalNamesRecordLength, kHospitalNameBytes, kHospitalNameBytes, ' ');
  WriteAll(Source("777") / "stroehos.vlk", names);
  Start();
  for (std::size_t n : {3u, 1001u}) {
    app.patients()[n].setName("old " + std::to_string(n));
  }
  ASSERT_TRUE(app.patients().SaveTable(app.DataFile(storage::kPatientFile)));

  ImportLegacyFromDesktop(app, LegacySource::Store);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(app.ExitRequested());
  const auto t1 = TicketOnFile(TicketFile(), 1);
  EXPECT_EQ(t1.quantity(1), 2);
  EXPECT_EQ(t1.quantity(2), 4);
  EXPECT_EQ(t1.drugIndex(30), order.drugs[29]);
  EXPECT_EQ(t1.quantity(30), static_cast<std::int32_t>(order.quantities[29]));
  EXPECT_EQ(ReadAll(app.DataFile("In99.vlk")), "store receipts");
  EXPECT_EQ(ReadAll(app.DataFile("Mrd99.vlk")), "store suppliers");
  EXPECT_EQ(ReadAll(app.DataFile("DrugOP.vlk")), "store folder drugs");
  EXPECT_EQ(ReadAll(app.DataFile("PIOP.vlk")), SettingsBytes("store hospital", 1003));
  ExpectNoTemporaries();

  Restart([&](core::App& next) {
    EXPECT_EQ(next.settings().programType(), 1003);
    EXPECT_EQ(next.patients()[1].name(), "مستشفي القرية");
    EXPECT_EQ(next.patients()[2].name(), "Hospital 2");
    EXPECT_EQ(next.patients()[3].name(), "");
    EXPECT_EQ(next.patients()[1000].name(), "Last unit");
    EXPECT_EQ(next.patients()[1001].name(), "old 1001");
    EXPECT_EQ(next.tickets()[1].quantity(2), 4);
  });
}

// The working-copy rule on the first lines of tickets 4..6, and the help
// message when the legacy ticket file is not on the desktop: nothing
// changes and the program goes on.
TEST_F(LegacyImportTest, RefusalsChangeNothing) {
  struct Case {
    std::string name;
    std::map<std::size_t, std::int16_t> drugs;  // first line of tickets 4..6
    bool workingCopy;
  };
  const std::vector<Case> cases = {
      {"two tickets with a drug", {{4, 1}, {5, 1}}, true},
      {"one drug number above 1", {{6, 2}}, true},
      {"a sum of exactly 1", {{4, 1}}, false},
      {"a sum brought to 1 by a negative number", {{4, 3}, {5, -2}}, false},
      {"an empty folder", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder caseTemp;
    testing_support::FakePlatform casePlatform{caseTemp.path()};
    // The Kelo folder holds files, but not its ticket file.
    WriteAll(casePlatform.DesktopFolder() / "444" / "Files" / "In99.vlk", "kelo receipts");
    testing_support::ScriptedInteraction caseUi;
    core::App run(clock, casePlatform, caseUi);
    WriteAll(run.DataFile("PIOP.vlk"), SettingsBytes("current hospital", 1001));
    for (const auto& [n, drug] : c.drugs) {
      storage::TicketRecord t;
      t.setDrugIndex(1, drug);
      PutTicket(run.DataFile(storage::kTicketFile), n, t);
    }
    ASSERT_TRUE(core::RunStartupSequence(run));
    const auto files = FilesUnder(run.DataFolder());

    ImportLegacyFromDesktop(run, LegacySource::Kelo);

    ASSERT_EQ(caseUi.messages.size(), 1u);
    if (c.workingCopy) {
      EXPECT_EQ(caseUi.messages[0].text, kWorkingCopy);
    } else {
      EXPECT_EQ(caseUi.messages[0].text,
                "لاستيراد بيانات برنامج Kelo اتبع الخطوات التالية\r\n"
                "انشئ مجلدا جديدا علي سطح المكتب وسمه 444\r\n"
                "اذهب الي مجلد برنامج Kelo وانسخ محتوياته الي المجلد الذي انشأته\r\n"
                "يجب ان تكون الملفات المنسوخة مرتبة كالتالي\r\n"
                "444\\Files\\");
      EXPECT_EQ(caseUi.messages[0].icon, util::MessageIcon::Information);
    }
    EXPECT_FALSE(run.ExitRequested());
    EXPECT_EQ(FilesUnder(run.DataFolder()), files);
    EXPECT_EQ(run.settings().programType(), 1001);
  }
  // Each source names its own folder.
  EXPECT_NE(LegacyHelpMessage(LegacySource::Store).find("\r\n777\\Files\\"), std::string::npos);
  EXPECT_NE(LegacyHelpMessage(LegacySource::Bru).find("وسمه 555\r\n"), std::string::npos);
}

// A file that cannot be written (a file-size limit below the ticket
// table's size) or read (a folder in place of a copied file) stops the
// import before anything is replaced, with a message naming the file.
TEST_F(LegacyImportTest, AFailureOnAnyFileReplacesNothing) {
  const auto& layout = testing_support::kKeloOffsets;
  testing_support::WriteLegacyFile(Source("444") / "O99.vlk", layout,
                                   {{1, SampleLegacyTicket(layout, 1)}}, 1);
  WriteAll(Source("444") / "DrugOP.vlk", "kelo drugs");
  WriteAll(Source("444") / "PIOP.vlk", SettingsBytes("kelo hospital", 0));
  Start();
  const auto files = FilesUnder(app.DataFolder());

  // The ticket table cannot be written.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ImportLegacyFromDesktop(app, LegacySource::Kelo);
    const bool reported =
        ui.messages.size() == 1 && ui.messages[0].icon == util::MessageIcon::Error &&
        ui.messages[0].text.find("oottormo.vlk") != std::string::npos &&
        ui.messages[0].text.find(kNothingImported) != std::string::npos && !app.ExitRequested();
    ::_exit(reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed ticket file was not reported by name";
  EXPECT_EQ(FilesUnder(app.DataFolder()), files);

  // A copied file that is not a regular file, after the ticket table was
  // already written to its temporary file.
  fs::create_directories(Source("444") / "In99.vlk");
  ImportLegacyFromDesktop(app, LegacySource::Kelo);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("In99.vlk"), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find(kNothingImported), std::string::npos);
  EXPECT_FALSE(app.ExitRequested());
  EXPECT_EQ(FilesUnder(app.DataFolder()), files);
  EXPECT_EQ(app.settings().programType(), 1004);
}

}  // namespace
}  // namespace maintenance
