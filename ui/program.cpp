/*
 * Runs the desktop program. It blocks the ending signals so they can be read from a descriptor,
 * then builds the Qt application and the platform, dialog and printer services around core::App,
 * and registers each modal screen's view. A start-up window is shown while a zero-delay timer runs
 * the start-up sequence and opens the maximized main window. An ending signal closes the main
 * window as its close button does, or asks the app to exit when there is no main window yet. The
 * app's exit handler ends every event loop on the next turn of the loop. After exec returns, the
 * notifier, the descriptor and the main window are released in that order.
 */
#include "ui/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>
#include <memory>
#include <system_error>

#include "core/app.h"
#include "core/form_day.h"
#include "core/form_hospital_data.h"
#include "core/form_input_box.h"
#include "core/form_main.h"
#include "core/form_msg.h"
#include "core/form_pharmacy_info.h"
#include "core/form_select_type.h"
#include "core/form_users.h"
#include "core/startup.h"
#include "drugs/form_drg.h"
#include "drugs/form_ds.h"
#include "drugs/form_pharm.h"
#include "drugs/form_unitdesc.h"
#include "dispensing/form_marid.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/form_oot.h"
#include "dispensing/form_ptnt.h"
#include "receipts/form_inn.h"
#include "receipts/form_mrd.h"
#include "receipts/form_rasid_start.h"
#include "maintenance/form_copy_me.h"
#include "maintenance/form_updator.h"
#include "maintenance/update.h"
#include "reports/form_shahry.h"
#include "reports/accounts.h"
#include "ui/form_copy_me_view.h"
#include "ui/form_updator_view.h"
#include "ui/formcalcu_view.h"
#include "reports/form_patient_drugs.h"
#include "reports/form_track_item_inoot.h"
#include "reports/form_yaomy.h"
#include "reports/form_needs.h"
#include "reports/form_rates.h"
#include "reports/form118_idara.h"
#include "reports/form_report_idara_store.h"
#include "reports/form44.h"
#include "reports/form_one_drug_history.h"
#include "reports/form_panorama.h"
#include "ui/form44_view.h"
#include "ui/form_one_drug_history_view.h"
#include "ui/form_panorama_view.h"
#include "ui/form118_idara_view.h"
#include "ui/form_report_idara_store_view.h"
#include "ui/form_patient_drugs_view.h"
#include "ui/form_track_item_inoot_view.h"
#include "ui/form_yaomy_view.h"
#include "ui/form_marid_drugs_view.h"
#include "ui/form_marid_q2_view.h"
#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "ui/form_needs_view.h"
#include "ui/form_rates_view.h"
#include "ui/form_day_view.h"
#include "ui/form_hospital_data_view.h"
#include "ui/form_inn_view.h"
#include "ui/form_input_box_view.h"
#include "ui/form_drg_view.h"
#include "ui/form_ds_view.h"
#include "ui/form_main_view.h"
#include "ui/form_marid_edit_view.h"
#include "ui/form_marid_view.h"
#include "ui/form_mrd_view.h"
#include "ui/form_ootstore_view.h"
#include "ui/fff_ds_idara_view.h"
#include "ui/form_oot_view.h"
#include "ui/form_msg_view.h"
#include "ui/form_pharmacy_info_view.h"
#include "ui/form_print_view.h"
#include "ui/form_rasid_start_view.h"
#include "ui/form_ptnt_view.h"
#include "ui/form_select_type_view.h"
#include "ui/form_shahry_view.h"
#include "ui/form_start.h"
#include "ui/pick_list_view.h"
#include "ui/main_services.h"
#include "ui/form_users_view.h"
#include "ui/qt_interaction.h"
#include "ui/qt_platform.h"
#include "ui/qt_print_device.h"
#include "ui/style.h"
#include "util/clock.h"

