/*
 * Runs the store orders screen over the ticket table. ShowPage fills the grid and the labels for
 * one order number, and the navigation methods choose which number to show. Each edit first goes
 * through Take, which reuses the hold kept in hold_ or claims the record afresh, and follows the
 * claim when it lands on another number. The in-memory record is then changed, and Write saves it
 * or puts back the earlier copy. takenAsFree_ marks the number NewOrder claimed, so later edits
 * still treat it as fresh. A saved order (state -1) takes no changes except its date. Requirements
 * are stored in the hospital records, not in the order.
 */
#include "store/form_oot_store.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/form_main.h"
#include "core/held_record.h"
#include "core/network.h"
#include "core/settings.h"
#include "core/tables.h"
#include "core/users.h"
#include "dispensing/form_marid_edit.h"
#include "dispensing/form_oot.h"
#include "dispensing/form_ptnt.h"
#include "dispensing/ticket_table.h"
#include "drugs/balance_recompute.h"
#include "drugs/form_drg.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "store/fff_ds_idara.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/platform.h"

namespace store {
namespace {

std::size_t Index(std::int32_t n) { return static_cast<std::size_t>(n); }

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A whole number written in digits (blanks around it allowed); nothing for
// an empty text, a fraction, a sign or any other text.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
  const std::string digits = Trim(text);
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars accepts "-5", so the value < 0 check rejects a sign. "+5", "4.2" and values past
  // int32 all fail the end or error checks. " 42 " gives 42.
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

// The shortest text that reads back as the value.
std::string ValueText(double v) {
  // Unlike the dialog's version, a non-finite value gives empty text here, so that grid cell stays
  // blank.
  if (!std::isfinite(v)) return {};
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, v);
  return std::string(text, end.ptr);
}

void ShowFailure(core::App& app, const core::Result& result) {
  // Only a failed result shows a message; success is silent.
  if (result.failed()) app.interaction().ShowMessage(result.message(), util::MessageIcon::Error);
}

std::int16_t Short(std::int32_t v) {
  // A value outside int16 is stored as 0 rather than cut down, so 40000 becomes 0.
  return v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()
             ? std::int16_t{0}
             : static_cast<std::int16_t>(v);
}

// The recipient's decision data into the order.
void TakeDecision(storage::TicketRecord& t, const storage::PatientRecord& p) {
  t.setDecisionNumber(util::SafeLong(p.decisionNumber()));
  t.setDecisionAmount(p.decisionAmount());
  // The decision start is stored as a date serial number, and the days go through Short.
  t.setDecisionStart(util::DateSerialNumber(p.decisionStart()));
  t.setDecisionDays(Short(p.decisionDays()));
}

}  // namespace

FormootStore::FormootStore(core::App& app, Opening opening, std::function<void()> trackDrug)
    : app_(app),
      scripted_(opening == Opening::kScripted),
      trackDrug_(std::move(trackDrug)),
      xxx_("Xxx", kGridLines + 1, 6) {
  util::GridSetHeaders(xxx_, {"الرصيد", "مطلوب", "متوسط", "المنصرف", "الدواء", "رقم"});
  util::FlxSetColumnWdth(xxx_, kGridWidths);
  util::GridCenterAllColumns(xxx_);
  // The screen opens on the order just before the first free one, i.e. the last filled order,
  // unless the first free order is 1. A result of 0 leaves n at 0, and ShowPage(0) then shows an
  // empty screen.
  std::int32_t n = dispensing::FirstFreeTicket(app_);
  if (n > 1) --n;
  ShowPage(n);
  // Only a screen opening records the shown number as the settings' last document and saves the
  // settings; a scripted opening writes nothing.
  if (!scripted_) {
    app_.settings().setLastDocumentNo(n);
    app_.Report(core::SaveSettings(app_));
  }
}

