#include "app/cli.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "app/cli_legacy.h"
#include "app/cli_reports.h"
#include "app/cli_tafqit.h"
#include "app/dump.h"
#include "core/app.h"
#include "drugs/balance_recompute.h"
#include "drugs/drug_table.h"
#include "drugs/drug_import.h"
#include "core/startup.h"
#include "core/users.h"
#include "receipts/form_inn.h"
#include "receipts/form_rasid_start.h"
#include "core/tables.h"
#include "dispensing/form_marid.h"
#include "dispensing/form_oot.h"
#include "dispensing/form_ptnt.h"
#include "dispensing/ticket_print.h"
#include "dispensing/ticket_table.h"
#include "core/settings.h"
#include "storage/helpers.h"
#include "store/fff_ds_idara.h"
#include "store/form_oot_store.h"
#include "maintenance/backup.h"
#include "maintenance/zip_archive.h"
#include "storage/data_files.h"
#include "storage/record_file.h"
#include "storage/settings_record.h"
#include "util/dates.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/numbers.h"
#include "util/platform.h"

namespace app {

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

namespace {

// The usage line of a command: "usage: tormo-cli [--program-folder DIR] NAME ARGUMENTS".
std::string UsageLine(std::string_view command);

// Messages go to the error stream; questions are answered No and modal
// screens close untouched, since nobody is there to answer.
class ConsoleInteraction : public util::Interaction {
 public:
  explicit ConsoleInteraction(std::ostream& err) : err_(err) {}
  void ShowMessage(std::string_view text, util::MessageIcon, std::string_view) override {
    err_ << OneLine(std::string(text)) << "\n";
  }
  util::Answer AskYesNo(std::string_view text, util::MessageIcon, std::string_view) override {
    err_ << OneLine(std::string(text)) << "\n";
    return util::Answer::No;
  }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
  void RunModal(util::ModalScreen&) override {}

 private:
  std::ostream& err_;
};

bool Load(core::App& app, std::ostream& err) { return LoadDataFolder(app, err); }

// The opening balance of one drug, stored as the opening-balance screen's OK
// stores it for technical support: a new installation is set up from a list
// this way. DRUG is a drug number or a drug's name; QUANTITY is rounded to a
// whole number; the expiry month "MM-YYYY" is stored as its first day, and
// "-" or an empty text stores no expiry date.
int SetOpeningBalance(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  const std::string& drugText = args[0];
  const std::string& quantityText = args[1];
  const std::string& monthText = args[2];

  char* end = nullptr;
  const double quantity = std::strtod(quantityText.c_str(), &end);
  if (quantityText.empty() || end != quantityText.c_str() + quantityText.size() ||
      !std::isfinite(quantity) || std::fabs(quantity) > 2e9) {
    err << "not a quantity: " << quantityText << "\n";
    return 2;
  }
  util::OleDate expiry = 0;
  if (!monthText.empty() && monthText != "-") {
    expiry = receipts::ExpiryMonth(monthText);
    if (expiry == 0) {
      err << "not an expiry month (MM-YYYY, or - for none): " << monthText << "\n";
      return 2;
    }
    expiry = util::MonthFirstDay(expiry);
  }
  if (!Load(app, err)) return 1;

  std::int32_t drug = 0;
  const bool number = !drugText.empty() &&
                      drugText.find_first_not_of("0123456789") == std::string::npos;
  if (number) {
    const auto [ptr, ec] =
        std::from_chars(drugText.data(), drugText.data() + drugText.size(), drug);
    if (ec != std::errc() || !core::IsDrugNumber(drug) ||
        app.drugs()[static_cast<std::size_t>(drug)].IsFree()) {
      drug = 0;
    }
  } else {
    drug = drugs::FindDrugByName(app, drugText);
  }
  if (drug == 0) {
    err << "no such drug: " << drugText << "\n";
    return 1;
  }

  app.settings().setCurrentUser(core::kTechnicalSupport);
  auto result =
      receipts::StoreOpeningBalance(app, drug, util::SafeLong(quantity), expiry);
  if (!result) {
    err << OneLine(result.message()) << "\n";
    return 1;
  }
  const storage::DrugRecord& record = app.drugs()[static_cast<std::size_t>(drug)];
  out << "drug: " << drug << "\n";
  out << "name: " << record.drugName() << "\n";
  out << "opening-balance: " << record.openingBalance() << "\n";
  out << "balance: " << record.balance() << "\n";
  out << "expiry: " << (expiry == 0 ? std::string("none") : util::FormatMonthYear(expiry)) << "\n";
  return 0;
}

int Check(core::App& app, std::ostream& out, std::ostream& err) {
  if (!Load(app, err)) return 1;
  out << "program-folder: " << app.ProgramFolder().string() << "\n";
  out << "data-folder: " << app.DataFolder().string() << "\n";
  out << "program-type: " << app.settings().programType() << "\n";
  out << "ticket-count: " << app.settings().ticketCount() << "\n";
  for (const auto& [table, count] : core::LoadedTableCounts(app)) {
    out << table << ": " << count << "\n";
  }
  return 0;
}

int DumpSettings(core::App& app, std::ostream& out, std::ostream& err) {
  storage::SettingsTable table(1);
  auto status = table.Load(app.DataFile(storage::kSettingsFile));
  if (!status) {
    err << OneLine(status.message()) << "\n";
    return 1;
  }
  DumpSettingsRecord(table[1], out);
  return 0;
}

int Dump(core::App& app, const std::string& table, std::ostream& out, std::ostream& err) {
  if (table == "settings") return DumpSettings(app, out, err);
  if (!IsDumpTable(table)) {
    err << "unknown table: " << table << "; " << UsageLine("dump") << "\n";
    return 2;
  }
  if (!Load(app, err)) return 1;
  DumpTable(app, table, out);
  return 0;
}

// report NAME ARGS: the report's own entry (its name and the count of its
// arguments were checked before).
int RunReport(core::App& app, const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err) {
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  return FindReport(args[0])->run(app, rest, out, err);
}

// A report or a printout that does not exist, or the wrong count of
// arguments for it: the usage (exit status 2). 0 when the command line is
// one of them.
int CheckReportOrPrintout(std::string_view command, const std::vector<std::string>& args,
                          std::ostream& err) {
  if (command == "report") {
    const ReportCommand* report = FindReport(args[0]);
    if (report == nullptr) {
      err << "unknown report: " << OneLine(args[0]) << "; see: tormo-cli help report\n";
      return 2;
    }
    if (args.size() - 1 < report->minArgs || args.size() - 1 > report->maxArgs) {
      err << "usage: " << ReportSynopsis(*report) << "\n";
      return 2;
    }
  } else if (command == "print") {
    std::vector<std::string> rest;
    std::size_t files = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--pdf" && i + 1 < args.size()) {
        ++files;
        ++i;
      } else {
        rest.push_back(args[i]);
      }
    }
    const PrintCommand* printout = rest.empty() ? nullptr : FindPrintout(rest[0]);
    if (printout == nullptr) {
      err << "unknown printout: " << (rest.empty() ? std::string() : OneLine(rest[0]))
          << "; see: tormo-cli help print\n";
      return 2;
    }
    if (files != 1 || rest.size() - 1 < printout->minArgs || rest.size() - 1 > printout->maxArgs) {
      err << "usage: " << PrintSynopsis(*printout) << "\n";
      return 2;
    }
  }
  return 0;
}

