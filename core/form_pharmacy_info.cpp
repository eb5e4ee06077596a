/*
 * Runs the identity screen: the three boxes start from the cleaned stored settings, and Ok checks
 * them, cuts each to kMaxLength characters, stores them and writes the settings record.
 * HasUnsavedEdits compares the boxes with the cleaned stored values. MayClose uses that comparison
 * to offer Ok as the save step when the screen is closed some other way. closed_ is set both by a
 * successful Ok and by Close.
 */
#include "core/form_pharmacy_info.h"

#include "core/settings.h"
#include "storage/cp1256.h"
#include "storage/helpers.h"

namespace core {
namespace {

// The first kMaxLength characters, as the settings record holds them (one
// byte per character).
std::string Cut(std::string_view text) {
  // The cut is made on the CP1256 bytes, so the limit counts stored bytes. A 40-character name
  // keeps its first 30 characters, decoded back for storage.
  std::string encoded = storage::EncodeCp1256String(text);
  if (encoded.size() > FormPharmacyInfo::kMaxLength) encoded.resize(FormPharmacyInfo::kMaxLength);
  return storage::DecodeCp1256(encoded);
}

}  // namespace

FormPharmacyInfo::FormPharmacyInfo(App& app)
    : TttMohafaza(storage::CleanText(app.settings().governorate())),
      TttMostashfa(storage::CleanText(app.settings().hospitalName())),
      TttQism(storage::CleanText(app.settings().departmentName())),
      app_(app) {}

bool FormPharmacyInfo::Ok() {
  const std::string governorate = storage::CleanText(TttMohafaza);
  const std::string hospital = storage::CleanText(TttMostashfa);
  const std::string department = storage::CleanText(TttQism);
  // A box holding only spaces counts as empty, so nothing is stored and the screen stays open.
  if (governorate.empty() || hospital.empty() || department.empty()) return false;

  auto& settings = app_.settings();
  settings.setGovernorate(Cut(governorate));
  settings.setHospitalName(Cut(hospital));
  settings.setDepartmentName(Cut(department));
  // The settings in memory already hold the cut texts before the write is tried.
  if (!app_.Report(SaveSettings(app_))) return false;
  closed_ = true;
  return true;
}

bool FormPharmacyInfo::HasUnsavedEdits() const {
  const auto& settings = app_.settings();
  // The boxes were filled from these same cleaned values, so a screen nobody typed in has no
  // edits.
  return TttMohafaza != storage::CleanText(settings.governorate()) ||
         TttMostashfa != storage::CleanText(settings.hospitalName()) ||
         TttQism != storage::CleanText(settings.departmentName());
}

bool FormPharmacyInfo::MayClose() {
  if (closed_ || !HasUnsavedEdits()) return true;
  return util::MayCloseWithEdits(app_.interaction(), [this] { return Ok(); });
}

}  // namespace core