namespace ui {
namespace {

// Starts at index 1, past the program's own name, and stops one short of the end so that args[i +
// 1] always exists. The first "--program-folder" wins, and one given last with no value is
// ignored. For example, {"prog", "--program-folder", "/x"} gives "/x".
std::filesystem::path ProgramFolderFromArguments(const QStringList& args) {
  for (qsizetype i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QStringLiteral("--program-folder")) {
      return std::filesystem::path(args[i + 1].toStdString());
    }
  }
  // Without the option, the executable's own folder is used.
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

// Ties each modal screen's logic class to its dialog by Logic::kName. A screen left out here only
// shows "Screen not available" when it is run. The two pick lists share one template view.
void RegisterViews(QtInteraction& interaction) {
  RegisterView<core::FormSelectType, FormSelectTypeView>(interaction);
  RegisterView<core::FormMsg, FormMsgView>(interaction);
  RegisterView<core::FormInputBox, FormInputBoxView>(interaction);
  RegisterView<core::FFFPrint, FormPrintView>(interaction);
  RegisterView<receipts::FormMrd, FormMrdView>(interaction);
  RegisterView<receipts::FormInn, FormInnView>(interaction);
  RegisterView<receipts::FormRasidStart, FormRasidStartView>(interaction);
  RegisterView<drugs::FormDrg, FormDrgView>(interaction);
  RegisterView<drugs::FormDs, FormDsView>(interaction);
  RegisterView<drugs::FormPharm, PickListView<drugs::FormPharm>>(interaction);
  RegisterView<drugs::FormUnitdesc, PickListView<drugs::FormUnitdesc>>(interaction);
  RegisterView<core::FormPharmacyInfo, FormPharmacyInfoView>(interaction);
  RegisterView<core::FormUsers, FormUsersView>(interaction);
  RegisterView<core::FFFDay, FormDayView>(interaction);
  RegisterView<dispensing::FFFPTNT, FormPtntView>(interaction);
  RegisterView<dispensing::FormMarid, FormMaridView>(interaction);
  RegisterView<dispensing::FormMaridEdit, FormMaridEditView>(interaction);
  RegisterView<core::FormHospitaldata, FormHospitalDataView>(interaction);
  RegisterView<dispensing::FormOot, FormOotView>(interaction);
  RegisterView<maintenance::FormCopyMe, FormCopyMeView>(interaction);
  RegisterView<reports::FormShahry, FormShahryView>(interaction);
  RegisterView<reports::Formcalcu, FormcalcuView>(interaction);
  RegisterView<reports::FormYaomy, FormYaomyView>(interaction);
  RegisterView<reports::FormRates, FormRatesView>(interaction);
  RegisterView<reports::FormNeeds, FormNeedsView>(interaction);
  RegisterView<reports::FormRawakid, FormRawakidView>(interaction);
  RegisterView<reports::FormExpire, FormExpireView>(interaction);
  RegisterView<reports::FormTrackItemInoot, FormTrackItemInootView>(interaction);
  RegisterView<reports::FormPatientDrugs, FormPatientDrugsView>(interaction);
  RegisterView<reports::FormReportIdaraStore, FormReportIdaraStoreView>(interaction);
  RegisterView<reports::Form118Idara, Form118IdaraView>(interaction);
  RegisterView<store::FormootStore, FormootStoreView>(interaction);
  RegisterView<store::FFFDSIdara, FFFDSIdaraView>(interaction);
  RegisterView<reports::FormMaridQ2, FormMaridQ2View>(interaction);
  RegisterView<reports::FormMaridDrugs, FormMaridDrugsView>(interaction);
  RegisterView<reports::FormPanorama, FormPanoramaView>(interaction);
  RegisterView<reports::FormOneDrugHistory, FormOneDrugHistoryView>(interaction);
  RegisterView<reports::Form44, Form44View>(interaction);
  RegisterView<maintenance::FormUpdator, FormUpdatorView>(interaction);
}

}  // namespace

// The signals that ask a desktop program to end (the session ends, the
// user stops it from a terminal): blocked in every thread and read from a
// descriptor, so that they close the main window as its close button does.
int BlockEndSignals() {
  // Returns -1 when the mask cannot be set, or signalfd's own -1 when it fails; the caller only
  // uses the descriptor when it is >= 0.
  sigset_t ending;
  sigemptyset(&ending);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, s);
  // While blocked, these signals no longer end the process by their default action; they stay
  // pending until they are read from the descriptor.
  if (pthread_sigmask(SIG_BLOCK, &ending, nullptr) != 0) return -1;
  // Non-blocking, so the reading loop ends once every pending signal is drained; close-on-exec
  // keeps the descriptor out of child programs.
  return ::signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);
}