int Recompute(core::App& app, std::ostream& out, std::ostream& err) {
  if (!Load(app, err)) return 1;
  auto result = drugs::RecomputeBalances(app, /*force=*/true);
  if (!result.status) {
    err << OneLine(result.status.message()) << "\n";
    return 1;
  }
  out << "balances-changed: " << result.changed << "\n";
  return 0;
}

// The spreadsheet import of the main menu, from the given file: the
// catalogue is replaced by the file's drugs.
int ImportDrugs(core::App& app, const std::string& file, std::ostream& out, std::ostream& err) {
  if (!Load(app, err)) return 1;
  std::int32_t imported = 0;
  auto result = drugs::ImportDrugs(app, file, &imported);
  if (!result) {
    err << OneLine(result.message()) << "\n";
    return 1;
  }
  out << "drugs-imported: " << imported << "\n";
  return 0;
}

// What a file is before a command writes it, so that a file an earlier run
// left there is not taken for this run's output.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

bool operator==(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

FileStamp StampOf(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

FileStamp StampOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return StampOf(st);
}

bool Same(const FileStamp& a, const FileStamp& b) {
  return a.exists == b.exists && a.device == b.device && a.inode == b.inode &&
         a.size == b.size && a.modified == b.modified && a.changed == b.changed;
}

// Whether the command wrote the file: a regular file, not empty, that did
// not exist before or has changed since the command started (a write moves
// its status-change time on, which nothing can set back).
bool Written(const std::filesystem::path& file, const FileStamp& before, std::string& reason) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  if (st.st_size <= 0) {
    reason = "the file is empty";
    return false;
  }
  if (Same(before, StampOf(st))) {
    reason = "the file there is an earlier one, left as it was";
    return false;
  }
  return true;
}