std::int32_t FormootStore::Recipient(std::int32_t n) const {
  if (!core::IsTicketNumber(n)) return 0;
  const double p = app_.tickets()[Index(n)].patientIndex();
  // The recipient is stored as a double. A non-finite value, a value below 1 or one past int32
  // reads as no recipient (0).
  if (!std::isfinite(p) || p < 1 || p > std::numeric_limits<std::int32_t>::max()) return 0;
  return util::SafeLong(p);
}

std::string FormootStore::GetMatloop(std::int32_t n, int line) const {
  if (!core::IsTicketNumber(n) || line < 1 || line > kGridLines) return {};
  const std::int32_t recipient = Recipient(n);
  // A requirement is shown only for hospital numbers 1..kLastRequirementRecipient and a valid drug
  // on the line; otherwise the cell is empty.
  if (recipient < 1 || recipient > kLastRequirementRecipient || !core::IsHospitalNumber(recipient)) {
    return {};
  }
  const std::int32_t drug = app_.tickets()[Index(n)].drugIndex(line);
  if (!core::IsDrugNumber(drug)) return {};
  return std::to_string(app_.hospitals()[Index(recipient)].monthlyRequirement(drug));
}

void FormootStore::ShowPage(std::int32_t n) {
  // A hold on another order is let go before this one is shown.
  if (hold_ && !hold_.Holds(n)) hold_.LetGo();
  // Showing any other number ends the freshness of the order NewOrder claimed.
  if (takenAsFree_ != n) takenAsFree_ = 0;
  shown_ = n;
  lll_ = std::to_string(n);
  const bool valid = core::IsTicketNumber(n);
  // The order is refreshed from the file before it is read, so changes from other workstations
  // show.
  if (valid) ShowFailure(app_, dispensing::RefreshTicket(app_, n));

  // 1. The lines.
  util::BusyPointer busy(app_.platform());
  {
    util::Grid::Batch batch(xxx_);
    // Every row is cleared first, so the lines of the order shown before never linger.
    for (int row = 1; row <= kGridLines; ++row) util::GridClearRow(xxx_, row);
    if (valid) {
      const storage::TicketRecord& t = app_.tickets()[Index(n)];
      const std::int32_t recipient = Recipient(n);
      for (int line = 1; line <= kGridLines; ++line) {
        const std::int32_t drug = t.drugIndex(line);
        // Empty lines are skipped, not treated as the end of the order, so later lines still show.
        if (drug < 1) continue;
        if (!core::IsDrugNumber(drug)) {
          // A damaged drug number: its number and quantity alone.
          xxx_.SetRow(line, {"", "", "", std::to_string(t.quantity(line)), "",
                             std::to_string(drug)});
          continue;
        }
        const storage::DrugRecord& d = app_.drugs()[Index(drug)];
        xxx_.SetRow(line, {std::to_string(d.balance()), GetMatloop(n, line),
                           ValueText(dispensing::MonthlyAverageUse(app_, recipient, drug)),
                           std::to_string(t.quantity(line)), storage::CleanText(d.drugName()),
                           std::to_string(drug)});
      }
    }
  }
  if (!valid) {
    lllDate_.clear();
    cccDay_.clear();
    lllUserId_.clear();
    btnAnual_.clear();
    btnMonthlyfat_.clear();
    btnManualNo_.clear();
    lllMarid_.clear();
    lllMaridColour_ = kRecipientColour;
    return;
  }
  const storage::TicketRecord& t = app_.tickets()[Index(n)];
  // 2. Date, day, user and the three counters.
  const double date = t.ticketDate();
  // A zero or non-finite date shows neither date nor day.
  const bool dated = std::isfinite(date) && date != 0;
  lllDate_ = dated ? util::FormatYmdHm(date) : std::string();
  cccDay_ = dated ? util::DayName(date) : std::string();
  lllUserId_ = std::to_string(t.userNumber());
  btnAnual_ = std::to_string(t.yearSerial());
  btnMonthlyfat_ = std::to_string(t.monthSerial());
  btnManualNo_ = std::to_string(t.manualVoucherNo());
  // 3. The recipient.
  lllMarid_.clear();
  // The name shows only for a recipient in 1..29999 that is a valid patient number.
  if (const double p = t.patientIndex(); std::isfinite(p) && p >= 1 && p < 30000) {
    const std::int32_t recipient = util::SafeLong(p);
    if (core::IsPatientNumber(recipient)) {
      lllMarid_ = storage::CleanText(app_.patients()[Index(recipient)].name());
    }
  }
  // 4. Save / unsave.
  if (t.state() == -1) command7_ = kUnsaveCaption;
  if (t.state() == 1) command7_ = kSaveCaption;
  // 5. The recipient served within the last days.
  const util::OleDate last = dispensing::LatestSarfia(app_, n);
  // Dates are counted in days. With Now at 45000.5 and the latest dispensing at 44998.0, the gap
  // is 2.5, which is compared with kRecentDays.
  lllMaridColour_ = app_.Now() - last < kRecentDays ? kRecentColour : kRecipientColour;
  // 6. The last filled line in sight.
  util::GridScrollToLastFilled(xxx_);
}

