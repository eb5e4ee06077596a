/*
 * Tests the self-update path: reading the update and remote-support addresses from the settings
 * file beside the program, downloading an update and checking it against its published checksum,
 * and the hand-over through tormo.new and tormo.reno that replaces the running program over
 * several starts. The UpdateTest fixture builds a program folder in a temporary folder, a fake
 * platform that records started and ended programs, and a local HTTP server. Publish serves a body
 * together with its .sha256 file. Run swaps in a fresh App, as if another executable had started,
 * so each RunUpdateHook call sees the file name it runs under. ScriptUpdateWindow has the scripted
 * interaction activate each FormUpdator shown and fire its replacement timer once.
 */
#include "maintenance/update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/backup.h"
#include "maintenance/download.h"
#include "maintenance/form_updator.h"
#include "maintenance/sha256.h"
#include "tests/maintenance/backup_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/local_http_server.h"

namespace {

namespace fs = std::filesystem;
using backup_test::ReadAll;
using backup_test::WriteAll;
using maintenance::FormUpdator;
using testing_support::LocalHttpServer;

// Only the owner's execute bit is tested; the group and other bits are ignored.
bool Executable(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// A program folder with the running program "tormo" (10000 bytes) and the
// update's addresses on a local server.
class UpdateTest : public ::testing::Test {
 protected:
  // Downloads are measured against this 10000-byte length: 8500 and 9000 bytes pass, while 7500
  // bytes is reported as a failed download.
  UpdateTest() {
    WriteAll(Program("tormo"), std::string(10000, 'O'));
    // Both addresses point at the local server; tests that need other settings overwrite or remove
    // this file.
    WriteAll(Program("tormo.update.ini"),
             "# addresses\nupdate_url = " + server.Url("/tormo") +
                 "\nremote_support_url=" + server.Url("/anydesk") + "\n");
    // The fake platform reports this as the running executable. It lies inside programFolder,
    // which the update requires; an executable elsewhere is left to its package.
    platform.executablePath = Program("tormo");
  }

  fs::path Program(const std::string& name) const { return platform.programFolder / name; }
  std::string Started(const std::string& name) const {
    // The command line that the fake platform records for a started program: the full path, then
    // --program-folder and the folder.
    return Program(name).string() + " --program-folder " + platform.programFolder.string();
  }
  // Publishes a file with its checksum beside it.
  void Publish(const std::string& path, const std::string& body) {
    server.Serve(path, {200, body});
    // The checksum body takes the form digest, two spaces, file name. The remote-tool test also
    // publishes it with the name tormo and still passes, so only the digest is compared.
    server.Serve(path + ".sha256", {200, maintenance::Sha256Hex(body) + "  tormo\n"});
  }
  // A fresh run of the program as `running` (the previous one ended).
  core::App& Run(const std::string& running) {
    platform.executablePath = Program(running);
    // Only the latest run is kept; a reference returned by an earlier Run dangles once the next
    // call replaces the pointer.
    run = std::make_unique<core::App>(clock, platform, interaction);
    return *run;
  }
  // The update window as the program shows it: activated, then the
  // replacement after its ten seconds (when it is still there).
  void ScriptUpdateWindow() {
    // The screen is keyed by FormUpdator::kName, so every update window the code shows runs this
    // lambda, and windowsShown counts them.
    interaction.screens[std::string(FormUpdator::kName)] = [this](util::ModalScreen& screen) {
      auto& window = static_cast<FormUpdator&>(screen);
      window.Activate();
      ++windowsShown;
      // Activate can unload the window at once (nothing to replace, or a maintainer's machine);
      // the replacement tick is then skipped.
      if (!window.unloaded()) window.Timer1Tick();
    };
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  LocalHttpServer server;
  core::App app{clock, platform, interaction};
  std::unique_ptr<core::App> run;
  int windowsShown = 0;
};

TEST_F(UpdateTest, TheAddressesComeFromTheSettingsFileBesideTheProgram) {
  // The input mixes ';' and '#' comments, spaces around '=', a CRLF ending, a blank line, an
  // unknown key and a line without '='. The commented-out update_url must not override the first
  // value.
  const auto a = maintenance::ParseUpdateAddresses(
      "; comment\n  update_url =  https://x.example/tormo \r\n\nremote_support_url=https://x.example/ad\n"
      "other=1\nno equals sign\n# update_url=https://ignored\n");
  EXPECT_EQ(a.update, "https://x.example/tormo");
  EXPECT_EQ(a.remoteSupport, "https://x.example/ad");
  // A missing settings file yields empty addresses rather than an error.
  EXPECT_EQ(maintenance::ReadUpdateAddresses(temp.path() / "nowhere").update, "");
}

TEST_F(UpdateTest, AcceptedUpdateStartsTheCopyThatReplacesTheProgram) {
  const std::string update(8500, 'N');  // 85 % of the running program
  Publish("/tormo", update);
  bool unloaded = false;
  // The callback stands for unloading the calling window; a successful download never calls it,
  // since the program ends and the started copy takes over.
  maintenance::DownloadUpdate(app, [&] { unloaded = true; });

  EXPECT_TRUE(interaction.messages.empty());
  EXPECT_FALSE(unloaded);
  // tormo.new keeps the download, and tormo.reno is an executable copy of it that gets started.
  // The .download name is only a temporary one and is gone afterwards.
  EXPECT_EQ(ReadAll(Program("tormo.new")), update);
  EXPECT_EQ(ReadAll(Program("tormo.reno")), update);
  EXPECT_TRUE(Executable(Program("tormo.reno")));
  EXPECT_FALSE(fs::exists(Program("tormo.new.download")));
  EXPECT_EQ(platform.startedPrograms, std::vector<std::string>{Started("tormo.reno")});
  EXPECT_TRUE(app.ExitRequested());
}

TEST_F(UpdateTest, AnUpdateThatIsTooSmallOrUncheckedIsDeletedAndSaid) {
  struct Case {
    const char* name;
    std::string body;
    std::optional<std::string> checksum;  // none: no checksum file
    std::string_view message;
    bool unloadsOwner;
  };
  const std::string good(8500, 'N');
  // The first two cases are download failures and unload the owner. The three checksum cases
  // (wrong digest, no file, a body that is not a digest) report the update as not verified and
  // keep the owner open. In every case nothing is left behind and tormo keeps its bytes.
  const Case cases[] = {
      {"75 %", std::string(7500, 'N'), maintenance::Sha256Hex(std::string(7500, 'N')),
       maintenance::kDownloadFailed, true},
      {"error page", "<html><body>gone</body></html>", std::nullopt, maintenance::kDownloadFailed,
       true},
      {"checksum of another file", good, maintenance::Sha256Hex("other"),
       maintenance::kUpdateNotVerified, false},
      {"no checksum file", good, std::nullopt, maintenance::kUpdateNotVerified, false},
      {"checksum file not a digest", good, "<html><body>404</body></html>",
       maintenance::kUpdateNotVerified, false},
  };
  for (const Case& c : cases) {
    // Each case re-serves the same paths, replacing the previous responses.
    server.Serve("/tormo", {200, c.body});
    if (c.checksum) {
      server.Serve("/tormo.sha256", {200, *c.checksum});
    } else {
      // A 404 with an HTML body stands for a checksum file that is missing.
      server.Serve("/tormo.sha256", {404, "<html><body>no</body></html>"});
    }
    interaction.messages.clear();
    bool unloaded = false;
    maintenance::DownloadUpdate(app, [&] { unloaded = true; });
    ASSERT_EQ(interaction.messages.size(), 1u) << c.name;
    EXPECT_EQ(interaction.messages[0].text, c.message) << c.name;
    EXPECT_EQ(interaction.messages[0].icon, util::MessageIcon::Error) << c.name;
    EXPECT_EQ(unloaded, c.unloadsOwner) << c.name;
    for (const char* left : {"tormo.new", "tormo.reno", "tormo.new.download"}) {
      EXPECT_FALSE(fs::exists(Program(left))) << c.name << " " << left;
    }
    EXPECT_EQ(ReadAll(Program("tormo")), std::string(10000, 'O')) << c.name;
    EXPECT_TRUE(platform.startedPrograms.empty()) << c.name;
    EXPECT_FALSE(app.ExitRequested()) << c.name;
  }
}

TEST_F(UpdateTest, WithoutAnAddressOrWithAnUnsafeOneNothingIsDownloaded) {
  struct Case {
    const char* settings;
    std::string_view updateMessage;
    std::string_view remoteMessage;
  };
  // Empty values count as no address. Plain http addresses are refused as not safe, for both the
  // update and the remote tool.
  const Case cases[] = {
      {"", maintenance::kNoUpdateAddress, maintenance::kNoRemoteToolAddress},
      {"update_url=\nremote_support_url=", maintenance::kNoUpdateAddress,
       maintenance::kNoRemoteToolAddress},
      {"update_url=http://updates.example.org/tormo\nremote_support_url=http://x.example.org/a",
       maintenance::kAddressNotSafe, maintenance::kAddressNotSafe},
  };
  for (const Case& c : cases) {
    WriteAll(Program("tormo.update.ini"), c.settings);
    interaction.messages.clear();
    maintenance::DownloadUpdate(app, [] {});
    // StartRemoteSupport reads the same settings file, so each case yields exactly two messages in
    // this order.
    maintenance::StartRemoteSupport(app);
    EXPECT_EQ(interaction.MessageTexts(),
              (std::vector<std::string>{std::string(c.updateMessage), std::string(c.remoteMessage)}))
        << c.settings;
  }
  // With no settings file at all the update still reports no address. Across all these runs not
  // one request reaches the server.
  fs::remove(Program("tormo.update.ini"));
  interaction.messages.clear();
  maintenance::DownloadUpdate(app, [] {});
  EXPECT_EQ(interaction.MessageTexts(), std::vector<std::string>{std::string(maintenance::kNoUpdateAddress)});
  EXPECT_TRUE(platform.startedPrograms.empty());
  EXPECT_EQ(server.Requests("/tormo"), 0);
}

TEST_F(UpdateTest, AProgramInstalledOutsideTheProgramFolderIsLeftToItsPackage) {
  Publish("/tormo", std::string(9000, 'N'));
  WriteAll(temp.path() / "usr" / "bin" / "tormo", std::string(10000, 'O'));
  // The executable lies outside programFolder, so the update is refused before any download.
  platform.executablePath = temp.path() / "usr" / "bin" / "tormo";
  maintenance::DownloadUpdate(app, [] {});
  EXPECT_EQ(interaction.MessageTexts(),
            std::vector<std::string>{std::string(maintenance::kUpdatedByPackage)});
  EXPECT_EQ(server.Requests("/tormo"), 0);
  EXPECT_FALSE(fs::exists(Program("tormo.new")));
  EXPECT_FALSE(app.ExitRequested());
}

TEST_F(UpdateTest, TheWholeUpdateRunsThroughThreeStarts) {
  const std::string update(9000, 'N');
  Publish("/tormo", update);
  ScriptUpdateWindow();

  // The running program downloads the update and hands over to the copy.
  maintenance::DownloadUpdate(app, [] {});
  ASSERT_EQ(platform.startedPrograms, std::vector<std::string>{Started("tormo.reno")});

  // The copy replaces the program and starts it.
  EXPECT_EQ(maintenance::RunUpdateHook(Run("tormo.reno")), maintenance::StartupHook::End);
  EXPECT_EQ(ReadAll(Program("tormo")), update);
  EXPECT_TRUE(Executable(Program("tormo")));
  EXPECT_FALSE(fs::exists(Program("tormo.new")));
  EXPECT_EQ(platform.startedPrograms.back(), Started("tormo"));
  // The fake platform counts yields, and this step is expected to make exactly two.
  EXPECT_EQ(platform.yields, 2);

  // The new program deletes the copy and starts as usual.
  EXPECT_EQ(maintenance::RunUpdateHook(Run("tormo")), maintenance::StartupHook::Continue);
  EXPECT_FALSE(fs::exists(Program("tormo.reno")));
  EXPECT_FALSE(run->ExitRequested());
  EXPECT_EQ(windowsShown, 2);
  EXPECT_EQ(platform.startedPrograms.size(), 2u);

  // And the next start shows no update window.
  EXPECT_EQ(maintenance::RunUpdateHook(Run("tormo")), maintenance::StartupHook::Continue);
  EXPECT_EQ(windowsShown, 2);
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(UpdateTest, EachReplacementStepKeepsItsRule) {
  struct Case {
    const char* name;
    const char* running;
    bool hasNew;
    bool hasReno;
    bool maintainer;
    bool anotherInstance;
    // Expected:
    const char* program;  // the bytes of "tormo" afterwards
    bool newLeft;
    bool renoLeft;
    const char* started;  // "" for none
    bool ends;
    bool unloaded;
    const char* message;
  };
  // Each row gives the running name, which copies exist, whether a Scripts folder marks a
  // maintainer's machine, and whether another instance runs. Only the first row overwrites tormo.
  // Another instance or a maintainer's machine leaves every file in place, and only the
  // maintainer's run goes on. An unexpected running name gets the message instead.
  const Case cases[] = {
      {"the copy replaces the program", "tormo.reno", true, true, false, false, "NEW", false, true,
       "tormo", true, true, ""},
      {"the copy without the new version ends at once", "tormo.reno", false, true, false, false,
       "OLD", false, true, "", true, true, ""},
      {"the program hands a new version to the copy", "tormo", true, false, false, false, "OLD",
       true, true, "tormo.reno", true, true, ""},
      {"the program deletes the copy", "tormo", false, true, false, false, "OLD", false, false, "",
       false, true, ""},
      {"the download itself never acts", "tormo.new", true, false, false, false, "OLD", true, false,
       "", true, true, ""},
      {"another instance runs", "tormo.reno", true, true, false, true, "OLD", true, true, "", true,
       true, ""},
      {"a maintainer's machine", "tormo.reno", true, true, true, false, "OLD", true, true, "", false,
       true, ""},
      {"another name", "tormo-copy", false, true, false, false, "OLD", false, true, "", true, true,
       "my name must be tormo"},
  };
  for (const Case& c : cases) {
    // The folder is reset on every pass so that each case starts from an "OLD" program.
    fs::remove_all(Program("Scripts"));
    fs::remove(Program("tormo.new"));
    fs::remove(Program("tormo.reno"));
    WriteAll(Program("tormo"), "OLD");
    if (c.hasNew) WriteAll(Program("tormo.new"), "NEW");
    if (c.hasReno) WriteAll(Program("tormo.reno"), "RENO");
    if (c.maintainer) fs::create_directory(Program("Scripts"));
    platform.anotherInstance = c.anotherInstance;
    platform.startedPrograms.clear();
    interaction.messages.clear();

    core::App& now = Run(c.running);
    // "tormo" is the name the window expects; a run under any other name, as in the last row,
    // produces the message.
    FormUpdator window(now, "tormo");
    window.Timer1Tick();
    // The second tick shows that Timer1 acts only once; the timer1Enabled check below confirms it
    // has been switched off.
    window.Timer1Tick();  // fires once

    EXPECT_EQ(ReadAll(Program("tormo")), c.program) << c.name;
    EXPECT_EQ(fs::exists(Program("tormo.new")), c.newLeft) << c.name;
    EXPECT_EQ(fs::exists(Program("tormo.reno")), c.renoLeft) << c.name;
    std::vector<std::string> started;
    if (*c.started) started.push_back(Started(c.started));
    EXPECT_EQ(platform.startedPrograms, started) << c.name;
    EXPECT_EQ(now.ExitRequested(), c.ends) << c.name;
    EXPECT_EQ(window.unloaded(), c.unloaded) << c.name;
    std::vector<std::string> messages;
    if (*c.message) messages.push_back(c.message);
    EXPECT_EQ(interaction.MessageTexts(), messages) << c.name;
    EXPECT_FALSE(window.timer1Enabled());
  }
}

TEST_F(UpdateTest, TheWindowShowsWhoRunsAndCountsStars) {
  WriteAll(Program("tormo.new"), "NEW");
  struct Case {
    const char* running;
    util::Colour background;
  };
  // The background colour shows whether the copy (tormo.reno) or the program itself is running.
  for (const Case& c : {Case{"tormo.reno", util::Rgb(128, 255, 128)},
                        Case{"tormo", util::Rgb(150, 200, 200)}}) {
    FormUpdator window(Run(c.running), "tormo");
    // Load only prepares the window, hidden and top-most; Activate is what shows it.
    window.Load();
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(window.topMost());
    window.Activate();
    EXPECT_TRUE(window.visible());
    EXPECT_FALSE(window.unloaded());
    EXPECT_EQ(window.lllVersion(), c.running);
    EXPECT_EQ(window.label1(), "انتظر جاري التحديث");
    EXPECT_EQ(window.background(), c.background) << c.running;
  }
  FormUpdator window(Run("tormo"), "tormo");
  // Timer2 adds one star per tick up to 18; the nineteenth tick starts over at one star.
  for (int tick = 1; tick <= 18; ++tick) window.Timer2Tick();
  EXPECT_EQ(window.lllProgress(), std::string(18, '*'));
  window.Timer2Tick();
  EXPECT_EQ(window.lllProgress(), "*");

  // Nothing to replace, or a maintainer's machine: the window goes at once.
  fs::remove(Program("tormo.new"));
  FormUpdator idle(Run("tormo"), "tormo");
  idle.Activate();
  EXPECT_TRUE(idle.unloaded());
  WriteAll(Program("tormo.new"), "NEW");
  // A Scripts folder marks a maintainer's machine, where the window unloads on activation even
  // though tormo.new exists.
  fs::create_directory(Program("Scripts"));
  FormUpdator maintainer(Run("tormo.reno"), "tormo");
  maintainer.Activate();
  EXPECT_TRUE(maintainer.unloaded());
}

TEST_F(UpdateTest, TheUpdateProgramPushesItselfOverTheInstalledCopies) {
  WriteAll(Program("tormo.update"), "UPDATE");
  fs::path drives[7];
  for (int d = 0; d < 7; ++d) {
    drives[d] = temp.path() / "media" / ("d" + std::to_string(d)) / "";
    fs::create_directories(drives[d]);
    platform.drives.push_back({drives[d], "d", false});
  }
  // Targets are tormo inside Varavizid.N.0 folders on the drives. The last target is on drives[5],
  // so the seventh drive contributes none.
  const auto targets = maintenance::LegacyInstallTargets(platform);
  ASSERT_EQ(targets.size(), 36u);
  EXPECT_EQ(targets.front(), drives[0] / "Varavizid.7.0" / "tormo");
  EXPECT_EQ(targets.back(), drives[5] / "Varavizid.12.0" / "tormo");

  // Earlier versions installed on two drives; one on the seventh drive is
  // beyond H: and stays.
  WriteAll(drives[0] / "Varavizid.9.0" / "tormo", "OLD");
  // This folder exists but holds no program, and the update is still written into it.
  fs::create_directories(drives[2] / "Varavizid.12.0");
  WriteAll(drives[6] / "Varavizid.9.0" / "tormo", "OLD");
  const fs::path installed = temp.path() / "installed";
  WriteAll(installed / "tormo", "OLD");

  struct Case {
    const char* name;
    const char* marker;  // nullptr: no marker file
    bool installedUpdated;
  };
  // The marker names a folder with a CRLF ending; that folder's tormo is updated only when the
  // marker holds a path, not when it is missing or empty.
  const std::string markerText = installed.string() + "\r\n";
  const Case cases[] = {
      {"no path marker", nullptr, false},
      {"empty path marker", "\r\n", false},
      {"path marker", markerText.c_str(), true},
  };
  for (const Case& c : cases) {
    WriteAll(installed / "tormo", "OLD");
    fs::remove(temp.path() / "tormo.path.txt");
    if (c.marker) WriteAll(temp.path() / "tormo.path.txt", c.marker);
    platform.endedProgramNames.clear();

    core::App& now = Run("Tormo.Update");
    // The name on disk is tormo.update, and the hook still recognises this path because it
    // compares without case.
    platform.executablePath = Program("Tormo.Update");  // matched without case
    EXPECT_EQ(maintenance::RunUpdateHook(now), maintenance::StartupHook::End) << c.name;
    EXPECT_TRUE(now.ExitRequested()) << c.name;
    // The hook asks the platform to end programs named tormo before writing over their copies.
    EXPECT_EQ(platform.endedProgramNames, std::vector<std::string>{"tormo"}) << c.name;
    EXPECT_EQ(ReadAll(drives[0] / "Varavizid.9.0" / "tormo"), "UPDATE") << c.name;
    EXPECT_TRUE(Executable(drives[0] / "Varavizid.9.0" / "tormo")) << c.name;
    EXPECT_EQ(ReadAll(drives[2] / "Varavizid.12.0" / "tormo"), "UPDATE") << c.name;
    EXPECT_EQ(ReadAll(drives[6] / "Varavizid.9.0" / "tormo"), "OLD") << c.name;
    EXPECT_FALSE(fs::exists(drives[1] / "Varavizid.7.0")) << c.name;
    EXPECT_EQ(ReadAll(installed / "tormo"), c.installedUpdated ? "UPDATE" : "OLD") << c.name;
  }
  EXPECT_EQ(windowsShown, 0);
}

TEST_F(UpdateTest, RemoteSupportStartsTheToolBesideTheBackups) {
  const fs::path tool = temp.path() / "anydesk";
  const std::string binary(3000, 'A');

  // Missing, and the user does not want it.
  interaction.answers = {util::Answer::No};
  maintenance::StartRemoteSupport(app);
  EXPECT_EQ(interaction.questions,
            std::vector<std::string>{std::string(maintenance::kRemoteToolQuestion)});
  EXPECT_EQ(server.Requests("/anydesk"), 0);

  // Published with a checksum of another file: not used.
  server.Serve("/anydesk", {200, binary});
  // A digest that does not match yields the message, keeps no file and starts nothing.
  server.Serve("/anydesk.sha256", {200, maintenance::Sha256Hex("x")});
  interaction.answers = {util::Answer::Yes};
  maintenance::StartRemoteSupport(app);
  EXPECT_EQ(interaction.MessageTexts(),
            std::vector<std::string>{std::string(maintenance::kRemoteToolNotVerified)});
  EXPECT_FALSE(fs::exists(tool));
  EXPECT_TRUE(platform.startedPrograms.empty());

  // Checked: installed and started.
  Publish("/anydesk", binary);
  interaction.answers = {util::Answer::Yes};
  maintenance::StartRemoteSupport(app);
  EXPECT_EQ(ReadAll(tool), binary);
  EXPECT_TRUE(Executable(tool));
  EXPECT_EQ(platform.startedPrograms, std::vector<std::string>{tool.string()});

  // Present: started without a question.
  interaction.questions.clear();
  // Once the tool exists it is started again without asking, so two starts are recorded.
  maintenance::StartRemoteSupport(app);
  EXPECT_TRUE(interaction.questions.empty());
  EXPECT_EQ(platform.startedPrograms.size(), 2u);
}

}  // namespace
