/*
 * Ties each table held in App to its file in the data folder. Load and Reread fill tables from
 * their files, and Save writes one record or the whole table. Each Update checks the record
 * number, then passes a change to UpdateRecord, which reads the record again and writes the
 * changed image. Ticket and receipt writes first stamp the current user from the settings record,
 * so the settings must be loaded before them.
 */
#include "core/tables.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "core/held_record.h"
#include "storage/data_files.h"

namespace core {
namespace {

// Record numbers start at 1: with max 100, 0 and 101 are refused while 1 and 100 pass. A negative
// n fails the first test, and && stops the cast from ever seeing it.
bool InRange(std::int32_t n, std::size_t max) {
  return n >= 1 && static_cast<std::size_t>(n) <= max;
}

// The refusal message carries the number as given, so the rejected value is shown.
storage::IoStatus OutOfRange(const char* what, std::int32_t n) {
  return storage::IoStatus::Failed(std::string("رقم ") + what + " غير صحيح: " + std::to_string(n));
}

}  // namespace

bool IsTicketNumber(std::int32_t n) { return InRange(n, storage::kMaxTickets); }
bool IsReceiptNumber(std::int32_t n) { return InRange(n, storage::kMaxReceipts); }
bool IsDrugNumber(std::int32_t n) { return InRange(n, storage::kMaxDrugs); }
bool IsPatientNumber(std::int32_t n) { return InRange(n, storage::kMaxPatients); }
bool IsHospitalNumber(std::int32_t n) { return InRange(n, storage::kMaxHospitals); }

storage::IoStatus LoadReceipts(App& app) {
  return app.receipts().Load(app.DataFile(storage::kReceiptFile));
}
storage::IoStatus LoadDrugs(App& app) { return app.drugs().Load(app.DataFile(storage::kDrugFile)); }
storage::IoStatus LoadSuppliers(App& app) {
  return app.suppliers().Load(app.DataFile(storage::kSupplierFile));
}
storage::IoStatus LoadPatients(App& app) {
  return app.patients().Load(app.DataFile(storage::kPatientFile));
}
storage::IoStatus LoadHospitals(App& app) {
  return app.hospitals().Load(app.DataFile(storage::kHospitalFile));
}

storage::IoStatus SaveAllDrugs(App& app) {
  return app.drugs().SaveTable(app.DataFile(storage::kDrugFile));
}

storage::IoStatus SaveTicket(App& app, std::int32_t ticket) {
  if (!IsTicketNumber(ticket)) return OutOfRange("التذكرة", ticket);
  auto n = static_cast<std::size_t>(ticket);
  // The stamp goes into the in-memory record before SaveRecord writes it, so memory and file carry
  // the same user.
  app.tickets()[n].setUserNumber(app.settings().currentUser());
  return app.tickets().SaveRecord(app.DataFile(storage::kTicketFile), n);
}

storage::IoStatus SaveTicket(App& app, std::int32_t ticket, const HeldRecord& held) {
  if (!IsTicketNumber(ticket)) return OutOfRange("التذكرة", ticket);
  storage::TicketRecord& record = app.tickets()[static_cast<std::size_t>(ticket)];
  record.setUserNumber(app.settings().currentUser());
  // The bytes are written through the hold, not by path, so the write uses the claim already taken
  // on this ticket.
  return held.Write(record.bytes());
}

storage::IoStatus SaveAllTickets(App& app) {
  return app.tickets().SaveTable(app.DataFile(storage::kTicketFile));
}

storage::IoStatus SaveReceipt(App& app, std::int32_t receipt) {
  if (!IsReceiptNumber(receipt)) return OutOfRange("الطلبية", receipt);
  auto n = static_cast<std::size_t>(receipt);
  app.receipts()[n].setReceiptUser(app.settings().currentUser());
  return app.receipts().SaveRecord(app.DataFile(storage::kReceiptFile), n);
}

storage::IoStatus SaveSuppliers(App& app) {
  return app.suppliers().SaveTable(app.DataFile(storage::kSupplierFile));
}

void DeleteSupplierFile(App& app) {
  std::error_code ec;
  // The error_code overload keeps remove from throwing; a missing file or a failure is ignored.
  std::filesystem::remove(app.DataFile(storage::kSupplierFile), ec);
}

storage::IoStatus SavePatients(App& app) {
  return app.patients().SaveTable(app.DataFile(storage::kPatientFile));
}

storage::IoStatus SaveHospital(App& app, std::int32_t hospital) {
  // Hospital 0 means none, so it succeeds with nothing written instead of being reported as out of
  // range.
  if (hospital == 0) return storage::IoStatus::Ok();
  if (!IsHospitalNumber(hospital)) return OutOfRange("المستشفي", hospital);
  return app.hospitals().SaveRecord(app.DataFile(storage::kHospitalFile),
                                    static_cast<std::size_t>(hospital));
}

storage::IoStatus RereadTickets(App& app, std::int32_t first, std::int32_t last) {
  // The range is clamped to the table. Asking for 0..600000 rereads 1..kMaxTickets. A range lying
  // wholly past the end, such as 700000..800000, ends with first > last and returns Ok with
  // nothing read.
  first = std::max<std::int32_t>(first, 1);
  last = std::min<std::int32_t>(last, static_cast<std::int32_t>(storage::kMaxTickets));
  if (first > last) return storage::IoStatus::Ok();
  return app.tickets().Reread(app.DataFile(storage::kTicketFile), static_cast<std::size_t>(first),
                              static_cast<std::size_t>(last));
}

namespace {

// The whole table read again; on a failure it stays as it was.
template <class Table>
storage::IoStatus RereadAll(const App& app, Table& table, std::string_view file) {
  return table.Reread(app.DataFile(file), 1, table.capacity());
}

}  // namespace

storage::IoStatus RereadDrugs(App& app) { return RereadAll(app, app.drugs(), storage::kDrugFile); }
storage::IoStatus RereadSuppliers(App& app) {
  return RereadAll(app, app.suppliers(), storage::kSupplierFile);
}
storage::IoStatus RereadPatients(App& app) {
  return RereadAll(app, app.patients(), storage::kPatientFile);
}

Result UpdateDrug(App& app, std::int32_t drug,
                  const std::function<bool(storage::DrugRecord&)>& change) {
  // A number outside the table is Refused before any lock or file access.
  if (!IsDrugNumber(drug)) return Result::Refused();
  return UpdateRecord(app, app.drugs(), app.DataFile(storage::kDrugFile),
                      static_cast<std::size_t>(drug), change);
}

Result UpdateTicket(App& app, std::int32_t ticket,
                    const std::function<bool(storage::TicketRecord&)>& change, bool* busy) {
  if (!IsTicketNumber(ticket)) return Result::Refused();
  // The user is read once here, so the stamp names this caller's user even though the lambda runs
  // later inside UpdateRecord.
  const std::int16_t user = app.settings().currentUser();
  // Passing busy limits UpdateRecord to a single lock attempt; without it, kRecordLockAttempts
  // tries apply.
  return UpdateRecord(
      app, app.tickets(), app.DataFile(storage::kTicketFile), static_cast<std::size_t>(ticket),
      [&](storage::TicketRecord& t) {
        // A change that declines returns before the stamp, so a refused update leaves the user
        // field as it was and writes nothing.
        if (!change(t)) return false;
        t.setUserNumber(user);
        return true;
      },
      busy != nullptr ? 1 : kRecordLockAttempts, busy);
}

Result UpdateReceipt(App& app, std::int32_t receipt,
                     const std::function<bool(storage::ReceiptRecord&)>& change) {
  if (!IsReceiptNumber(receipt)) return Result::Refused();
  const auto user = app.settings().currentUser();
  return UpdateRecord(app, app.receipts(), app.DataFile(storage::kReceiptFile),
                      static_cast<std::size_t>(receipt), [&](storage::ReceiptRecord& r) {
                        if (!change(r)) return false;
                        r.setReceiptUser(user);
                        return true;
                      });
}

Result UpdatePatient(App& app, std::int32_t patient,
                     const std::function<bool(storage::PatientRecord&)>& change) {
  if (!IsPatientNumber(patient)) return Result::Refused();
  return UpdateRecord(app, app.patients(), app.DataFile(storage::kPatientFile),
                      static_cast<std::size_t>(patient), change);
}

Result UpdateSupplier(App& app, std::int32_t supplier,
                      const std::function<bool(storage::SupplierRecord&)>& change) {
  // Checked inline against kMaxSuppliers, by the same 1-based rule as the other tables.
  if (supplier < 1 || static_cast<std::size_t>(supplier) > storage::kMaxSuppliers) {
    return Result::Refused();
  }
  return UpdateRecord(app, app.suppliers(), app.DataFile(storage::kSupplierFile),
                      static_cast<std::size_t>(supplier), change);
}

}  // namespace core
