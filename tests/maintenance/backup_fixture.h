#pragma once
// A program folder under a temporary drive root, with a small data folder,
// for the backup tests: root/program is the program folder, root the backup
// drive; removable drives are folders under root/media.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/app.h"
#include "tests/support/fakes.h"
#include "util/dates.h"

namespace backup_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Every regular file under the folder: its path relative to the folder and
// its bytes.
inline std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(folder).generic_string()] = ReadAll(entry.path());
    }
  }
  return files;
}

class BackupTest : public ::testing::Test {
 protected:
  // 5 March 2024, 14:20.
  static util::OleDate CloseTime() { return util::MakeDateTime(2024, 3, 5, 14, 20, 0); }
  static constexpr double kTenMinutes = 10.0 / (24 * 60);

  BackupTest() {
    clock.Set(CloseTime());
    app.startTime = CloseTime() - kTenMinutes;
    // Record files, a file in a subfolder, an empty folder, and a
    // temporary file a whole-file write left.
    WriteAll(app.DataFile("DrugOP.vlk"), std::string(300, 'D'));
    WriteAll(app.DataFile("oottormo.vlk"), std::string(5000, '\0') + "ticket");
    WriteAll(app.DataFile("PIOP.vlk"), std::string(252, 'S'));
    WriteAll(app.DataFile("In99.vlk"), "receipts");
    WriteAll(app.DataFile("Mrd99.vlk"), "suppliers");
    WriteAll(app.DataFile("nfqpatient.vlk"), "patients");
    WriteAll(app.DataFolder() / "old" / "kept.txt", "kept");
    fs::create_directories(app.DataFolder() / "empty");
    WriteAll(app.DataFolder() / ".DrugOP.vlk.tormo-tmp-a1B2c3", "half written");
    WriteAll(platform.programFolder / "tormo.exe", "program");
  }

  fs::path Backups() const { return temp.path() / "Varavizid-Backup"; }
  fs::path Archive(const std::string& name = "XJ.240305.14.zip") const {
    return Backups() / "XJ" / name;
  }
  fs::path DailyCopy() const { return Backups() / "Daily" / "2024-03" / "5" / "program"; }

  // A drive mounted at root/media/<name>.
  fs::path AddDrive(const std::string& name, bool removable) {
    const fs::path root = temp.path() / "media" / name / "";
    fs::create_directories(root);
    platform.drives.push_back({root, name, removable});
    return root;
  }

  // The data folder's files as the archive should hold them.
  std::map<std::string, std::string> ExpectedEntries() const {
    auto files = FilesUnder(app.DataFolder());
    files.erase(".DrugOP.vlk.tormo-tmp-a1B2c3");
    return files;
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

}  // namespace backup_test