void FormootStore::Previous() {
  if (shown_ > 1) ShowPage(shown_ - 1);
}

void FormootStore::Next() {
  // Browsing stops at LastBrowsableTicket going forward and at 1 going back.
  if (shown_ < dispensing::LastBrowsableTicket(app_)) ShowPage(shown_ + 1);
}

void FormootStore::GoToOrder() {
  const std::optional<std::string> answer =
      app_.interaction().NumberBox(kGoToPrompt, {}, {}, 0, storage::kMaxTickets);
  if (!answer) return;
  const std::optional<std::int32_t> n = WholeNumber(*answer);
  // A cancelled box, text that is not a number, 0 or an invalid order number changes nothing.
  if (!n || *n == 0 || !core::IsTicketNumber(*n)) return;
  ShowPage(*n);
}

// --- Claims of the order's record ---

std::int32_t FormootStore::Take(std::int32_t n, dispensing::TicketClaim& claim,
                                std::string& notice) {
  // An order is fresh when the file holds it empty or when NewOrder claimed it. A non-negative
  // result from the hold's Retake is returned as is; otherwise a new claim is made.
  const bool fresh = dispensing::IsEmptyTicket(app_, n) || n == takenAsFree_;
  if (const std::int32_t held = hold_.Retake(n, fresh, claim, notice); held >= 0) return held;
  claim = dispensing::ClaimTicket(app_, n, fresh);
  if (claim.ticket == 0) {
    // When the claim fails, the notice explains why, the page is shown again from the file, and 0
    // tells callers to skip the change.
    notice = claim.full ? std::string(kOrderFileFull) : claim.message;
    if (core::IsTicketNumber(shown_)) ShowPage(shown_);
    return 0;
  }
  // When the claim lands on another number, the user is told both numbers, balances are recomputed
  // over the network, and the new number is shown. Callers go on with the returned number.
  if (claim.moved) {
    notice = dispensing::TicketMovedMessage(n, claim.ticket);
    drugs::NetworkRecomputeBalances(app_);
    ShowPage(claim.ticket);
  }
  storage::TicketRecord& t = app_.tickets()[Index(claim.ticket)];
  // A fresh, empty order still in state 0 is marked open in memory before any change.
  if (fresh && t.state() == 0 && t.IsEmpty()) t.setState(1);
  return claim.ticket;
}

bool FormootStore::Write(std::int32_t n, dispensing::TicketClaim& claim,
                         const storage::TicketRecord& before) {
  const storage::IoStatus saved = core::SaveTicket(app_, n, *claim.held);
  // A successful save ends the freshness, so later edits take a normal claim.
  if (saved) takenAsFree_ = 0;
  if (!app_.Report(saved)) {
    // When the save fails, the earlier copy is put back in memory, so the screen never shows
    // unsaved data as stored.
    app_.tickets()[Index(n)] = before;
    return false;
  }
  return true;
}