// print NAME ARGS --pdf FILE: the printout's own entry draws on a PDF
// device; the file must be written. The command line was checked before.
int Print(core::App& app, const std::vector<std::string>& args, const PdfDeviceFactory& pdfDevice,
          std::ostream& out, std::ostream& err) {
  std::vector<std::string> rest;
  std::string file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pdf" && i + 1 < args.size()) {
      file = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  const PrintCommand* printout = FindPrintout(rest[0]);
  rest.erase(rest.begin());
  if (!pdfDevice) {
    err << "this tormo-cli was built without the PDF writer\n";
    return 1;
  }
  // The PDF's folder must exist: nothing is loaded or stored for a file that
  // cannot be written.
  const std::filesystem::path pdf(file);
  const std::filesystem::path folder = pdf.has_parent_path() ? pdf.parent_path() : ".";
  std::error_code folderError;
  if (!std::filesystem::is_directory(folder, folderError)) {
    err << "cannot write " << OneLine(file) << ": no folder " << OneLine(folder.string()) << "\n";
    return 1;
  }
  const FileStamp before = StampOf(pdf);
  std::unique_ptr<util::PrintDevice> device;
  const DeviceSource source = [&]() -> util::PrintDevice& {
    if (!device) device = pdfDevice(pdf);
    return *device;
  };
  const int status = printout->run(app, rest, source, err);
  device.reset();
  if (status != 0) return status;
  std::string reason;
  if (!Written(pdf, before, reason)) {
    err << "no PDF was written to " << OneLine(file) << ": " << reason << "\n";
    return 1;
  }
  out << "printed: " << file << "\n";
  return 0;
}

// The command's arguments and where it writes.
// --- backups ---

// backup: the archive of the data folder as the close makes it, and its
// twin; prints their paths.
int Backup(core::App& app, std::ostream& out, std::ostream& err) {
  maintenance::ArchiveOutcome zip = maintenance::MakeZipBackup(app, app.Now());
  if (zip.archive.empty()) {
    if (!zip.outcome.line.empty()) {
      err << OneLine(zip.outcome.line) << "\n";
    } else if (app.RunningFromNetwork()) {
      err << "no archive: the program folder is on the network\n";
    } else {
      err << "no archive: " << maintenance::kNoBackupFile << " is in the program folder\n";
    }
    return 1;
  }
  out << "archive: " << zip.archive.string() << "\n";
  maintenance::StepOutcome twin = maintenance::CopyArchiveTwin(app, zip.archive);
  if (!twin.done()) {
    err << OneLine(twin.line) << "\n";
    return 1;
  }
  out << "twin: " << maintenance::ArchiveTwin(zip.archive).string() << "\n";
  return 0;
}

// The table a record file of the data folder holds, for the lines of
// verify-backup; empty for the other files.
std::string TableOfFile(std::string_view name) {
  static constexpr std::pair<const char*, const char*> kTables[] = {
      {storage::kSettingsFile, "settings"}, {storage::kTicketFile, "tickets"},
      {storage::kReceiptFile, "receipts"},  {storage::kDrugFile, "drugs"},
      {storage::kSupplierFile, "suppliers"}, {storage::kHospitalFile, "hospitals"},
      {storage::kPatientFile, "patients"},
  };
  for (const auto& [file, table] : kTables) {
    if (name == file) return table;
  }
  return {};
}

// A folder of this run's own under the temporary folder, removed with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tormo-verify-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// verify-backup ARCHIVE: every entry read back with its CRC-32, then the
// data folder it holds loaded as the program loads it (in a folder of its
// own). One line per file.
int VerifyBackup(util::Clock& clock, const std::string& archive, std::ostream& out,
                 std::ostream& err) {
  const maintenance::ArchiveCheck check = maintenance::CheckArchive(archive);
  if (!check.opened) {
    err << "cannot open " << OneLine(archive) << ": " << OneLine(check.error) << "\n";
    return 1;
  }
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    err << "no temporary folder to load the archive in\n";
    return 1;
  }
  const std::filesystem::path data = scratch.path() / storage::kDataFolderRelative;
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  const maintenance::ZipOutcome unpacked =
      check.ok() ? maintenance::UnpackArchive(archive, data) : maintenance::ZipOutcome{};

  std::map<std::string, long> counts;
  std::string loadError;
  if (unpacked) {
    util::DesktopPlatform platform(scratch.path() / "");
    ConsoleInteraction interaction(err);
    core::App loaded(clock, platform, interaction);
    loaded.MapTablesOnLoad();
    if (auto status = core::RunStartupSequence(loaded); !status) {
      loadError = status.message();
    } else {
      for (const auto& [table, count] : core::LoadedTableCounts(loaded)) counts[table] = count;
    }
  }

  bool ok = check.ok() && unpacked && loadError.empty();
  for (const maintenance::ArchiveEntry& entry : check.entries) {
    out << OneLine(entry.name) << ": ";
    if (!entry.ok) {
      out << "BAD " << OneLine(entry.error) << "\n";
      continue;
    }
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", entry.crc);
    out << "crc " << crc << " ok, " << entry.size << " bytes";
    const std::string table = TableOfFile(entry.name);
    if (!table.empty() && counts.contains(table)) {
      out << ", loads as " << table << " (" << counts[table] << " in use)";
    }
    out << "\n";
  }
  if (!check.ok()) {
    err << "archive damaged: " << OneLine(check.FirstError()) << "\n";
  } else if (!unpacked) {
    err << "cannot unpack: " << OneLine(unpacked.error) << "\n";
  } else if (!loadError.empty()) {
    err << "does not load: " << OneLine(loadError) << "\n";
  }
  out << "archive: " << (ok ? "ok" : "FAILED") << ", " << check.entries.size() << " files\n";
  return ok ? 0 : 1;
}

