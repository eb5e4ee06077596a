/*
 * Runs the program's self-update and fetches the remote-support tool. Both read their download
 * address from the settings file in the program folder, download under a temporary name, and keep
 * the file only when its published SHA-256 matches; the update must also pass a size check. They
 * then install it by replacing the target file and adding execute bits. DownloadUpdate ends with
 * tormo.reno started and an exit requested. At start-up, RunUpdateHook either copies the running
 * update program over every install it finds and ends, or shows the update window while tormo.new
 * or tormo.reno waits. The std::filesystem calls here all take an error_code instead of throwing.
 */
#include "maintenance/update.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <system_error>

#include "maintenance/backup.h"
#include "maintenance/download.h"
#include "maintenance/form_updator.h"
#include "maintenance/sha256.h"
#include "storage/record_file.h"

namespace maintenance {

namespace fs = std::filesystem;

namespace {

// Read limits handed to storage::ReadWholeFile: 64 KiB for the settings file and 2^30 bytes (1
// GiB) for a program file.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;
constexpr std::size_t kLargestProgram = std::size_t{1} << 30;

std::string Trim(std::string_view text) {
  // The cast to unsigned char keeps bytes above 127, such as those of UTF-8 text, from reaching
  // isspace as negative values, which is undefined behaviour.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  // A file that cannot be sized counts as 0 bytes, which gives DownloadUpdate a ratio of 0 and so
  // a rejected download.
  return ec ? 0 : size;
}

// The checks of a download waiting under its temporary name; the file is
// deleted when one fails. Says why and returns false then.
bool Verified(core::App& app, const std::string& url, const fs::path& download,
              std::string_view notVerified) {
  // Missing and Mismatch fail alike. A download whose checksum file cannot be fetched, or holds no
  // 64-digit hex word, is deleted just like one whose digest differs.
  const ChecksumCheck check = CheckPublishedChecksum(url, download);
  if (check == ChecksumCheck::Match) return true;
  std::error_code ec;
  fs::remove(download, ec);
  app.interaction().ShowMessage(notVerified, util::MessageIcon::Error);
  return false;
}

}  // namespace

UpdateAddresses ParseUpdateAddresses(std::string_view text) {
  UpdateAddresses addresses;
  std::size_t start = 0;
  // The bound `<=` lets the last line be parsed when the text has no final newline. For "a=b\n"
  // the second pass reads an empty line, skips it, and start becomes 5, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Trim also removes the '\r' of a CRLF line.
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(std::string_view(line).substr(0, equals));
    const std::string value = Trim(std::string_view(line).substr(equals + 1));
    if (key == "update_url") addresses.update = value;
    if (key == "remote_support_url") addresses.remoteSupport = value;
  }
  return addresses;
}

UpdateAddresses ReadUpdateAddresses(const fs::path& programFolder) {
  std::string text;
  if (!storage::ReadWholeFile(programFolder / std::string(kUpdateSettingsFile),
                              kLargestSettingsFile, text)) {
    // A missing or unreadable settings file gives empty addresses, which the callers report as no
    // address set.
    return {};
  }
  return ParseUpdateAddresses(text);
}

ChecksumCheck CheckPublishedChecksum(const std::string& url, const fs::path& file) {
  const auto published = DownloadText(url + std::string(kChecksumSuffix));
  if (!published) return ChecksumCheck::Missing;
  const auto digest = PublishedDigest(*published);
  if (!digest) return ChecksumCheck::Missing;
  const auto actual = Sha256OfFile(file);
  // Both digests are compared as lower-case hex text. A file that cannot be hashed counts as
  // Mismatch, not Missing.
  return actual && *actual == *digest ? ChecksumCheck::Match : ChecksumCheck::Mismatch;
}

