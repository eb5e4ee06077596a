#pragma once
// Reading and writing the tables of the run: each table's file in the data
// folder, the record numbers each may use, and the user stamp that tickets
// and receipts carry. A number outside its table is refused: nothing is
// written for record 0 or past the table's end.

#include <cstdint>
#include <functional>

#include "core/app.h"
#include "core/result.h"
#include "storage/record_file.h"
#include "storage/record_lock.h"

namespace core {

class HeldRecord;

storage::IoStatus LoadReceipts(App& app);
storage::IoStatus LoadDrugs(App& app);
storage::IoStatus LoadSuppliers(App& app);
storage::IoStatus LoadPatients(App& app);
storage::IoStatus LoadHospitals(App& app);

// Writes the whole drug file from memory: only where the catalogue is
// replaced as a whole (templates, the import, the purge).
storage::IoStatus SaveAllDrugs(App& app);

// The changes of single records. Each takes the record (locked where the
// file system allows), reads it again as the file holds it, applies the
// change to that image and writes that one record; the table then holds the
// written image. A change that returns false writes nothing (Refused).
// Balance moves are therefore added to the balance the file holds, and an
// edit never carries stale fields of this run's copy into the file.
Result UpdateDrug(App& app, std::int32_t drug,
                  const std::function<bool(storage::DrugRecord&)>& change);
// Tickets and receipts are stamped with the current user when written.
// With `busy`, one try of the lock only: a ticket another workstation holds
// (it is filling it) is told there instead of waited for.
Result UpdateTicket(App& app, std::int32_t ticket,
                    const std::function<bool(storage::TicketRecord&)>& change,
                    bool* busy = nullptr);
Result UpdateReceipt(App& app, std::int32_t receipt,
                     const std::function<bool(storage::ReceiptRecord&)>& change);
Result UpdatePatient(App& app, std::int32_t patient,
                     const std::function<bool(storage::PatientRecord&)>& change);
Result UpdateSupplier(App& app, std::int32_t supplier,
                      const std::function<bool(storage::SupplierRecord&)>& change);
// Reads the drug file again; on a failure the table stays as it was.
storage::IoStatus RereadDrugs(App& app);
storage::IoStatus RereadSuppliers(App& app);
storage::IoStatus RereadPatients(App& app);
// Stamps the current user into the ticket, then writes its record.
storage::IoStatus SaveTicket(App& app, std::int32_t ticket);
// The same through the hold of the ticket's record (a ticket claimed for a
// write).
storage::IoStatus SaveTicket(App& app, std::int32_t ticket, const HeldRecord& held);
// Writes tickets 1..500000 (the store screens' renumbering).
storage::IoStatus SaveAllTickets(App& app);
// Stamps the current user into the receipt, then writes its record.
storage::IoStatus SaveReceipt(App& app, std::int32_t receipt);
storage::IoStatus SaveSuppliers(App& app);
// Deletes the supplier file; errors are ignored.
void DeleteSupplierFile(App& app);
// Writes the whole recipient table (the purge only).
storage::IoStatus SavePatients(App& app);
// Writes one hospital record; nothing for 0.
storage::IoStatus SaveHospital(App& app, std::int32_t hospital);

// Reads tickets first..last again from the file (network mode), within
// 1..500000; on a failure the table keeps the records it held.
storage::IoStatus RereadTickets(App& app, std::int32_t first, std::int32_t last);

bool IsTicketNumber(std::int32_t n);
bool IsReceiptNumber(std::int32_t n);
bool IsDrugNumber(std::int32_t n);
bool IsPatientNumber(std::int32_t n);
bool IsHospitalNumber(std::int32_t n);

}  // namespace core
