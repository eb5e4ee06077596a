/*
 * Edits the monthly requirement of each named drug for one recipient of the hospital table. Each
 * edit changes the record in memory at once and is tracked twice: the hospital number goes into
 * unsaved_, and the drug and its value go into typed_. Save writes back only the typed values,
 * applied to the record as the file holds it. Save and Close both reread every record still marked
 * unsaved, so memory again matches the file. OpenHospitalSubData admits only user 1 of the
 * administration store and closes the screen however the modal run ended.
 */
#include "core/form_hospital_data.h"

#include "core/held_record.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/form_input_box.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/users.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/grid_helpers.h"

namespace core {
namespace {

// The table capacity as a signed number, used to clamp recipient numbers.
constexpr std::int32_t kLastHospital = static_cast<std::int32_t>(storage::kMaxHospitals);

}  // namespace

FormHospitaldata::FormHospitaldata(App& app, RecipientSearch recipients)
    : app_(app), recipients_(std::move(recipients)) {
  util::FlxSetColumnWdth(Xxx, kColumnWidths);
  util::GridCenterAllColumns(Xxx);
  // With firstFree returning 37, recipient 36 is shown. A result of 1 stays 1. A result past the
  // table end is clamped to the last record, then stepped back one. A result of 0 or a missing
  // callback shows nothing.
  std::int32_t first = recipients_.firstFree ? recipients_.firstFree(app_) : 0;
  if (first > kLastHospital) first = kLastHospital;
  if (first > 1) --first;
  Show(first);
}

void FormHospitaldata::Show(std::int32_t hospital) {
  // No recipient: the screen stays as it is, so an edit can never land on a
  // record other than the one whose rows are shown.
  if (hospital < 1) return;
  if (hospital > kLastHospital) hospital = kLastHospital;
  lll_ = hospital;
  const auto n = static_cast<std::size_t>(hospital);
  // The name comes from the patients table at the same number; it is empty when that table has no
  // such record.
  textName_ = app_.patients().Contains(n) ? storage::CleanText(app_.patients()[n].name()) : "";

  const storage::HospitalRecord& record = app_.hospitals()[n];
  util::Grid::Batch batch(Xxx);
  Xxx.SetRows(1);
  const auto& drugs = app_.drugs();
  // Bounded by both kMaxDrugs and the drug table's capacity; drugs without a name get no row.
  for (std::size_t d = 1; d <= storage::kMaxDrugs && d <= drugs.capacity(); ++d) {
    std::string name = drugs[d].drugName();
    if (name.empty()) continue;
    Xxx.AddRow();
    Xxx.SetRow(1, {std::to_string(d), std::move(name),
                   std::to_string(record.monthlyRequirement(static_cast<int>(d)))});
  }
  ColourRows();
  Xxx.SetTopRow(topRow_);
}

void FormHospitaldata::ColourRows() {
  util::Grid::Batch batch(Xxx);
  // Row 0 is the header. Rows whose drug number reads 0 keep their colour. Others are coloured by
  // whether column 2 is below 1.
  for (int row = 1; row < Xxx.Rows(); ++row) {
    if (Xxx.Number(row, 0) == 0) continue;
    util::GridRowForeColor(Xxx, row, Xxx.Number(row, 2) < 1 ? kNoNeedColour : kNeedColour);
  }
}

void FormHospitaldata::ClickLLL() {
  if (recipients_.choose) Show(recipients_.choose(app_));
}

void FormHospitaldata::ClickRow(int row) {
  // Ignores the header row, rows past the end, and clicks while no valid recipient is shown.
  if (row < 1 || row >= Xxx.Rows() || !IsHospitalNumber(lll_)) return;
  const std::int32_t drug = util::SafeLong(Xxx.Number(row, 0));
  if (!IsDrugNumber(drug)) return;
  // The scroll position is saved before the dialog so the grid can return to it after the redraw.
  topRow_ = Xxx.TopRow();
  const std::string answer = AskInput(app_, std::string(kRequirementTitle), Xxx.Text(row, 2));
  // An empty answer counts as a cancel and changes nothing.
  if (answer.empty()) return;
  const std::int32_t need = util::SafeLong(util::LeadingNumber(answer));
  // The value goes into the table in memory, into unsaved_ so closing can reread the record, and
  // into typed_ so saving writes only this drug.
  app_.hospitals()[static_cast<std::size_t>(lll_)].setMonthlyRequirement(drug, need);
  unsaved_.insert(lll_);
  typed_[lll_][drug] = need;
  Xxx.SetText(row, 2, std::to_string(need));
  ColourRows();
  Xxx.SetTopRow(topRow_);
}

Result FormHospitaldata::Save() {
  // Only the requirements typed here, into the record as the file holds it:
  // another workstation's requirements of other drugs stay.
  const std::map<int, std::int32_t> typed = typed_[lll_];
  // With no valid recipient shown, nothing is written and saving counts as done.
  const Result saved =
      IsHospitalNumber(lll_)
          ? UpdateRecord(app_, app_.hospitals(), app_.DataFile(storage::kHospitalFile),
                         static_cast<std::size_t>(lll_),
                         [&](storage::HospitalRecord& record) {
                           for (const auto& [drug, need] : typed) {
                             record.setMonthlyRequirement(drug, need);
                           }
                           return true;
                         })
          : Result::Done();
  // On failure, the edits stay in memory and stay tracked, so the user can try again or close.
  if (saved.failed()) {
    app_.interaction().ShowMessage(saved.message(), util::MessageIcon::Error);
    return saved;
  }
  // The saved recipient is dropped from tracking first, so only other recipients edited but not
  // saved are reread from the file.
  typed_.erase(lll_);
  unsaved_.erase(lll_);
  DiscardUnsavedEdits();
  closed_ = true;
  return Result::Done();
}

void FormHospitaldata::Close() {
  DiscardUnsavedEdits();
  closed_ = true;
}

void FormHospitaldata::DiscardUnsavedEdits() {
  const auto file = app_.DataFile(storage::kHospitalFile);
  for (std::int32_t hospital : unsaved_) {
    const auto n = static_cast<std::size_t>(hospital);
    // A failed reread shows its message, and the loop goes on with the remaining records.
    app_.Report(app_.hospitals().Reread(file, n, n));
  }
  unsaved_.clear();
  typed_.clear();
}

void OpenHospitalSubData(App& app, RecipientSearch recipients) {
  if (!IsAdministrationStore(app)) return;
  if (app.settings().currentUser() != 1) {
    app.interaction().ShowMessage(kFirstUserRightOnly);
    return;
  }
  FormHospitaldata screen(app, std::move(recipients));
  app.interaction().RunModal(screen);
  // However the window went away, nothing unwritten stays behind.
  if (!screen.closed()) screen.Close();
}

}  // namespace core