// restore ARCHIVE: the archive's data folder as the data folder of a new
// program folder. Never over a data folder that is there: the files are
// unpacked and checked in a folder of their own, then put in place.
int Restore(core::App& app, const std::string& archive, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(app.DataFolder()).parent_path();
  std::error_code ec;
  if (fs::exists(fs::symlink_status(data, ec))) {
    err << "refused: " << OneLine(data.string())
        << " exists; a restore goes only into a program folder without data\n";
    return 1;
  }
  const fs::path files = data.parent_path();
  fs::create_directories(files, ec);
  const fs::path staging = storage::TemporaryPathFor(data);
  if (!fs::create_directory(staging, ec)) {
    err << "cannot make " << OneLine(staging.string()) << ": " << OneLine(ec.message()) << "\n";
    return 1;
  }
  const maintenance::ZipOutcome unpacked = maintenance::UnpackArchive(archive, staging);
  if (!unpacked) {
    fs::remove_all(staging, ec);
    err << "cannot restore " << OneLine(archive) << ": " << OneLine(unpacked.error) << "\n";
    return 1;
  }
  // Put in place only while no data folder has appeared meanwhile.
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, data.c_str(), RENAME_NOREPLACE) != 0) {
    const int why = errno;
    fs::remove_all(staging, ec);
    err << "cannot restore into " << OneLine(data.string()) << ": " << std::strerror(why) << "\n";
    return 1;
  }
  out << "restored: " << maintenance::ArchivedFiles(data).size() << " files into "
      << data.string() << "/\n";
  return 0;
}

struct Invocation {
  core::App& app;
  const std::vector<std::string>& args;  // after the command's name
  std::ostream& out;
  std::ostream& err;
  const PdfDeviceFactory& pdfDevice;
};

struct Command {
  std::string_view name;
  std::string_view arguments;  // their usage
  std::size_t minArgs;
  std::size_t maxArgs;
  int (*run)(const Invocation& c);
};

// Every command, in the order the usage lists them.
constexpr Command kCommands[] = {
    // check, dump and the reports read the data folder and change nothing.
    {"check", "", 0, 0,
     [](const Invocation& c) {
       c.app.MapTablesOnLoad();
       return Check(c.app, c.out, c.err);
     }},
    {"dump", "settings|drugs|tickets|receipts|suppliers|patients|hospitals", 1, 1,
     [](const Invocation& c) {
       c.app.MapTablesOnLoad();
       return Dump(c.app, c.args[0], c.out, c.err);
     }},
    {"recompute", "", 0, 0, [](const Invocation& c) { return Recompute(c.app, c.out, c.err); }},
    {"import-drugs", "FILE", 1, 1,
     [](const Invocation& c) { return ImportDrugs(c.app, c.args[0], c.out, c.err); }},
    {"set-opening-balance", "DRUG QUANTITY MM-YYYY", 3, 3,
     [](const Invocation& c) { return SetOpeningBalance(c.app, c.args, c.out, c.err); }},
    {"report", "NAME ARGUMENTS...", 1, 64,
     [](const Invocation& c) {
       c.app.MapTablesOnLoad();
       return RunReport(c.app, c.args, c.out, c.err);
     }},
    {"print", "NAME ARGUMENTS... --pdf FILE", 1, 64,
     [](const Invocation& c) { return Print(c.app, c.args, c.pdfDevice, c.out, c.err); }},
    {"backup", "", 0, 0, [](const Invocation& c) { return Backup(c.app, c.out, c.err); }},
    // Run without a program folder: the archive is read where it lies.
    {"verify-backup", "ARCHIVE", 1, 1, [](const Invocation&) { return 2; }},
    // The amount in words; no program folder either.
    {"tafqit", "AMOUNT [UNIT FRACTION]", 1, 3, [](const Invocation&) { return 2; }},
    // FOLDER is the folder of the source's files themselves.
    {"import-legacy", "kelo|bru|store FOLDER (the folder holding O99.vlk or storeoot.vlk)", 2, 2,
     [](const Invocation& c) { return ImportLegacy(c.app, c.args, c.out, c.err); }},
    {"convert-earlier-tickets", "", 0, 0,
     [](const Invocation& c) { return ConvertEarlierTickets(c.app, c.out, c.err); }},
    {"restore", "ARCHIVE", 1, 1,
     [](const Invocation& c) { return Restore(c.app, c.args[0], c.out, c.err); }},
    // Run by Dispense with a run of its own (its recipient answers the pick
    // list); the entry gives its usage and its count of arguments.
    {"dispense",
     "RECIPIENT DRUG:QUANTITY... [--save] [--user N] [--permit N] [--requirement DRUG:N]...", 2,
     64,
     [](const Invocation&) { return 2; }},
};

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string Synopsis(const Command& command) {
  std::string line = "tormo-cli [--program-folder DIR] " + std::string(command.name);
  if (!command.arguments.empty()) line += " " + std::string(command.arguments);
  return line;
}