bool InstallProgramFile(const fs::path& source, const fs::path& target) {
  std::string bytes;
  if (!storage::ReadWholeFile(source, kLargestProgram, bytes)) return false;
  // The whole source is held in memory before ReplaceFile writes it to the target.
  const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
  if (!storage::ReplaceFile(target, content)) return false;
  std::error_code ec;
  const fs::perms mode = fs::status(target, ec).permissions();
  fs::perms exec = fs::perms::none;
  // Execute is added for each class that may read: mode 0644 becomes 0755 and 0640 becomes 0750.
  // True is returned only when both the replace and the permission change succeed.
  if ((mode & fs::perms::owner_read) != fs::perms::none) exec |= fs::perms::owner_exec;
  if ((mode & fs::perms::group_read) != fs::perms::none) exec |= fs::perms::group_exec;
  if ((mode & fs::perms::others_read) != fs::perms::none) exec |= fs::perms::others_exec;
  fs::permissions(target, exec, fs::perm_options::add, ec);
  return !ec;
}

std::string RunningName(const util::Platform& platform) {
  return platform.ExecutablePath().filename().string();
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // Letters are compared byte by byte through tolower, and the size test before
           // std::equal keeps the comparison from reading past the end of b.
           return std::tolower(x) == std::tolower(y);
         });
}

void DownloadUpdate(core::App& app, const std::function<void()>& unloadOwner) {
  util::Interaction& ui = app.interaction();
  const fs::path folder = app.ProgramFolder();
  std::error_code same;
  // std::filesystem::equivalent is false when the folders differ or cannot be compared. Either
  // case is treated as a package install, which is not updated from here.
  if (!fs::equivalent(app.platform().ExecutablePath().parent_path(), folder, same)) {
    ui.ShowMessage(kUpdatedByPackage, util::MessageIcon::Information);
    return;
  }
  const std::string url = ReadUpdateAddresses(folder).update;
  if (url.empty()) {
    ui.ShowMessage(kNoUpdateAddress, util::MessageIcon::Warning);
    return;
  }
  if (!DownloadAddressAllowed(url)) {
    ui.ShowMessage(kAddressNotSafe, util::MessageIcon::Error);
    return;
  }
  const fs::path newFile = folder / std::string(kNewProgram);
  // The file waits as "tormo.new.download". This function renames it to tormo.new only after both
  // checks have passed.
  const fs::path download = folder / (std::string(kNewProgram) + std::string(kDownloadSuffix));
  Download(app.platform(), url, download);

  const auto running = SizeOf(app.platform().ExecutablePath());
  const auto got = SizeOf(download);
  // Suppose the running program is 10 MB: a 7 MB download gives 0.7 and is rejected, a 9 MB
  // download gives 0.9 and is kept. This branch is the only one that unloads the owner window.
  const double ratio = running == 0 ? 0.0 : static_cast<double>(got) / static_cast<double>(running);
  if (ratio < kLeastSizeRatio) {
    std::error_code ec;
    fs::remove(download, ec);
    ui.ShowMessage(kDownloadFailed, util::MessageIcon::Error);
    if (unloadOwner) unloadOwner();
    return;
  }
  // Verified has already deleted the download and shown the reason.
  if (!Verified(app, url, download, kUpdateNotVerified)) return;

  std::error_code ec;
  fs::rename(download, newFile, ec);
  if (ec) {
    fs::remove(download, ec);
    ui.ShowMessage(kDownloadFailed, util::MessageIcon::Error);
    return;
  }
  const fs::path renoFile = folder / std::string(kRenoProgram);
  // The exit is requested even when the copy to tormo.reno fails. The next start then finds
  // tormo.new and shows the update window.
  if (InstallProgramFile(newFile, renoFile)) {
    app.platform().StartProgram(renoFile, {"--program-folder", folder.string()});
  }
  app.RequestExit();
}

