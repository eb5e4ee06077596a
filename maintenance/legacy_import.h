#pragma once
// The import of the data of the Kelo, Bru and Store 3.0 pharmacy programs:
// their ticket file, whose records hold fewer lines, is converted into the
// ticket table, their other record files (in the formats of this system)
// are copied over the data folder, and the program type is set. The
// program ends after an import.
//
// The files are read from a folder on the desktop: "444/Files/" for Kelo,
// "555/Files/" for Bru, "777/Files/" for Store 3.0. Every file is written
// whole: the new ticket file first, then the copies, the patient names
// (Store 3.0) and the settings record, each to a temporary file; only when
// all of them are on the disk are they renamed over the data folder's
// files. A failure on the way replaces nothing and names the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/result.h"
#include "storage/legacy_tickets.h"

namespace maintenance {

enum class LegacySource { Kelo, Bru, Store };

inline constexpr std::string_view kWorkingCopy = "لا يمكن الاستيراد علي نسخة عاملة";
// After the file's own message when an import stops on a file.
inline constexpr std::string_view kNothingImported = "لم يستورد شيء ولم يتغير اي ملف";

struct LegacyCopy {
  std::string_view from;  // in the source's folder
  std::string_view to;    // in the data folder
};

struct LegacySourceFiles {
  std::string_view name;        // "Kelo", "Bru", "Store 3.0"
  std::string_view folder;      // on the desktop: "444", "555", "777"
  std::string_view ticketFile;  // "O99.vlk", "storeoot.vlk"
  storage::LegacyTicketLayout layout;
  std::vector<LegacyCopy> copies;  // in order; a later copy onto a file wins
  bool hospitalNames;              // "stroehos.vlk" names the patient records
  std::int16_t programType;
};

const LegacySourceFiles& FilesOf(LegacySource source);

// The hospital names of Store 3.0: records of 12190 bytes whose first 30
// bytes (code page 1256) are the name of patient record n, n = 1..1000.
inline constexpr std::string_view kHospitalNamesFile = "stroehos.vlk";
inline constexpr std::size_t kHospitalNamesRecordLength = 12190;
inline constexpr std::size_t kHospitalNames = 1000;
inline constexpr std::size_t kHospitalNameBytes = 30;

// The five lines (CR LF between them) shown when the source's ticket file is
// not in its folder on the desktop: how to bring the files there.
std::string LegacyHelpMessage(LegacySource source);

// The data folder is in use: drugs on the first lines of tickets 4..6 add
// up to more than 1.
bool IsWorkingCopy(const core::App& app);

// What an import did.
struct LegacyImport {
  long tickets = 0;                 // tickets holding a line afterwards
  std::vector<std::string> copied;  // "from -> to", for each file copied
  long hospitalNames = 0;           // patient records given a name
  std::int16_t programType = 0;
};

// Imports the files of `filesFolder` (the folder that holds the source's
// ticket file; "444/Files/" on the desktop for the menu). Refused with
// kWorkingCopy, or with LegacyHelpMessage when the ticket file is not in
// the folder (nothing changes then); failed with the message of the file
// that could not be read or written, and nothing replaced. A copied file
// missing from the folder is passed over. Memory takes the new settings
// record; the caller ends the program after success.
core::Result ImportLegacy(core::App& app, LegacySource source,
                          const std::filesystem::path& filesFolder, LegacyImport* done = nullptr);

// The source's folder on the desktop: "<desktop>/444/Files/".
std::filesystem::path LegacyFilesFolder(const core::App& app, LegacySource source);

// The main menu's "Import from    Kelo" (Bru, Store): the import from the
// desktop with its messages; the program ends after the import.
void ImportLegacyFromDesktop(core::App& app, LegacySource source);

}  // namespace maintenance