std::string UsageLine(std::string_view name) {
  const Command* command = FindCommand(name);
  if (command == nullptr) return "usage: tormo-cli --help";
  return "usage: " + Synopsis(*command);
}

// Every command's usage, one a line.
void WriteUsage(std::ostream& stream) {
  bool first = true;
  for (const Command& command : kCommands) {
    stream << (first ? "usage: " : "       ") << Synopsis(command) << "\n";
    first = false;
  }
}

// The program folder made ready: created when missing, and a folder this
// process may list and enter. Empty, with the reason, when it cannot be used.
std::filesystem::path UsableProgramFolder(const std::filesystem::path& folder,
                                          std::string& reason) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  if (!std::filesystem::is_directory(status)) {
    const std::error_code why = made ? made
                                : ec ? ec
                                     : std::make_error_code(std::errc::not_a_directory);
    reason = why.message();
    return {};
  }
  if (::access(folder.c_str(), R_OK | X_OK) != 0) {
    reason = std::strerror(errno);
    return {};
  }
  auto absolute = std::filesystem::absolute(folder, ec);
  if (ec) {
    reason = ec.message();
    return {};
  }
  return absolute / "";
}

// --- dispense: one ticket made as the ticket screen makes it ---

constexpr const char* kDispenseUsage =
    "usage: tormo-cli [--program-folder DIR] dispense RECIPIENT DRUG:QUANTITY... [--save]"
    " [--user N] [--permit N] [--requirement DRUG:N]...";

// The recipient pick list answered as the keyboard answers it: the
// recipient's number typed into its search box, then Enter. Every other
// screen and question is met as on the console; each message is one line.
class DispenseInteraction : public ConsoleInteraction {
 public:
  DispenseInteraction(std::ostream& err, std::int32_t recipient)
      : ConsoleInteraction(err), recipient_(recipient) {}

  static void Answer(dispensing::FFFPTNT& list, std::int32_t recipient) {
    list.SetText1(std::to_string(recipient));
    list.EnterInText1();
  }

  void ShowMessage(std::string_view text, util::MessageIcon icon, std::string_view title) override {
    ++messages_;
    ConsoleInteraction::ShowMessage(text, icon, title);
  }
  void RunModal(util::ModalScreen& screen) override {
    if (auto* list = dynamic_cast<dispensing::FFFPTNT*>(&screen)) Answer(*list, recipient_);
    if (auto* pick = dynamic_cast<store::FFFDSIdara*>(&screen)) AnswerPick(*pick);
  }
  // The store's permit number box is answered with `permit`.
  std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view initial) override {
    if (prompt == store::FormootStore::kPermitTitle && permit) return permit;
    return ConsoleInteraction::InputBox(prompt, title, initial);
  }
  // Messages shown so far.
  int messages() const { return messages_; }

  // The store's drug pick dialog: the drug's name chosen from its list,
  // the requirement and the quantity typed, then OK.
  struct StorePick {
    std::string name;
    std::string need;
    std::string quantity;
  };
  std::optional<StorePick> pick;
  std::optional<std::string> permit;

 private:
  void AnswerPick(store::FFFDSIdara& dialog) {
    if (!pick) {
      dialog.Cancel();
      return;
    }
    dialog.SetTttSearch(pick->name);
    dialog.ChooseName(pick->name);
    dialog.EnterInList();
    dialog.TttNeed = pick->need;
    dialog.EnterInNeed();
    dialog.TttQuant = pick->quantity;
    dialog.EnterInQuantity();
  }

  std::int32_t recipient_;
  int messages_ = 0;
};

struct DispenseLine {
  std::int32_t drug = 0;
  std::int32_t quantity = 0;
};

struct DispenseRequest {
  std::int32_t recipient = 0;
  std::vector<DispenseLine> lines;
  bool save = false;
  std::int16_t user = 1;
  // Store orders (program type 1004): the manual permit number, and the
  // monthly requirement typed with each drug that has one.
  std::optional<std::int32_t> permit;
  std::map<std::int32_t, std::int32_t> requirements;
};

