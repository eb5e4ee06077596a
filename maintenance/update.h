#pragma once
// The program's update and the remote-support tool.
//
// Files of an update, in the program folder:
//   tormo.new     the downloaded program, checked against its published
//                 SHA-256 before it takes this name
//   tormo.reno    a copy of tormo.new that runs the replacement
//   tormo.update  the stand-alone update program, which pushes itself over
//                 every installed copy it finds
// The addresses of the update and of the remote-support tool are read from
// "tormo.update.ini" in the program folder:
//   update_url=https://example.org/tormo
//   remote_support_url=https://example.org/anydesk
// and each download is accepted only when "<address>.sha256" (the hex digest,
// alone or as sha256sum writes it) matches the downloaded file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/platform.h"

namespace maintenance {

inline constexpr std::string_view kMainProgram = "tormo";
inline constexpr std::string_view kNewProgram = "tormo.new";
inline constexpr std::string_view kRenoProgram = "tormo.reno";
inline constexpr std::string_view kUpdateProgram = "tormo.update";
inline constexpr std::string_view kRemoteTool = "anydesk";
// A folder of this name in the working folder marks a maintainer's machine.
inline constexpr std::string_view kMaintainerFolder = "Scripts";
inline constexpr std::string_view kUpdateSettingsFile = "tormo.update.ini";
inline constexpr std::string_view kChecksumSuffix = ".sha256";
// Where a download waits for its checks before it takes its name.
inline constexpr std::string_view kDownloadSuffix = ".download";
// The download is taken when its size is at least this part of the
// running program's.
inline constexpr double kLeastSizeRatio = 0.8;

inline constexpr std::string_view kDownloadFailed =
    "فشل في تحميل التحديث برجاء تاكد من الاتصال بالانترنت واعد المحاولة";
inline constexpr std::string_view kRemoteToolQuestion =
    "تطبيق الاتصال عن بعد غير موجود   هل تود تحميله";
// The settings line each ends with keeps its "=" inside a left-to-right run.
inline constexpr std::string_view kNoUpdateAddress =
    "لم يتم تحديد عنوان التحديث: اكتب في الملف tormo.update.ini بمجلد البرنامج سطرا مثل "
    "update_url=https://example.org/tormo";
inline constexpr std::string_view kNoRemoteToolAddress =
    "لم يتم تحديد عنوان تحميل تطبيق الاتصال عن بعد: اكتب في الملف tormo.update.ini بمجلد "
    "البرنامج سطرا مثل remote_support_url=https://example.org/anydesk";
inline constexpr std::string_view kAddressNotSafe =
    "عنوان التحميل غير مقبول: يقبل البرنامج عناوين https فقط (او http من هذا الجهاز)";
inline constexpr std::string_view kUpdateNotVerified =
    "تعذر التحقق من سلامة ملف التحديث الذي تم تحميله فلم يستخدم";
inline constexpr std::string_view kUpdatedByPackage =
    "هذه النسخة تعمل من خارج مجلد البرنامج (مثبتة من حزمة النظام) فلا يتم تحديثها من هنا: "
    "يتم تحديثها بتثبيت حزمة احدث";
inline constexpr std::string_view kRemoteToolNotVerified =
    "تعذر التحقق من سلامة تطبيق الاتصال عن بعد الذي تم تحميله فلم يستخدم";

struct UpdateAddresses {
  std::string update;
  std::string remoteSupport;
};

// "key=value" lines; blanks around keys and values, empty lines and lines
// starting with '#' or ';' are skipped. A missing file gives no addresses.
UpdateAddresses ParseUpdateAddresses(std::string_view text);
UpdateAddresses ReadUpdateAddresses(const std::filesystem::path& programFolder);

enum class ChecksumCheck { Match, Mismatch, Missing };
// Downloads "<url>.sha256" and compares its digest with the file's.
ChecksumCheck CheckPublishedChecksum(const std::string& url, const std::filesystem::path& file);

// Puts a copy of `source` in place of `target` through a temporary file in
// the target's folder (a running program is never overwritten in place),
// executable by whoever may read it. False when it could not be done, the
// target then unchanged.
bool InstallProgramFile(const std::filesystem::path& source,
                        const std::filesystem::path& target);

// The running program's name: its executable's file name.
std::string RunningName(const util::Platform& platform);
bool SameName(std::string_view a, std::string_view b);  // without case

// The main menu's "تحميل التحديث": the update is downloaded and checked,
// "tormo.reno" started and the program ends. A download too small is
// deleted, said, and the owner window unloaded. A program that does not run
// from the program folder (installed by the system's package) is updated by
// a newer package instead.
void DownloadUpdate(core::App& app, const std::function<void()>& unloadOwner);

// The main menu's "الاتصال عن بعد": the remote-support tool beside the
// backups (downloaded and checked first, when the user wants it), started.
void StartRemoteSupport(core::App& app);

// The install folders of earlier versions the update program writes over:
// for the first six drives of the drive list (C: to H:) and each version
// 7.0 to 12.0, "<drive>/Varavizid.<version>/tormo".
std::vector<std::filesystem::path> LegacyInstallTargets(const util::Platform& platform);

// The installed program folder the first path marker names; empty when
// there is none.
std::filesystem::path InstalledFolderFromMarkers(const util::Platform& platform);

enum class StartupHook { Continue, End };
// First thing at start-up: the update program pushes itself over the
// installed copies and ends; a program folder holding "tormo.new" or
// "tormo.reno" shows the update window first.
StartupHook RunUpdateHook(core::App& app);

}  // namespace maintenance