void FormootStore::Change(std::int32_t n,
                          const std::function<bool(storage::TicketRecord&)>& change,
                          bool evenSaved) {
  std::string notice;
  dispensing::TicketClaim claim;
  n = Take(n, claim, notice);
  if (n != 0) {
    storage::TicketRecord& t = app_.tickets()[Index(n)];
    const storage::TicketRecord before = t;
    // An order another workstation saved meanwhile takes no change (the
    // order date excepted).
    if ((evenSaved || t.state() != -1) && change(t)) {
      Write(n, claim, before);
    } else {
      t = before;
    }
    // shown_ follows a claim that moved. The claim is kept for that order, and the notice appears
    // after the page is redrawn.
    shown_ = n;
    hold_.Keep(claim, shown_);
    ShowPage(n);
  }
  if (!notice.empty()) app_.interaction().ShowMessage(notice, util::MessageIcon::Information);
}

// --- Orders ---

void FormootStore::NewOrder() {
  // A program folder whose path holds "Back" anywhere (case-sensitive) refuses new orders with a
  // message.
  if (app_.ProgramFolder().string().find("Back") != std::string::npos) {
    app_.interaction().ShowMessage(kBackupFolderMessage);
    return;
  }
  if (core::NetworkActive(app_)) {
    ShowFailure(app_, dispensing::RefreshBeforeNewTicket(app_));
    drugs::NetworkRecomputeBalances(app_);
  }
  // Starting a new order saves the shown one when it is open with items,
  // unless another workstation is filling it.
  if (core::IsTicketNumber(shown_)) {
    const storage::TicketRecord& t = app_.tickets()[Index(shown_)];
    // The shown order is saved only when it is open, has lines and is not held by another
    // workstation. Its hold is let go before the toggle.
    if (t.state() == 1 && dispensing::LineCount(app_, shown_) > 0 && !hold_.HeldElsewhere(shown_)) {
      hold_.LetGo();
      ShowFailure(app_, dispensing::ToggleSaved(app_, shown_));
    }
  }
  hold_.LetGo();
  const std::int32_t first = dispensing::FirstFreeTicket(app_);
  dispensing::TicketClaim claim;
  if (first != 0) claim = dispensing::ClaimTicket(app_, first, /*fresh=*/true);
  if (claim.ticket == 0) {
    // No free order, a full file or a claim failure without a message all give the full-file
    // warning; any other failure shows its own message.
    if (first == 0 || claim.full || claim.message.empty()) {
      app_.interaction().ShowMessage(kOrderFileFull, util::MessageIcon::Warning);
    } else {
      app_.interaction().ShowMessage(claim.message, util::MessageIcon::Error);
    }
    return;
  }
  const std::int32_t m = claim.ticket;
  // In memory only: the order reaches the file with its first change.
  app_.tickets()[Index(m)].setState(1);
  hold_.Adopt(claim);
  takenAsFree_ = m;
  ShowPage(m);
  // Only a screen opening checks for a single running instance.
  if (!scripted_) core::EnsureSingleInstance(app_);
}

void FormootStore::SaveOrUnsave() {
  if (!core::IsTicketNumber(shown_)) return;
  // The hold is let go so the toggle can claim the record, and it is taken again for the shown
  // order afterwards.
  hold_.LetGo();
  ShowFailure(app_, dispensing::ToggleSaved(app_, shown_));
  ShowPage(shown_);
  hold_.HoldShown(shown_);
}