// A whole number written in digits, with an optional leading minus.
bool WholeNumber(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The command's words, "dispense" first.
std::optional<DispenseRequest> ParseDispense(const std::vector<std::string>& args) {
  DispenseRequest request;
  bool recipientGiven = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--save") {
      request.save = true;
    } else if (arg == "--user") {
      std::int32_t user = 0;
      if (i + 1 >= args.size() || !WholeNumber(args[++i], user)) return std::nullopt;
      if (!(user >= 1 && user <= 9) && user != core::kTechnicalSupport) return std::nullopt;
      request.user = static_cast<std::int16_t>(user);
    } else if (arg == "--permit") {
      std::int32_t permit = 0;
      if (i + 1 >= args.size() || !WholeNumber(args[++i], permit) || permit < 0) return std::nullopt;
      request.permit = permit;
    } else if (arg == "--requirement") {
      if (i + 1 >= args.size()) return std::nullopt;
      const std::string_view pair = args[++i];
      const std::size_t colon = pair.find(':');
      std::int32_t drug = 0;
      std::int32_t need = 0;
      if (colon == std::string_view::npos || !WholeNumber(pair.substr(0, colon), drug) ||
          !core::IsDrugNumber(drug) || !WholeNumber(pair.substr(colon + 1), need) || need < 0) {
        return std::nullopt;
      }
      request.requirements[drug] = need;
    } else if (!recipientGiven) {
      std::int32_t recipient = 0;
      if (!WholeNumber(arg, recipient) || arg[0] == '-') return std::nullopt;
      if (recipient != 0 && !core::IsPatientNumber(recipient)) return std::nullopt;
      request.recipient = recipient;
      recipientGiven = true;
    } else {
      const std::size_t colon = arg.find(':');
      if (colon == std::string::npos) return std::nullopt;
      DispenseLine line;
      const std::string_view drug = std::string_view(arg).substr(0, colon);
      if (!WholeNumber(drug, line.drug) || drug[0] == '-' || !core::IsDrugNumber(line.drug) ||
          !WholeNumber(std::string_view(arg).substr(colon + 1), line.quantity)) {
        return std::nullopt;
      }
      request.lines.push_back(line);
    }
  }
  if (!recipientGiven || request.lines.empty()) return std::nullopt;
  // A requirement goes with an item of the order.
  for (const auto& [drug, need] : request.requirements) {
    bool onOrder = false;
    for (const DispenseLine& line : request.lines) onOrder = onOrder || line.drug == drug;
    if (!onOrder) return std::nullopt;
  }
  return request;
}

// Why the ticket screen's Add left the drug off ticket n without a word, by
// its checks in their order; empty when none of them refused it (the screen
// then said why itself).
std::string NotAddedReason(const core::App& app, std::int32_t n, const DispenseLine& line) {
  const std::string drug = std::to_string(line.drug);
  if (line.quantity < 1) {
    return "the quantity of drug " + drug + " must be at least 1: " + std::to_string(line.quantity);
  }
  if (!core::IsTicketNumber(n)) return {};
  if (app.tickets()[static_cast<std::size_t>(n)].state() == -1) {
    return "ticket " + std::to_string(n) + " is saved and takes no more drugs";
  }
  const storage::DrugRecord& d = app.drugs()[static_cast<std::size_t>(line.drug)];
  if (drugs::FindDrugByName(app, d.drugName()) == 0) return "no such drug: " + drug;
  if (dispensing::FirstEmptyLine(app, n) == 0) {
    return "ticket " + std::to_string(n) + " is full: it holds " +
           std::to_string(dispensing::FormOot::kGridLines) + " drugs";
  }
  if (static_cast<double>(d.balance()) - line.quantity < 0) {
    return "Not Enough: drug " + drug + " has a balance of " + std::to_string(d.balance()) + ", " +
           std::to_string(line.quantity) + " asked";
  }
  return {};
}

