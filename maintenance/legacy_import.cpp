/*
 * Imports a Kelo, Bru or Store 3.0 folder into the data folder. FilesOf picks the source's table
 * of file names. ImportLegacy checks the preconditions and then builds every new file in memory:
 * tickets, copied files, patient names and the settings record. Each is staged in one
 * FileReplacements, and Commit replaces the data folder's files together. Until Commit, any
 * failure returns with nothing replaced. After a commit, memory takes the new settings record, and
 * ImportLegacyFromDesktop ends the program.
 */
#include "maintenance/legacy_import.h"

#include <algorithm>
#include <system_error>

#include "storage/data_files.h"
#include "storage/fields.h"
#include "storage/name_records.h"
#include "storage/record_file.h"
#include "storage/settings_record.h"
#include "storage/ticket_record.h"
#include "util/desktop.h"
#include "util/platform.h"

namespace maintenance {
namespace {

// The most a copied file may hold: far more than the largest table file.
constexpr std::size_t kCopyMaxBytes = std::size_t{256} << 20;

// Positional fields in LegacySourceFiles order. Kelo and Bru differ only in name, desktop folder,
// ticket layout and program type.
const LegacySourceFiles kKelo{"Kelo",
                              "444",
                              "O99.vlk",
                              storage::kKeloTickets,
                              {{"In99.vlk", "In99.vlk"},
                               {"Mrd99.vlk", "Mrd99.vlk"},
                               {"PIOP.vlk", "PIOP.vlk"},
                               {"nfqpatient.vlk", "nfqpatient.vlk"},
                               {"DrugOP.vlk", "DrugOP.vlk"}},
                              false,
                              1001};

const LegacySourceFiles kBru{"Bru",
                             "555",
                             "O99.vlk",
                             storage::kBruTickets,
                             {{"In99.vlk", "In99.vlk"},
                              {"Mrd99.vlk", "Mrd99.vlk"},
                              {"PIOP.vlk", "PIOP.vlk"},
                              {"nfqpatient.vlk", "nfqpatient.vlk"},
                              {"DrugOP.vlk", "DrugOP.vlk"}},
                             false,
                             1002};

// Store's own file names are mapped onto the data folder's names. Both storedrugs.vlk and
// DrugOP.vlk are staged for DrugOP.vlk.
const LegacySourceFiles kStore{"Store 3.0",
                               "777",
                               "storeoot.vlk",
                               storage::kStoreTickets,
                               {{"storeinn.vlk", "In99.vlk"},
                                {"storemrd.vlk", "Mrd99.vlk"},
                                {"storepi.vlk", "PIOP.vlk"},
                                {"storedrugs.vlk", "DrugOP.vlk"},
                                {"DrugOP.vlk", "DrugOP.vlk"}},
                               true,
                               1003};

bool Exists(const std::filesystem::path& file) {
  // An error while checking counts as a missing file.
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

core::Result StoppedOn(const storage::IoStatus& status) {
  // Every stop before Commit leaves all files as they were, so the message always says so.
  return core::Result::Failed(status.message() + "\n" + std::string(kNothingImported));
}

std::span<const std::uint8_t> BytesOf(const std::string& s) {
  // The span points into s and is valid only while s lives unchanged.
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

const LegacySourceFiles& FilesOf(LegacySource source) {
  switch (source) {
    case LegacySource::Kelo:
      return kKelo;
    case LegacySource::Bru:
      return kBru;
    case LegacySource::Store:
      return kStore;
  }
  // Reached only for a value outside the three enumerators.
  return kKelo;
}

std::string LegacyHelpMessage(LegacySource source) {
  const LegacySourceFiles& files = FilesOf(source);
  const std::string folder(files.folder);
  const std::string name(files.name);
  return "لاستيراد بيانات برنامج " + name + " اتبع الخطوات التالية\r\n" +
         "انشئ مجلدا جديدا علي سطح المكتب وسمه " + folder + "\r\n" + "اذهب الي مجلد برنامج " +
         name + " وانسخ محتوياته الي المجلد الذي انشأته\r\n" +
         "يجب ان تكون الملفات المنسوخة مرتبة كالتالي\r\n" + folder + "\\Files\\";
}

bool IsWorkingCopy(const core::App& app) {
  int sum = 0;
  // Tickets are 1-based. Drugs of 0, 1, 0 sum to 1 (not a working copy); 1, 1, 0 sum to 2 and
  // refuse the import.
  for (std::size_t n = 4; n <= 6; ++n) sum += app.tickets()[n].drugIndex(1);
  return sum > 1;
}

std::filesystem::path LegacyFilesFolder(const core::App& app, LegacySource source) {
  // The trailing "" gives the path a final separator.
  return util::DesktopFolder(app.platform()) / std::string(FilesOf(source).folder) / "Files" / "";
}

core::Result ImportLegacy(core::App& app, LegacySource source,
                          const std::filesystem::path& filesFolder, LegacyImport* done) {
  const LegacySourceFiles& files = FilesOf(source);
  // Both refusals come before any file is read, so nothing changes.
  if (IsWorkingCopy(app)) return core::Result::Refused(std::string(kWorkingCopy));
  const std::filesystem::path ticketSource = filesFolder / std::string(files.ticketFile);
  if (!Exists(ticketSource)) return core::Result::Refused(LegacyHelpMessage(source));

  util::BusyPointer busy(app.platform());
  auto yield = [&app] { app.platform().Yield(); };
  LegacyImport result;
  // Collects every new file; nothing is replaced until Commit.
  storage::FileReplacements replacements;

  // 1. The ticket table: the data folder's tickets with the fields of the
  // source's records over them; lines beyond the source's count stay.
  {
    const std::filesystem::path ticketFile = app.DataFile(storage::kTicketFile);
    storage::TicketTable tickets(storage::kMaxTickets);
    // The data folder's ticket table is loaded first, so lines the source does not cover keep
    // their contents.
    if (auto s = tickets.Load(ticketFile); !s) return StoppedOn(s);
    if (auto s = storage::ConvertLegacyTickets(ticketSource, files.layout, tickets, yield); !s) {
      return StoppedOn(s);
    }
    if (auto s = replacements.Stage(ticketFile, tickets.FileImage()); !s) return StoppedOn(s);
    // Counts the non-empty tickets over the whole table, including those left from the data
    // folder.
    for (std::size_t n = 1; n <= tickets.capacity(); ++n) {
      if (!tickets[n].IsEmpty()) ++result.tickets;
    }
  }
  yield();

  // 2. The other files, each over the data folder's file of its name.
  std::string settingsBytes;
  bool settingsCopied = false;
  for (const LegacyCopy& copy : files.copies) {
    const std::filesystem::path from = filesFolder / std::string(copy.from);
    // A file missing from the source folder is skipped without a message.
    if (!Exists(from)) continue;
    std::string bytes;
    if (auto s = storage::ReadWholeFile(from, kCopyMaxBytes, bytes); !s) return StoppedOn(s);
    if (auto s = replacements.Stage(app.DataFile(copy.to), BytesOf(bytes)); !s) {
      return StoppedOn(s);
    }
    // The copied settings bytes are kept so that step 4 edits them and not the data folder's older
    // record.
    if (copy.to == storage::kSettingsFile) {
      settingsBytes = std::move(bytes);
      settingsCopied = true;
    }
    result.copied.push_back(std::string(copy.from) + " -> " + std::string(copy.to));
    yield();
  }

  // 3. Store 3.0: the hospital names become the names of the recipients.
  if (files.hospitalNames) {
    const std::filesystem::path namesFile = filesFolder / std::string(kHospitalNamesFile);
    if (Exists(namesFile)) {
      // One buffer for all 1000 records: 12,190,000 bytes.
      std::vector<std::uint8_t> names(kHospitalNames * kHospitalNamesRecordLength);
      if (auto s = storage::ReadRecordsIfPresent(namesFile, kHospitalNamesRecordLength, 1,
                                                 kHospitalNames, names);
          !s) {
        return StoppedOn(s);
      }
      storage::PatientTable patients(storage::kMaxPatients);
      const std::filesystem::path patientFile = app.DataFile(storage::kPatientFile);
      if (auto s = patients.Load(patientFile); !s) return StoppedOn(s);
      for (std::size_t n = 1; n <= kHospitalNames; ++n) {
        // Only the first 30 bytes of record n are used. Record n starts at (n − 1) × 12190, so n =
        // 3 starts at byte 24380.
        const storage::ConstBytes record(names.data() + (n - 1) * kHospitalNamesRecordLength,
                                         kHospitalNameBytes);
        const std::string name = storage::ReadCleanText(record, 0, kHospitalNameBytes);
        // An empty name is also written, clearing record n's name, but only non-empty names are
        // counted.
        patients[n].setName(name);
        if (!name.empty()) ++result.hospitalNames;
      }
      if (auto s = replacements.Stage(patientFile, patients.FileImage()); !s) {
        return StoppedOn(s);
      }
    }
  }

  // 4. The program type of the source, in the settings record as it will
  // be: the copied one, or the data folder's.
  const std::filesystem::path settingsFile = app.DataFile(storage::kSettingsFile);
  // With neither a copied settings file nor one in the data folder, the record starts empty.
  if (!settingsCopied && Exists(settingsFile)) {
    if (auto s = storage::ReadWholeFile(settingsFile, kCopyMaxBytes, settingsBytes); !s) {
      return StoppedOn(s);
    }
  }
  if (settingsBytes.size() < storage::SettingsRecord::kLength) {
    // Padding with zeros lets the copy below read a full record. A longer file keeps its bytes
    // beyond kLength unchanged.
    settingsBytes.resize(storage::SettingsRecord::kLength, '\0');
  }
  storage::SettingsRecord settings;
  std::copy_n(settingsBytes.begin(), storage::SettingsRecord::kLength, settings.bytes().begin());
  settings.setProgramType(files.programType);
  std::copy_n(settings.bytes().begin(), storage::SettingsRecord::kLength, settingsBytes.begin());
  if (auto s = replacements.Stage(settingsFile, BytesOf(settingsBytes)); !s) return StoppedOn(s);

  // A Commit failure does not carry kNothingImported.
  if (auto s = replacements.Commit(); !s) return core::Result::Failed(s.message());
  app.settingsOnFile = settings;
  // The user signed in before the import stays the current user in memory, while the file keeps
  // the imported record.
  const std::int16_t user = app.settings().currentUser();
  app.settings() = settings;
  app.settings().setCurrentUser(user);
  result.programType = files.programType;
  // done stays untouched on every path except success.
  if (done != nullptr) *done = std::move(result);
  return core::Result::Done();
}

void ImportLegacyFromDesktop(core::App& app, LegacySource source) {
  core::Result result = ImportLegacy(app, source, LegacyFilesFolder(app, source));
  if (result.done()) {
    // After a successful import the program ends without a message.
    app.RequestExit();
    return;
  }
  if (result.refused()) {
    // The working-copy refusal is shown without an icon; the help text gets the information icon.
    const bool help = result.message() != kWorkingCopy;
    app.interaction().ShowMessage(result.message(),
                                  help ? util::MessageIcon::Information : util::MessageIcon::None);
    return;
  }
  // Failures, whether reading, staging or committing, are shown with the error icon.
  app.interaction().ShowMessage(result.message(), util::MessageIcon::Error);
}

}  // namespace maintenance