void FormootStore::WriteRequirement(std::int32_t recipient, std::int32_t drug,
                                    std::int32_t value) {
  // A missing recipient or an invalid drug is ignored silently. A recipient outside the hospital
  // range gets a warning.
  if (recipient == 0 || !core::IsDrugNumber(drug)) return;
  if (recipient > kLastRequirementRecipient || !core::IsHospitalNumber(recipient)) {
    app_.interaction().ShowMessage(kRequirementOutOfRange, util::MessageIcon::Warning);
    return;
  }
  ShowFailure(app_, core::UpdateRecord(app_, app_.hospitals(),
                                       app_.DataFile(storage::kHospitalFile), Index(recipient),
                                       [&](storage::HospitalRecord& h) {
                                         h.setMonthlyRequirement(drug, value);
                                         return true;
                                       }));
}

void FormootStore::AddItem() {
  std::int32_t n = shown_;
  if (!core::IsTicketNumber(n)) return;
  // Only an order that is not empty is refreshed from the file before the checks.
  if (!dispensing::IsEmptyTicket(app_, n)) ShowFailure(app_, dispensing::RefreshTicket(app_, n));
  const storage::TicketRecord& shownOrder = app_.tickets()[Index(n)];
  // 1. A saved order takes no items.
  if (shownOrder.state() == -1) return;
  // 2. The permit number comes first.
  if (shownOrder.manualVoucherNo() == 0) {
    app_.interaction().ShowMessage(kPermitFirst);
    EnterPermitNumber();
    return;
  }
  // 3. Then the recipient.
  const std::int32_t recipient = Recipient(n);
  if (recipient == 0) {
    app_.interaction().ShowMessage(kRecipientFirst);
    return;
  }
  // 4. The drug, its requirement and its quantity.
  FFFDSIdara pick(app_, recipient);
  app_.interaction().RunModal(pick);
  const std::int32_t drug = app_.currentDrugNo;
  // The dialog must have closed with Ok on a valid drug that matches the app's current drug;
  // otherwise nothing is added.
  if (!pick.closed() || !core::IsDrugNumber(drug) || pick.chosenDrug() != drug) return;
  // The order must lie within the settings' ticket count.
  if (n < 1 || n > app_.settings().ticketCount()) return;
  // 5. The requirement is kept whatever the checks below decide.
  if (const std::optional<std::int32_t> need = WholeNumber(pick.requirement())) {
    // A requirement that is a whole number is written before the quantity checks, so it stays even
    // when the item is refused.
    WriteRequirement(recipient, drug, *need);
  }
  const double typed = util::LeadingNumber(app_.dialogResult);
  // The typed value stays a double for the balance check, while the line stores its whole-number
  // form.
  const std::int32_t quantity = util::SafeLong(typed);
  // A quantity below 1 dispenses nothing.
  if (quantity < 1) return;

  std::string notice;
  dispensing::TicketClaim claim;
  n = Take(n, claim, notice);
  if (n != 0) {
    storage::TicketRecord& t = app_.tickets()[Index(n)];
    const storage::TicketRecord before = t;
    bool written = false;
    // 6. A free line; a drug already on the order keeps its line.
    int line = dispensing::FirstEmptyLine(app_, n);
    if (t.state() != -1 && line != 0) {
      if (const int present = dispensing::LineOfDrug(app_, drug, n); present > 0) line = present;
      // 7. The balance must cover the quantity.
      if (static_cast<double>(app_.drugs()[Index(drug)].balance()) - typed >= 0) {
        // 8. The first item dates the order.
        if (t.ticketDate() == 0) t.setTicketDate(app_.Now());
        t.setDrugIndex(line, static_cast<std::int16_t>(drug));
        t.setQuantity(line, quantity);
        if (t.state() == 0) t.setState(1);
        // 9. Written and shown.
        written = Write(n, claim, before);
      }
    }
    // An item that was not written leaves the order as it was before, whatever step refused it.
    if (!written && !(t == before)) t = before;
    shown_ = n;
    hold_.Keep(claim, shown_);
    ShowPage(n);
    // dialogResult is cleared only after a write, so a refused quantity stays available.
    if (written) app_.dialogResult.clear();
  }
  if (!notice.empty()) app_.interaction().ShowMessage(notice, util::MessageIcon::Information);
}

