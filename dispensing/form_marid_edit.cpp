/*
 * Runs the recipient editor, a modal screen that shows one record of the patient table in text
 * fields, checks and saves edits, and offers new or reusable records. Show copies a record into
 * the fields and keeps them as the baseline for unsaved edits. Save checks the fields, builds an
 * edited copy of the record and passes it to SavePatientRecord, which may place it under another
 * number. LastTicketDates and FindReplaceableRecipient scan the ticket table for recipients whose
 * last ticket is older than kReplaceAfterDays.
 */
#include "dispensing/form_marid_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "core/tables.h"
#include "core/users.h"
#include "dispensing/form_ptnt.h"
#include "dispensing/patients.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "storage/name_records.h"
#include "storage/ticket_record.h"
#include "util/dates.h"

namespace dispensing {
namespace {

using core::Result;

// A stored number as a text box shows it: up to 15 significant digits, no
// trailing zeros.
std::string NumberText(double v) {
  char buf[32];
  // For example, 29001011234567 prints whole and 0.25 prints as 0.25; any conversion error shows
  // as 0.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

// The number of characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(std::string_view utf8) {
  // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte Arabic letter
  // counts once.
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsRecord(const core::App& app, std::int32_t patient) {
  // The number check runs first, so Contains is never asked about 0 or a negative number cast to a
  // huge size.
  return core::IsPatientNumber(patient) && app.patients().Contains(static_cast<std::size_t>(patient));
}

std::size_t LastPatient(const core::App& app) {
  return std::min(app.patients().capacity(), storage::kMaxPatients);
}

}  // namespace

std::vector<util::OleDate> LastTicketDates(const core::App& app) {
  // Indexed directly by patient number, with slot 0 unused; a value of 0 marks a recipient with no
  // ticket.
  std::vector<util::OleDate> dates(storage::kMaxPatients + 1, 0.0);
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = tickets.capacity(); n <= last; ++n) {
    const double p = tickets[n].patientIndex();
    // Only whole numbers of the table name a recipient (NaN fails both tests).
    if (!(p >= 1 && p <= static_cast<double>(storage::kMaxPatients)) || p != std::floor(p)) continue;
    // Tickets are scanned in number order and each overwrites the slot, so the date kept is that
    // of the highest-numbered ticket.
    dates[static_cast<std::size_t>(p)] = tickets[n].ticketDate();
  }
  return dates;
}

ReplaceCandidate FindReplaceableRecipient(const core::App& app, std::int32_t after) {
  const std::vector<util::OleDate> dates = LastTicketDates(app);
  const util::OleDate now = app.Now();
  const auto last = static_cast<std::int32_t>(storage::kMaxPatients);
  // The search starts after `after`, with a negative value counting as 0, so it can continue past
  // the record shown.
  for (std::int32_t p = std::max(after, 0) + 1; p <= last; ++p) {
    const util::OleDate d = dates[static_cast<std::size_t>(p)];
    // A recipient with no ticket has date 0, so now - 0 is large and that recipient is offered at
    // once.
    if (now - d > kReplaceAfterDays) return {p, d};
  }
  return {};
}

FormMaridEdit::FormMaridEdit(core::App& app) : app_(app) {
  const RecipientWords words = WordsForProgramType(app_.settings().programType());
  caption_ = words.editorCaption;
  nameCaption_ = words.editorNameCaption;
  numberCaption_ = words.editorNumberCaption;
  app_.Report(core::LoadPatients(app_));
  std::int32_t patient = app_.chosenPatient;
  // With no chosen recipient, the record just before the first free one is shown. A result of 0
  // (table full) or 1 gives 0 or less, which falls to record 1.
  if (patient == 0) patient = FirstFreePatient(app_) - 1;
  if (patient < 1) patient = 1;
  Show(patient);
}

void FormMaridEdit::Show(std::int32_t patient) {
  // lll_ is set even for a number outside the table, so that Save refuses it later instead of
  // writing.
  lll_ = patient;
  // Record 0, and any number outside the table, shows as an empty record.
  const storage::PatientRecord empty{};
  const storage::PatientRecord& r =
      IsRecord(app_, patient) ? app_.patients()[static_cast<std::size_t>(patient)] : empty;
  TextName = storage::CleanText(r.name());
  Textnid = NumberText(r.nationalId());
  TextQMony = std::to_string(r.decisionAmount());
  TextQPeriod = std::to_string(r.decisionDays());
  TextQID = NumberText(r.decisionNumber());
  classy_ = ClassificationText(r.classification());
  startDate_ = util::FormatDayMonthYear(r.decisionStart());
  shownEdits_ = Edits();
}

void FormMaridEdit::ClickLLL() { Show(ChooseRecipient(app_)); }

void FormMaridEdit::NameTyped(std::string text) {
  TextName = std::move(text);
  status_.clear();
  // Suggestions start at two characters; one Arabic letter, two bytes long, still counts as one.
  if (CharacterCount(TextName) < 2) return;
  const auto& patients = app_.patients();
  for (std::size_t n = 1, last = LastPatient(app_); n <= last; ++n) {
    if (patients[n].IsFree()) continue;
    const std::string name = storage::CleanText(patients[n].name());
    if (name.starts_with(TextName)) status_ += "   " + name;
  }
}

void FormMaridEdit::ClickClassy() {
  classy_ = classy_ == kClassificationKidney ? std::string(kClassificationGeneral)
                                             : std::string(kClassificationKidney);
}

Result FormMaridEdit::Save() {
  if (SubDeviceLocked(app_)) {
    app_.interaction().ShowMessage(kSaveLocked, util::MessageIcon::Warning);
    return Result::Refused(std::string(kSaveLocked));
  }
  // Record 0 stands for no recipient and is never written.
  if (!IsRecord(app_, lll_)) {
    app_.interaction().ShowMessage(kNoRecipientShown, util::MessageIcon::Warning);
    return Result::Refused(std::string(kNoRecipientShown));
  }
  if (storage::CleanText(TextName).empty()) {
    app_.interaction().ShowMessage(kNameMissing, util::MessageIcon::Warning);
    return Result::Refused(std::string(kNameMissing));
  }
  // The edit starts from the in-memory record, so fields this screen does not show keep their
  // values.
  storage::PatientRecord edited = app_.patients()[static_cast<std::size_t>(lll_)];
  Result named = SetPatientName(edited, TextName);
  if (!named) {
    app_.interaction().ShowMessage(named.message(), util::MessageIcon::Warning);
    return named;
  }
  edited.setNationalId(util::LeadingNumber(Textnid));
  edited.setDecisionAmount(util::SafeLong(util::LeadingNumber(TextQMony)));
  edited.setDecisionDays(util::SafeLong(util::LeadingNumber(TextQPeriod)));
  edited.setDecisionNumber(util::LeadingNumber(TextQID));
  edited.setClassification(util::SafeLong(util::LeadingNumber(ClassificationText(classy_))));
  std::int32_t savedAs = 0;
  // savedAs receives the number the record was actually written under.
  const Result saved = SavePatientRecord(app_, lll_, edited, savedAs);
  if (!saved.done()) {
    if (!saved.message().empty()) {
      app_.interaction().ShowMessage(saved.message(), saved.failed() ? util::MessageIcon::Error
                                                                     : util::MessageIcon::Warning);
    }
    return saved;
  }
  if (savedAs != lll_) {
    // A new recipient whose record another workstation took meanwhile.
    const std::int32_t taken = lll_;
    lll_ = savedAs;
    app_.interaction().ShowMessage(RecipientMovedMessage(taken, savedAs),
                                   util::MessageIcon::Information);
  }
  // The baseline is reset only after a successful save, so a failed save leaves the form marked as
  // edited.
  shownEdits_ = Edits();
  return saved;
}

bool FormMaridEdit::MayClose() {
  if (!HasUnsavedEdits()) return true;
  return util::MayCloseWithEdits(app_.interaction(), [this] { return Save().done(); });
}

void FormMaridEdit::ClickStartDate() {
  (void)Save();
  const util::OleDate day = core::AskDate(app_);
  if (day != 0 && IsRecord(app_, lll_)) {
    const Result saved = core::UpdatePatient(app_, lll_, [day](storage::PatientRecord& record) {
      record.setDecisionStart(day);
      return true;
    });
    if (saved.failed()) app_.interaction().ShowMessage(saved.message(), util::MessageIcon::Error);
  }
  Show(lll_);
}

void FormMaridEdit::New() {
  app_.Report(core::RereadPatients(app_));
  if (SubDeviceLocked(app_)) {
    app_.interaction().ShowMessage(kNewLocked, util::MessageIcon::Warning);
    return;
  }
  app_.Report(core::RereadPatients(app_));
  // Read again just before, so a record another workstation filled meanwhile is not offered as
  // free.
  const std::int32_t free = FirstFreePatient(app_);
  // With every record used there is no new one to offer.
  if (free == 0) {
    app_.interaction().ShowMessage(kRecipientTableFull, util::MessageIcon::Warning);
    return;
  }
  Show(free);
}

void FormMaridEdit::Replace() {
  // The first search of a showing starts after record 1, with the
  // explanation; later ones continue after the record shown.
  std::int32_t after = lll_;
  // replaceExplained_ belongs to this screen, so the explanation shows once per opening of the
  // editor.
  if (!replaceExplained_) {
    replaceExplained_ = true;
    after = 1;
    app_.interaction().ShowMessage(kReplaceExplanation, util::MessageIcon::Information);
  }
  const ReplaceCandidate found = FindReplaceableRecipient(app_, after);
  // When nothing is found the shown record stays, and the date message still appears with the
  // default candidate's date.
  if (found.patient > 0) Show(found.patient);
  app_.interaction().ShowMessage(std::string(kLastVisit) + util::DateToYmdText(found.lastTicket),
                                 util::MessageIcon::Information);
}

void FormMaridEdit::BlinkTick() {
  statusColour_ = statusColour_ == kStatusRed ? kStatusLight : kStatusRed;
}

void OpenRecipientEditor(core::App& app) {
  FormMaridEdit screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace dispensing