// One store order, made on the store screen's logic as a user makes it with
// the keyboard: New, the permit number, the recipient chosen from the pick
// list, each drug picked by its name with its requirement and quantity, and
// with --save the save button. Stops at the first drug the order does not
// take; what was written until then stays.
int DispenseStoreOrder(core::App& app, DispenseInteraction& interaction,
                       const DispenseRequest& request, std::ostream& out, std::ostream& err) {
  auto order = [&app](std::int32_t n) -> const storage::TicketRecord& {
    return app.tickets()[static_cast<std::size_t>(n)];
  };
  store::FormootStore form(app, store::FormootStore::Opening::kScripted);
  form.ShowPage(0);
  int messagesBefore = interaction.messages();
  form.NewOrder();
  if (!core::IsTicketNumber(form.shown()) || !dispensing::IsEmptyTicket(app, form.shown())) {
    if (interaction.messages() == messagesBefore) err << "no new order was opened\n";
    return 1;
  }

  messagesBefore = interaction.messages();
  interaction.permit = std::to_string(*request.permit);
  form.EnterPermitNumber();
  interaction.permit.reset();
  if (order(form.shown()).manualVoucherNo() != *request.permit) {
    if (interaction.messages() == messagesBefore) {
      err << "order " << form.shown() << " did not take permit " << *request.permit << "\n";
    }
    return 1;
  }

  if (request.recipient != 0) {
    messagesBefore = interaction.messages();
    form.ChooseRecipient();
    if (order(form.shown()).patientIndex() != request.recipient) {
      if (interaction.messages() == messagesBefore) {
        err << "order " << form.shown() << " did not take recipient " << request.recipient
            << "\n";
      }
      return 1;
    }
  }

  for (const DispenseLine& line : request.lines) {
    const storage::DrugRecord& d = app.drugs()[static_cast<std::size_t>(line.drug)];
    const std::string name = storage::CleanText(d.drugName());
    if (const std::int32_t named = drugs::FindDrugByName(app, name); named != line.drug) {
      if (named == 0) {
        err << "no such drug: " << line.drug << "\n";
      } else {
        err << "drug " << line.drug << " has the name of drug " << named
            << ", which the order would take instead\n";
      }
      return 1;
    }
    const auto need = request.requirements.find(line.drug);
    interaction.pick = DispenseInteraction::StorePick{
        name, need == request.requirements.end() ? std::string() : std::to_string(need->second),
        std::to_string(line.quantity)};
    messagesBefore = interaction.messages();
    form.AddItem();
    interaction.pick.reset();
    const std::int32_t n = form.shown();
    const int at = dispensing::LineOfDrug(app, line.drug, n);
    if (at == 0 || order(n).quantity(at) != line.quantity) {
      if (line.quantity < 1) {
        err << "the quantity of drug " << line.drug << " must be at least 1: " << line.quantity
            << "\n";
      } else if (order(n).state() == -1) {
        err << "order " << n << " is saved and takes no more drugs\n";
      } else if (dispensing::FirstEmptyLine(app, n) == 0) {
        err << "order " << n << " is full: it holds " << store::FormootStore::kGridLines
            << " drugs\n";
      } else if (interaction.messages() == messagesBefore) {
        err << "order " << n << " did not take drug " << line.drug << "\n";
      }
      return 1;
    }
  }

  const std::int32_t n = form.shown();
  if (request.save) {
    messagesBefore = interaction.messages();
    if (order(n).state() != -1) form.SaveOrUnsave();
    if (order(n).state() != -1) {
      if (interaction.messages() == messagesBefore) err << "order " << n << " was not saved\n";
      return 1;
    }
  }
  out << "order: " << n << "\n";
  out << "permit: " << order(n).manualVoucherNo() << "\n";
  out << "lines: " << dispensing::LineCount(app, n) << "\n";
  return 0;
}

// One ticket, made on the ticket screen's logic as a user makes it with the
// keyboard: New, each drug typed by its number with its quantity and added,
// the recipient chosen from the pick list, and with --save the save button.
// The command stops at the first drug the ticket does not take, with the
// screen's message or the reason of its silent refusal; what the screen wrote
// until then stays, as it does on the screen.
int Dispense(util::Platform& platform, util::Clock& clock, const std::vector<std::string>& command,
             std::ostream& out, std::ostream& err) {
  const std::optional<DispenseRequest> request = ParseDispense(command);
  if (!request) {
    err << kDispenseUsage << "\n";
    return 2;
  }
  DispenseInteraction interaction(err, request->recipient);
  core::App app(clock, platform, interaction);
  if (!Load(app, err)) return 1;
  app.settings().setCurrentUser(request->user);
  const bool storeOrder = app.settings().programType() == core::kAdministrationStore;
  if (storeOrder != request->permit.has_value() ||
      (!storeOrder && !request->requirements.empty())) {
    err << (storeOrder ? "a store order needs --permit N"
                       : "--permit and --requirement make store orders: program type 1004 only")
        << "\n";
    return 2;
  }

  // Only a recipient the pick list chooses: any other number would clear the
  // ticket's recipient, as closing the list does.
  if (request->recipient != 0) {
    dispensing::FFFPTNT list(app);
    DispenseInteraction::Answer(list, request->recipient);
    if (app.chosenPatient != request->recipient) {
      err << "no such recipient: " << request->recipient << "\n";
      return 1;
    }
  }
  if (storeOrder) return DispenseStoreOrder(app, interaction, *request, out, err);

  // New is pressed with no ticket shown: the screen would first save the
  // ticket it shows when that one is open with lines, and a command opens
  // on the last used ticket, which an earlier command may have left open on
  // purpose.
  dispensing::FormOot form(app, dispensing::FormOot::Opening::kScripted);
  form.ShowPage(0);
  int messagesBefore = interaction.messages();
  form.NewTicket();
  if (!core::IsTicketNumber(form.shown()) || !dispensing::IsEmptyTicket(app, form.shown())) {
    if (interaction.messages() == messagesBefore) err << "no new ticket was opened\n";
    return 1;
  }

  // The recipient and its decision, as the screen's recipient choice copies
  // them onto the new ticket (which stays this run's while it is filled).
  if (request->recipient != 0) {
    messagesBefore = interaction.messages();
    form.ChooseRecipient();
    const double chosen = app.tickets()[static_cast<std::size_t>(form.shown())].patientIndex();
    if (chosen != request->recipient) {
      if (interaction.messages() == messagesBefore) {
        err << "ticket " << form.shown() << " did not take recipient " << request->recipient
            << "\n";
      }
      return 1;
    }
  }

  for (const DispenseLine& line : request->lines) {
    // The screen finds the drug by the name the number fills in; a name
    // that leads to another drug would put that drug on the ticket.
    const storage::DrugRecord& d = app.drugs()[static_cast<std::size_t>(line.drug)];
    if (const std::int32_t named = drugs::FindDrugByName(app, d.drugName());
        named != 0 && named != line.drug) {
      err << "drug " << line.drug << " has the name of drug " << named
          << ", which the ticket would take instead\n";
      return 1;
    }
    messagesBefore = interaction.messages();
    form.SetText1(std::to_string(line.drug));
    form.Text2 = std::to_string(line.quantity);
    form.Add();
    const std::int32_t n = form.shown();
    const int at = dispensing::LineOfDrug(app, line.drug, n);
    if (at == 0 || app.tickets()[static_cast<std::size_t>(n)].quantity(at) != line.quantity) {
      const std::string reason = NotAddedReason(app, n, line);
      if (!reason.empty()) {
        err << reason << "\n";
      } else if (interaction.messages() == messagesBefore) {
        err << "ticket " << n << " did not take drug " << line.drug << "\n";
      }
      return 1;
    }
  }

  const std::int32_t n = form.shown();
  if (request->save) {
    // The save button toggles: a ticket shown saved already (by another
    // workstation's New meanwhile) is left saved.
    messagesBefore = interaction.messages();
    if (app.tickets()[static_cast<std::size_t>(n)].state() != -1) form.SaveOrUnsave();
    if (app.tickets()[static_cast<std::size_t>(n)].state() != -1) {
      if (interaction.messages() == messagesBefore) err << "ticket " << n << " was not saved\n";
      return 1;
    }
  }
  out << "ticket: " << n << "\n";
  out << "lines: " << dispensing::LineCount(app, n) << "\n";
  return 0;
}

}  // namespace