void FormootStore::EnterPermitNumber() {
  if (!core::IsTicketNumber(shown_)) return;
  const std::int32_t current = app_.tickets()[Index(shown_)].manualVoucherNo();
  // The box opens with the current permit number, and 0 is allowed. Change leaves the number of a
  // saved order unchanged.
  const std::optional<std::string> answer = app_.interaction().NumberBox(
      kPermitTitle, kPermitTitle, std::to_string(current), 0,
      std::numeric_limits<std::int32_t>::max());
  // A cancelled entry, or one that is not a whole number, changes nothing.
  if (!answer) return;
  const std::optional<std::int32_t> number = WholeNumber(*answer);
  if (!number) return;
  Change(shown_, [&](storage::TicketRecord& t) {
    t.setManualVoucherNo(*number);
    return true;
  });
}

void FormootStore::ChooseRecipient() {
  if (!core::IsTicketNumber(shown_) || app_.tickets()[Index(shown_)].state() == -1) return;
  // The patients are reread first, so recipients added elsewhere can be chosen.
  app_.Report(core::RereadPatients(app_));
  const std::int32_t p = dispensing::ChooseRecipient(app_);
  const storage::PatientRecord patient =
      app_.patients()[core::IsPatientNumber(p) ? Index(p) : std::size_t{0}];
  Change(shown_, [&](storage::TicketRecord& t) {
    t.setPatientIndex(core::IsPatientNumber(p) ? p : 0);
    TakeDecision(t, patient);
    t.setClassification(Short(patient.classification()));
    return true;
  });
}

void FormootStore::EditRecipients() {
  if (!core::IsTicketNumber(shown_) || app_.tickets()[Index(shown_)].state() == -1) return;
  // The editor opens on the order's current recipient, and only a valid patient it returns gives
  // new decision data.
  app_.chosenPatient = Recipient(shown_);
  dispensing::FormMaridEdit editor(app_);
  app_.interaction().RunModal(editor);
  const std::int32_t p = editor.LLL();
  const storage::PatientRecord patient =
      app_.patients()[core::IsPatientNumber(p) ? Index(p) : std::size_t{0}];
  Change(shown_, [&](storage::TicketRecord& t) {
    if (p > 0 && core::IsPatientNumber(p)) TakeDecision(t, patient);
    return true;
  });
}

// --- The pop-up menu of a drug cell ---

bool FormootStore::ClickCell(int row, int col) {
  // Only the drug column of a line holding a valid drug counts. The result tells whether such a
  // cell was hit, after the line, the current row and the app's current drug have been set for the
  // menu.
  if (col != kDrugColumn || !core::IsTicketNumber(shown_) || row < 1 || row > kGridLines) {
    return false;
  }
  const std::int32_t drug = app_.tickets()[Index(shown_)].drugIndex(row);
  if (!core::IsDrugNumber(drug)) return false;
  chosenLine_ = row;
  xxx_.SetCurrentRow(row);
  app_.currentDrugNo = drug;
  return true;
}

void FormootStore::ItemCard() {
  if (!core::IsDrugNumber(app_.currentDrugNo)) return;
  drugs::OpenDrugScreen(app_);
}

void FormootStore::TrackItem() {
  if (!core::IsDrugNumber(app_.currentDrugNo)) return;
  if (trackDrug_) trackDrug_();
}

