/*
 * Looks up, fills and saves records of the recipient table held in app.patients(), numbered from 1
 * up to the smaller of the table's capacity and storage::kMaxPatients. The free-record and name
 * searches scan that range in order and return 0 for "none". The classification texts map codes 0
 * and 66 to their names and back. A stamp file's leading number sets the sub-device edit lock.
 * SetPatientName only fills a record image in memory; SavePatientRecord writes it through
 * core::UpdatePatient and, when a record that was free in this run's copy has been taken
 * elsewhere, rereads the table and retries on the next free record.
 */
#include "dispensing/patients.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/tables.h"
#include "storage/cp1256.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/files.h"
#include "util/numbers.h"

namespace dispensing {
namespace {

// Upper bound of every scan, so no scan reads past the held table or past kMaxPatients.
std::size_t LastPatient(const core::App& app) {
  return std::min(app.patients().capacity(), storage::kMaxPatients);
}

}  // namespace

std::int32_t FirstFreePatient(const core::App& app) {
  const auto& patients = app.patients();
  // Record 0 is never scanned, which leaves 0 free to mean "none".
  for (std::size_t n = 1, last = LastPatient(app); n <= last; ++n) {
    if (patients[n].IsFree()) return static_cast<std::int32_t>(n);
  }
  return 0;
}

std::int32_t FindPatientByName(const core::App& app, std::string_view name) {
  const std::string wanted = storage::CleanText(name);
  // Without this check an empty name would match the first record whose cleaned name is empty.
  if (wanted.empty()) return 0;
  const auto& patients = app.patients();
  for (std::size_t n = 1, last = LastPatient(app); n <= last; ++n) {
    // Both sides are cleaned, so text that CleanText removes does not stop a match; the
    // lowest-numbered match wins.
    if (storage::CleanText(patients[n].name()) == wanted) return static_cast<std::int32_t>(n);
  }
  return 0;
}

std::string ClassificationText(std::string_view value) {
  const std::string v = storage::CleanText(value);
  if (v == "0") return std::string(kClassificationGeneral);
  if (v == "66") return std::string(kClassificationKidney);
  if (v == kClassificationGeneral) return "0";
  if (v == kClassificationKidney) return "66";
  return {};
}

std::string ClassificationText(std::int32_t code) {
  if (code == 0) return std::string(kClassificationGeneral);
  if (code == 66) return std::string(kClassificationKidney);
  return {};
}

util::OleDate SubDeviceEditDate(const core::App& app) {
  double date = util::LeadingNumber(
      util::ReadTextFile(app.DataFile(storage::kSubDeviceStampFile), storage::kStampFileMaxBytes));
  // A non-finite reading counts as date 0, the same as a missing stamp.
  return std::isfinite(date) ? date : 0;
}

bool SubDeviceLocked(const core::App& app) {
  // Example: stamp 45000 and now 45007.5 give 7.5 < 10, so edits are locked; at 45010 the
  // difference is exactly 10, so they are not. A stamp later than now gives a negative difference
  // and stays locked.
  return app.Now() - SubDeviceEditDate(app) < kSubDeviceLockDays;
}

Result SetPatientName(core::App& app, std::int32_t patient, std::string_view name) {
  // The number is checked against both the patient range and the held table before it is used as
  // an index.
  if (!core::IsPatientNumber(patient) ||
      !app.patients().Contains(static_cast<std::size_t>(patient))) {
    return Result::Refused("رقم السجل غير صحيح: " + std::to_string(patient));
  }
  return SetPatientName(app.patients()[static_cast<std::size_t>(patient)], name);
}

Result SetPatientName(storage::PatientRecord& record, std::string_view name) {
  const std::string cleaned = storage::CleanText(name);
  // The code page 1256 length is checked first; because of the short circuit, setName is then
  // never called with a name that is too long. A refusal by setName gives the same message.
  if (storage::Cp1256Length(cleaned) > storage::PatientRecord::kMaxNameBytes ||
      !record.setName(cleaned)) {
    return Result::Refused(std::string(kNameTooLongMessage));
  }
  return Result::Done();
}

std::string RecipientMovedMessage(std::int32_t taken, std::int32_t now) {
  return "السجل رقم " + std::to_string(taken) +
         " استخدمه جهاز اخر علي الشبكة، لذلك حفظ الاسم في السجل رقم " + std::to_string(now);
}

Result SavePatientRecord(core::App& app, std::int32_t n, const storage::PatientRecord& edited,
                         std::int32_t& savedAs) {
  // Cleared first, so every refusal or failure path leaves 0.
  savedAs = 0;
  if (!core::IsPatientNumber(n) || !app.patients().Contains(static_cast<std::size_t>(n))) {
    return Result::Refused();
  }
  // Decided once, from this run's copy of record n. Later candidates come from FirstFreePatient on
  // the reread table, so they are free as well.
  const bool fresh = app.patients()[static_cast<std::size_t>(n)].IsFree();
  // Tries of free records before giving up, as for a fresh ticket.
  constexpr int kTries = 100;
  for (int round = 0; round < kTries; ++round) {
    bool taken = false;
    // The callback returns false, leaving the file unchanged, when a fresh save finds the record
    // no longer free. `taken` separates that case from any other failure of UpdatePatient.
    Result written = core::UpdatePatient(app, n, [&](storage::PatientRecord& record) {
      if (fresh && !record.IsFree()) {
        taken = true;
        return false;
      }
      record = edited;
      return true;
    });
    if (written.done()) {
      savedAs = n;
      return written;
    }
    // A failure not caused by a taken record is returned unchanged.
    if (!taken) return written;
    // Another workstation has named this record meanwhile.
    if (storage::IoStatus read = core::RereadPatients(app); !read) {
      return Result::Failed(read.message());
    }
    // After kTries rounds the save is refused as table-full, even if free records remain.
    n = FirstFreePatient(app);
    if (n == 0) return Result::Refused(std::string(kRecipientTableFull));
  }
  return Result::Refused(std::string(kRecipientTableFull));
}

}  // namespace dispensing