std::string CommandOf(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--program-folder") {
      ++i;
    } else {
      return args[i];
    }
  }
  return {};
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  auto current = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : current;
}

int StartPrintProgram(char** argv, std::ostream& err) {
  const std::filesystem::path program = ExecutableFolder() / kPrintProgram;
  ::execv(program.c_str(), argv);
  err << "cannot start " << OneLine(program.string()) << ": " << std::strerror(errno) << "\n";
  return 1;
}

int RunCli(const std::vector<std::string>& args, const std::filesystem::path& defaultProgramFolder,
           util::Clock& clock, std::ostream& out, std::ostream& err,
           const PdfDeviceFactory& pdfDevice) {
  std::filesystem::path programFolder = defaultProgramFolder;
  std::vector<std::string> command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--program-folder") {
      if (i + 1 >= args.size()) {
        err << "--program-folder needs a folder\n";
        return 2;
      }
      programFolder = args[++i];
    } else {
      command.push_back(args[i]);
    }
  }
  if (command.empty()) {
    WriteUsage(err);
    return 2;
  }
  if (command[0] == "--help" || command[0] == "help") {
    if (command.size() == 2 && command[1] == "report") {
      WriteReportUsage(out);
    } else if (command.size() == 2 && command[1] == "print") {
      WritePrintUsage(out);
    } else if (command.size() == 2 && FindCommand(command[1]) != nullptr) {
      out << UsageLine(command[1]) << "\n";
    } else {
      WriteUsage(out);
    }
    return 0;
  }
  const Command* known = FindCommand(command[0]);
  if (known == nullptr) {
    err << "unknown command: " << OneLine(command[0]) << "\n";
    WriteUsage(err);
    return 2;
  }
  const std::vector<std::string> arguments(command.begin() + 1, command.end());
  if (arguments.size() < known->minArgs || arguments.size() > known->maxArgs) {
    if (known->name == "report") {
      WriteReportUsage(err);
    } else if (known->name == "print") {
      WritePrintUsage(err);
    } else {
      err << UsageLine(known->name) << "\n";
    }
    return 2;
  }

  if (known->name == "verify-backup") return VerifyBackup(clock, arguments[0], out, err);
  if (known->name == "tafqit") return RunTafqit(arguments, out, err);

  if (const int wrong = CheckReportOrPrintout(known->name, arguments, err); wrong != 0) {
    return wrong;
  }

  std::string reason;
  const std::filesystem::path folder = UsableProgramFolder(programFolder, reason);
  if (folder.empty()) {
    err << "cannot use the program folder " << OneLine(programFolder.string()) << ": "
        << OneLine(reason) << "\n";
    return 1;
  }
  util::DesktopPlatform platform(folder);
  if (known->name == "dispense") return Dispense(platform, clock, command, out, err);
  ConsoleInteraction interaction(err);
  core::App app(clock, platform, interaction);
  return known->run(Invocation{app, arguments, out, err, pdfDevice});
}

}  // namespace app
