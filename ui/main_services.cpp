/*
 * Maps each core::Screen to a function that opens it and offers Has and Open over that map, plus
 * two calls forwarded to other modules. The constructor fills the map once. The openers hold the
 * app, and in one case this object, by reference, so both must still exist whenever an opener
 * runs. Open does nothing for a screen with no opener, so callers can check Has first.
 */
#include "ui/main_services.h"

#include "core/form_hospital_data.h"
#include "dispensing/form_marid.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/form_oot.h"
#include "dispensing/form_ptnt.h"
#include "dispensing/patients.h"
#include "dispensing/ticket_table.h"
#include "drugs/drug_import.h"
#include "drugs/form_drg.h"
#include "maintenance/backup.h"
#include "maintenance/form_copy_me.h"
#include "maintenance/legacy_import.h"
#include "maintenance/update.h"
#include "receipts/balance_correction.h"
#include "receipts/form_inn.h"
#include "receipts/form_rasid_start.h"
#include "reports/form_shahry.h"
#include "reports/accounts.h"
#include "reports/handover.h"
#include "reports/form_patient_drugs.h"
#include "reports/form_yaomy.h"
#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "reports/form_needs.h"
#include "reports/form_rates.h"
#include "reports/rates_print.h"
#include "reports/form118_idara.h"
#include "reports/form_report_idara_store.h"
#include "reports/form44.h"
#include "reports/form_one_drug_history.h"
#include "reports/form_panorama.h"
#include "store/form_oot_store.h"
#include "ui/activation_repairs.h"
#include "ui/form_main_view.h"

#include <QApplication>
#include <QTimer>

