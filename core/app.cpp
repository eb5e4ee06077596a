/*
 * Holds the state of one program run. The constructor binds the clock, platform and interaction
 * seams and chooses the print device. It also sizes each record table from its storage capacity
 * constant. The remaining methods build data-folder paths, switch every table to mapped loading,
 * turn a failed file status into an error message, and request the program's exit at most once.
 */
#include "core/app.h"

#include "storage/data_files.h"
#include "util/recording_print_device.h"

namespace core {

// ownPrinter_ is declared before printer_, so it already exists when printer_ falls back to it;
// with a null printer argument, printer_ points at the recording device this run owns.
App::App(util::Clock& clock, util::Platform& platform, util::Interaction& interaction,
         util::PrintDevice* printer)
    : clock_(clock),
      platform_(platform),
      interaction_(interaction),
      ownPrinter_(printer ? nullptr : std::make_unique<util::RecordingPrintDevice>()),
      printer_(printer ? printer : ownPrinter_.get()),
      tickets_(std::make_unique<storage::TicketTable>(storage::kMaxTickets)),
      receipts_(storage::kMaxReceipts),
      drugs_(storage::kMaxDrugs),
      suppliers_(storage::kMaxSuppliers),
      patients_(storage::kMaxPatients),
      hospitals_(storage::kMaxHospitals) {}

std::filesystem::path App::DataFolder() const {
  // The trailing empty element adds a separator, so a program folder "/opt/p" gives
  // "/opt/p/Files/DBI/".
  return ProgramFolder() / "Files" / "DBI" / "";
}

std::filesystem::path App::DataFile(std::string_view name) const {
  return DataFolder() / std::string(name);
}

void App::MapTablesOnLoad() {
  settings_.MapOnLoad(true);
  tickets_->MapOnLoad(true);
  receipts_.MapOnLoad(true);
  drugs_.MapOnLoad(true);
  suppliers_.MapOnLoad(true);
  patients_.MapOnLoad(true);
  hospitals_.MapOnLoad(true);
}

bool App::Report(const storage::IoStatus& status) {
  if (status) return true;
  interaction_.ShowMessage(status.message(), util::MessageIcon::Error);
  return false;
}

void App::RequestExit() {
  // Only the first request runs the exit handler, so a handler that ends an event loop is never
  // called twice.
  if (exitRequested_) return;
  exitRequested_ = true;
  if (exitHandler_) exitHandler_();
}

}  // namespace core