void FormootStore::ChangeRequirement() {
  const std::int32_t drug = app_.currentDrugNo;
  const std::int32_t recipient = Recipient(shown_);
  if (!core::IsDrugNumber(drug) || recipient == 0) return;
  // The box is pre-filled with the stored requirement only for a recipient in the hospital range.
  // For others WriteRequirement then shows its warning.
  const std::string current = core::IsHospitalNumber(recipient) &&
                                      recipient <= kLastRequirementRecipient
                                  ? std::to_string(app_.hospitals()[Index(recipient)]
                                                       .monthlyRequirement(drug))
                                  : std::string();
  const std::optional<std::string> answer = app_.interaction().NumberBox(
      kChangeRequirementEntry, kChangeRequirementEntry, current, 0,
      std::numeric_limits<std::int32_t>::max());
  if (!answer) return;
  const std::optional<std::int32_t> value = WholeNumber(*answer);
  if (!value) return;
  WriteRequirement(recipient, drug, *value);
  // The page is shown again so the requirement column shows the new value.
  ShowPage(shown_);
}

void FormootStore::RemoveItem() {
  if (!core::IsTicketNumber(shown_)) return;
  if (app_.interaction().AskYesNo(kAskRemoveItem) != util::Answer::Yes) return;
  hold_.LetGo();
  // The line removed is the grid's current row, which ClickCell sets. A refusal gets its own
  // message rather than the failure text.
  const core::Result result = dispensing::RemoveLine(app_, shown_, xxx_.CurrentRow());
  if (result.refused()) {
    app_.interaction().ShowMessage(kRemoveRefused);
  } else {
    ShowFailure(app_, result);
  }
  ShowPage(shown_);
  hold_.HoldShown(shown_);
}

// --- Menus ---

void FormootStore::SetOrderDate() {
  if (!core::IsTicketNumber(shown_)) return;
  const util::OleDate day = core::AskDate(app_);
  // Values below 1000, and NaN (since the test is negated), leave the date unchanged. DateOnly
  // drops the time of day.
  if (!(day >= 1000)) return;
  // No state or anchor-date check: the date of a saved order is set too.
  Change(
      shown_,
      [&](storage::TicketRecord& t) {
        t.setTicketDate(util::DateOnly(day));
        return true;
      },
      /*evenSaved=*/true);
}

void FormootStore::StartCount(bool annual) {
  const std::int32_t n = shown_;
  if (!core::IsTicketNumber(n)) return;
  if (app_.interaction().AskYesNo(annual ? kAskStartAnnual : kAskStartMonthly) !=
      util::Answer::Yes) {
    return;
  }
  util::BusyPointer busy(app_.platform());
  hold_.LetGo();
  auto& tickets = app_.tickets();
  // Every order from the shown one to the last is renumbered, so order n gets 1 and order n+5 gets
  // 6. Earlier orders keep their serials.
  const auto last = static_cast<std::int32_t>(
      std::min<std::size_t>(tickets.capacity(), storage::kMaxTickets));
  // Every order as the file holds it now, so that the orders other
  // workstations wrote meanwhile are kept; on a failed read nothing is
  // written.
  if (const storage::IoStatus read = core::RereadTickets(app_, 1, last); !read) {
    app_.Report(read);
    return;
  }
  for (std::int32_t k = n; k <= last; ++k) {
    storage::TicketRecord& t = tickets[Index(k)];
    if (annual) {
      t.setYearSerial(k - n + 1);
    } else {
      t.setMonthSerial(k - n + 1);
    }
  }
  // Everything is saved in one pass, and the program is then asked to exit.
  app_.Report(core::SaveAllTickets(app_));
  app_.RequestExit();
}

void FormootStore::StartAnnualCount() { StartCount(true); }
void FormootStore::StartMonthlyCount() { StartCount(false); }

void FormootStore::Print(PermitLayout layout) {
  // A blank form prints even when no valid order is shown.
  if (!core::IsTicketNumber(shown_) && layout != PermitLayout::BlankForm) return;
  PrintPermitFromScreen(app_, shown_, layout);
}

void OpenStoreScreen(core::App& app, std::function<void()> trackDrug) {
  FormootStore screen(app, FormootStore::Opening::kScreen, std::move(trackDrug));
  // When building the screen already asked the program to exit, the screen is not run.
  if (app.ExitRequested()) return;
  app.interaction().RunModal(screen);
}

}  // namespace store