// The status 0 becomes application.exec()'s result, which RunProgram returns.
void EndEventLoops() { QCoreApplication::exit(0); }

int RunProgram(int argc, char** argv) {
  // Before the application starts any thread: they inherit the mask.
  const int endSignals = BlockEndSignals();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varavizid"));
  // Closing the last window does not end the run. Ending goes only through the exit handler or
  // application.exec() returning, so the gap between the start-up window and the main window
  // cannot quit the program.
  QApplication::setQuitOnLastWindowClosed(false);
  ApplyApplicationStyle();

  std::filesystem::path programFolder = ProgramFolderFromArguments(QApplication::arguments());
  std::error_code ec;
  // A failure to create the folder is ignored, and the folder is still used.
  std::filesystem::create_directories(programFolder, ec);
  // Appending "" leaves a trailing separator, so the path names a folder; for example "data" run
  // from /w becomes "/w/data/".
  programFolder = std::filesystem::absolute(programFolder, ec) / "";

  util::SystemClock clock;
  QtPlatform platform(programFolder);
  QtInteraction interaction;
  interaction.SetPlatform(&platform);
  RegisterViews(interaction);
  // PDF printouts are written under the program folder's "prints".
  QtPrintDevice printer(programFolder / "prints", clock);
  core::App app(clock, platform, interaction, &printer);
  // Deferred with a zero-delay timer, so an exit asked for inside a handler, or before exec
  // starts, takes effect once control is back in the event loop.
  app.SetExitHandler([] { QTimer::singleShot(0, qApp, &EndEventLoops); });

  // The start-up window's load: the update program and a waiting update
  // first, then the start time of the run.
  if (maintenance::RunUpdateHook(app) == maintenance::StartupHook::End) return 0;
  auto start = std::make_unique<FormStart>();
  app.startTime = clock.Now();
  start->show();

  // services, mainLogic and mainWindow live on this stack, and the lambdas below hold them by
  // reference. That is sound because the lambdas only run inside application.exec().
  ProgramServices services(app);
  core::FormMain mainLogic(app, services);
  std::unique_ptr<FormMainView> mainWindow;

  // The start-up window's activation: load everything, then the main window.
  QTimer::singleShot(0, [&] {
    auto status = core::RunStartupSequence(app);
    // On failure the user sees the status message, the app is asked to exit, and no main window is
    // made.
    if (!status) {
      interaction.ShowMessage(status.message(), util::MessageIcon::Error, {});
      app.RequestExit();
      return;
    }
    // The start-up converted the ticket file and ends the program.
    if (app.ExitRequested()) return;
    // A failed load makes no main window and keeps the start-up window.
    if (!mainLogic.Load()) return;
    mainWindow = std::make_unique<FormMainView>(app, mainLogic);
    // From here on, dialogs open over the main window while it is visible.
    interaction.SetParentWindow(mainWindow.get());
    // primaryScreen() can be null when there is no screen; the window then keeps its own geometry.
    if (auto* screen = QGuiApplication::primaryScreen()) {
      mainWindow->setGeometry(screen->availableGeometry());
    }
    mainWindow->showMaximized();
    mainWindow->activateWindow();
    // The start-up window is destroyed only once the main window is up.
    start.reset();
  });

  std::unique_ptr<QSocketNotifier> endRequests;
  if (endSignals >= 0) {
    endRequests = std::make_unique<QSocketNotifier>(endSignals, QSocketNotifier::Read);
    QObject::connect(endRequests.get(), &QSocketNotifier::activated, [&] {
      signalfd_siginfo info{};
      // Reads every pending signal record until the non-blocking read comes up short, so several
      // signals at once lead to one action.
      while (::read(endSignals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      }
      // A visible main window is closed as by its close button. A main window that exists but is
      // hidden is left alone. With no main window yet, the app is asked to exit.
      if (mainWindow && mainWindow->isVisible()) {
        mainWindow->close();
      } else if (!mainWindow) {
        app.RequestExit();
      }
    });
  }

  int status = application.exec();
  // The notifier goes before its descriptor is closed, so it never watches a closed descriptor.
  endRequests.reset();
  if (endSignals >= 0) ::close(endSignals);
  // The main window is destroyed before the return, while the logic it shows and the application
  // still exist.
  mainWindow.reset();
  return status;
}

}  // namespace ui