namespace ui {

ProgramServices::ProgramServices(core::App& app) : app_(app) {
  // Each screen registers its opener here as it joins the program; the
  // main window's entries and buttons of the others stay disabled.
  using core::Screen;
  // The map keeps one opener per screen; assigning the same screen again would replace the earlier
  // entry.
  openers_[Screen::RecipientEditor] = [&app] { dispensing::OpenRecipientEditor(app); };
  // The store opener also captures this. The store screen gets a callback that opens the drug
  // panorama through this same map, and the Has check makes the callback do nothing if the
  // panorama has no opener.
  openers_[Screen::Store] = [this, &app] {
    store::OpenStoreScreen(app, [this] {
      if (Has(Screen::DrugPanorama)) Open(Screen::DrugPanorama);
    });
  };
  openers_[Screen::RecipientHistory] = [&app] { dispensing::OpenRecipientHistory(app); };
  openers_[Screen::HospitalSubData] = [&app] {
    // The hospital sub-data screen is handed two dispensing functions to call back into.
    core::OpenHospitalSubData(app, {dispensing::FirstFreePatient, dispensing::ChooseRecipient});
  };
  openers_[Screen::Drugs] = [&app] { drugs::OpenDrugScreen(app); };
  openers_[Screen::SpreadsheetImport] = [&app] { drugs::ImportDrugsFromDesktop(app); };
  openers_[Screen::Tickets] = [&app] { dispensing::OpenTicketScreen(app); };
  openers_[Screen::Receipts] = [&app] { receipts::OpenReceiptScreen(app); };
  openers_[Screen::OpeningBalance] = [&app] { receipts::OpenOpeningBalance(app); };
  openers_[Screen::BalanceCorrection] = [&app] { receipts::RunBalanceCorrection(app); };
  openers_[Screen::OpeningBalanceHelp] = [&app] { receipts::ShowOpeningBalanceHelp(app); };
  openers_[Screen::BackupsFolder] = [&app] { maintenance::OpenBackupsFolder(app); };
  openers_[Screen::CopyProgram] = [&app] { maintenance::OpenCopyProgram(app); };
  openers_[Screen::ExceptionalClose] = [&app] { maintenance::ExceptionalClose(app); };
  openers_[Screen::MonthlyReport] = [&app] { reports::OpenMonthlyReport(app); };
  openers_[Screen::MonthlyAccounts] = [&app] { reports::OpenMonthlyAccounts(app); };
  openers_[Screen::HandoverOneColumn] = [&app] {
    // Both handover entries call the same printing function and differ only in the form they pass.
    reports::PrintHandoverMinutes(app, reports::HandoverForm::OneColumn);
  };
  openers_[Screen::HandoverTwoColumns] = [&app] {
    reports::PrintHandoverMinutes(app, reports::HandoverForm::TwoColumns);
  };
  openers_[Screen::DailyReport] = [&app] { reports::OpenDailyReport(app); };
  openers_[Screen::PatientsAndDrugs] = [&app] { reports::OpenPatientDrugs(app); };
  openers_[Screen::VariousReports] = [&app] { reports::OpenVariousReports(app); };
  openers_[Screen::Form118] = [&app] { reports::OpenForm118(app); };
  openers_[Screen::DetailedStatistics] = [&app] { reports::OpenDetailedStatistics(app); };
  openers_[Screen::PatientDrugsInPeriod] = [&app] { reports::OpenPatientDrugsInPeriod(app); };
  openers_[Screen::DrugPanorama] = [&app] { reports::OpenDrugPanorama(app); };
  openers_[Screen::DrugReport] = [&app] { reports::OpenDrugHistory(app); };
  openers_[Screen::Form44] = [&app] { reports::OpenForm44(app); };
  openers_[Screen::BalancesAndRates] = [&app] { reports::PrintBalancesAndRates(app); };
  openers_[Screen::AverageUse] = [&app] { reports::OpenAverageUse(app); };
  openers_[Screen::ShortageReport] = [&app] { reports::OpenShortageReport(app); };
  openers_[Screen::StagnantReport] = [&app] { reports::OpenStagnantReport(app); };
  openers_[Screen::ExpiryDates] = [&app] { reports::OpenExpiryDates(app); };
  openers_[Screen::ImportKelo] = [&app] {
    // The three import entries differ only in the legacy source they pass.
    maintenance::ImportLegacyFromDesktop(app, maintenance::LegacySource::Kelo);
  };
  openers_[Screen::ImportBru] = [&app] {
    maintenance::ImportLegacyFromDesktop(app, maintenance::LegacySource::Bru);
  };
  openers_[Screen::ImportStore] = [&app] {
    maintenance::ImportLegacyFromDesktop(app, maintenance::LegacySource::Store);
  };
  openers_[Screen::DownloadUpdate] = [&app] {
    maintenance::DownloadUpdate(app, [] {
      // The owner window unloads: the main window closes as its close button does.
      for (QWidget* window : QApplication::topLevelWidgets()) {
        // qobject_cast returns null for any window that is not a FormMainView, so other top-level
        // windows and hidden main windows are skipped.
        if (auto* main = qobject_cast<FormMainView*>(window); main && main->isVisible()) {
          // The close is queued with a zero delay, so it runs from the event loop after the
          // download callback has returned.
          QTimer::singleShot(0, main, &QWidget::close);
        }
      }
    });
  };
  openers_[Screen::RemoteSupport] = [&app] { maintenance::StartRemoteSupport(app); };
}

// True whenever an opener was registered for the screen, whether or not it has ever been opened.
bool ProgramServices::Has(core::Screen screen) const { return openers_.contains(screen); }

void ProgramServices::Open(core::Screen screen) {
  auto it = openers_.find(screen);
  // A screen with no opener is passed over silently, with no error.
  if (it != openers_.end()) it->second();
}

// The ui:: prefix calls the free function of that name rather than this member, passing the app
// held since construction.
void ProgramServices::RunActivationRepairs() { ui::RunActivationRepairs(app_); }

core::OpenTickets ProgramServices::OpenTicketsBefore(util::OleDate day) {
  // Only the count and the text of the report are passed back, and the text is moved into the
  // result, not copied.
  auto report = dispensing::UnsavedTicketsReport(app_, day);
  return {report.count, std::move(report.text)};
}

}  // namespace ui