void StartRemoteSupport(core::App& app) {
  util::Interaction& ui = app.interaction();
  // The tool is expected at the root of the program's drive. Only when it is absent is the user
  // asked and the download attempted.
  const fs::path tool = app.platform().ProgramDriveRoot() / std::string(kRemoteTool);
  std::error_code ec;
  if (!fs::exists(tool, ec)) {
    const std::string url = ReadUpdateAddresses(app.ProgramFolder()).remoteSupport;
    if (url.empty()) {
      ui.ShowMessage(kNoRemoteToolAddress, util::MessageIcon::Warning);
      return;
    }
    if (ui.AskYesNo(kRemoteToolQuestion, util::MessageIcon::Question) != util::Answer::Yes) {
      return;
    }
    if (!DownloadAddressAllowed(url)) {
      ui.ShowMessage(kAddressNotSafe, util::MessageIcon::Error);
      return;
    }
    fs::path download = tool;
    download += std::string(kDownloadSuffix);
    Download(app.platform(), url, download);
    // The result of Download is not consulted; the presence of the temporary file stands for
    // success, and Verified then judges its content.
    if (!fs::exists(download, ec)) return;
    if (!Verified(app, url, download, kRemoteToolNotVerified)) return;
    const bool installed = InstallProgramFile(download, tool);
    // The temporary file is removed whether or not the install succeeded.
    fs::remove(download, ec);
    if (!installed) return;
  }
  if (fs::exists(tool, ec)) app.platform().StartProgram(tool, {});
}

std::vector<fs::path> LegacyInstallTargets(const util::Platform& platform) {
  static constexpr std::array<std::string_view, 6> kVersions = {"7.0",  "8.0",  "9.0",
                                                                "10.0", "11.0", "12.0"};
  constexpr std::size_t kDrives = 6;  // C: to H:
  std::vector<fs::path> targets;
  const auto drives = platform.Drives();
  // With fewer than six drives only those listed are used, so the list holds at most 6 × 6 = 36
  // paths. The folders are not checked here.
  for (std::size_t d = 0; d < std::min(kDrives, drives.size()); ++d) {
    for (std::string_view version : kVersions) {
      targets.push_back(drives[d].root / ("Varavizid." + std::string(version)) /
                        std::string(kMainProgram));
    }
  }
  return targets;
}

fs::path InstalledFolderFromMarkers(const util::Platform& platform) {
  // The first marker that exists decides, even when its text is empty, which then gives an empty
  // path.
  for (const fs::path& folder : platform.PathMarkerFolders()) {
    const fs::path marker = folder / std::string(kPathMarkerFile);
    std::error_code ec;
    if (!fs::exists(marker, ec)) continue;
    std::string text;
    (void)storage::ReadWholeFile(marker, 64 * 1024, text);
    // One line ending is dropped: "x\r\n" and "x\n" become "x", but "x\n\n" keeps "x\n".
    if (text.ends_with("\r\n")) {
      text.resize(text.size() - 2);
    } else if (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0')) {
      text.pop_back();
    }
    return text;
  }
  return {};
}

StartupHook RunUpdateHook(core::App& app) {
  util::Platform& platform = app.platform();
  const fs::path folder = app.ProgramFolder();
  const std::string running = RunningName(platform);
  std::string lower = running;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A name containing "tormo.update" in any case, e.g. "Tormo.Update.exe", marks the update
  // program. It first ends the running main programs and only then replaces their files.
  if (lower.find(kUpdateProgram) != std::string::npos) {
    platform.EndProgramsNamed(kMainProgram);
    const fs::path update = folder / std::string(kUpdateProgram);
    for (const fs::path& target : LegacyInstallTargets(platform)) {
      std::error_code ec;
      // A target whose version folder does not exist is skipped. Copy failures are ignored, so one
      // locked copy does not stop the others.
      if (fs::is_directory(target.parent_path(), ec)) (void)InstallProgramFile(update, target);
    }
    const fs::path installed = InstalledFolderFromMarkers(platform);
    if (!installed.empty()) {
      std::error_code ec;
      if (fs::is_directory(installed, ec)) {
        (void)InstallProgramFile(update, installed / std::string(kMainProgram));
      }
    }
    app.RequestExit();
    return StartupHook::End;
  }
  std::error_code ec;
  // std::filesystem::exists is false when the check errors, so an unreadable folder shows no
  // update window.
  if (fs::exists(folder / std::string(kNewProgram), ec) ||
      fs::exists(folder / std::string(kRenoProgram), ec)) {
    FormUpdator window(app, std::string(kMainProgram));
    window.Load();
    app.interaction().RunModal(window);
    if (app.ExitRequested()) return StartupHook::End;
  }
  return StartupHook::Continue;
}

}  // namespace maintenance
