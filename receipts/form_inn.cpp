/*
 * Runs the receipt-order screen. Each receipt record holds kGridLines lines (drug, quantity,
 * expiry month) plus a date, a user, a supplier and a state: 0 unused, 1 open and -1 sent.
 * ShowPage copies the shown record into the grid and the text fields. The entry boxes Text1 (drug
 * number), Combo1 (drug name), Text2 (quantity) and ComboExpire (month) feed TryAddLine. Every
 * change goes through core::UpdateReceipt with a lambda that checks the order again as the file
 * holds it and returns false to decline the change; ShowPage then shows the record again. focus_
 * tells the view which box takes input next.
 */
#include "receipts/form_inn.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "core/settings.h"
#include "core/tables.h"
#include "core/users.h"
#include "dispensing/ticket_table.h"
#include "drugs/drug_table.h"
#include "receipts/form_mrd.h"
#include "receipts/receipt_table.h"
#include "storage/helpers.h"
#include "storage/receipt_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"

namespace receipts {
namespace {

std::size_t Index(std::int32_t n) { return static_cast<std::size_t>(n); }

// A failed write of the order: the file's message.
void ShowFailure(core::App& app, const core::Result& result) {
  if (result.failed()) app.interaction().ShowMessage(result.message(), util::MessageIcon::Error);
}


// "YYYY-MM-DD   hh:mm:ss" (three spaces); empty for an order without a date.
std::string OrderDateText(util::OleDate d) {
  // A zero or non-finite date, such as NaN, gives empty text and is never handed to ToCivil.
  if (d == 0 || !std::isfinite(d)) return {};
  const util::CivilDateTime c = util::ToCivil(d);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d   %02d:%02d:%02d", c.year, c.month, c.day,
                c.hour, c.minute, c.second);
  return text;
}

// "MM-YYYY"; empty for a line that never had an expiry date.
std::string MonthText(util::OleDate d) { return d == 0 ? std::string() : util::FormatMonthYear(d); }

std::string DrugName(const core::App& app, std::int32_t drug) {
  if (!core::IsDrugNumber(drug)) return {};
  // A number outside the drug range gives an empty name.
  return app.drugs()[Index(drug)].drugName();
}

std::string SupplierName(const core::App& app, double supplier) {
  if (!std::isfinite(supplier)) return {};
  // Suppliers are stored as doubles and rounded half to even, so 2.5 gives supplier 2 and 3.5
  // gives 4. Numbers outside 1..capacity give an empty name.
  const double number = storage::RoundHalfEven(supplier);
  if (number < 1 || number > static_cast<double>(app.suppliers().capacity())) return {};
  return storage::CleanText(app.suppliers()[static_cast<std::size_t>(number)].name());
}

// The cleaned names of the catalogue, in the order the grids sort texts.
std::vector<std::string> SortedDrugNames(const core::App& app) {
  // Sorting through a one-column grid puts the names in the order the grids sort texts. Row 0 is
  // the header, so names are read from row 1.
  util::Grid names("Combo1", 1, 1);
  const auto& drugs = app.drugs();
  for (std::size_t n = 1; n <= drugs.capacity(); ++n) {
    if (!drugs[n].IsFree()) names.AppendRow({drugs[n].drugName()});
  }
  util::GridSortByColumn(names, 0, "AZ");
  std::vector<std::string> list;
  list.reserve(static_cast<std::size_t>(names.Rows()));
  for (int row = 1; row < names.Rows(); ++row) list.push_back(names.Text(row, 0));
  return list;
}

}  // namespace

util::OleDate ExpiryMonth(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  // Only spaces are trimmed. A text must then be exactly seven characters with '-' third, so
  // "M-YYYY" without its leading zero gives 0.
  typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  if (typed.size() != 7 || typed[2] != '-') return 0;
  return util::MonthTextToDate(typed);
}

// The grid has one row per order line plus header row 0, and four columns: expiry, quantity, name
// and drug number.
FormInn::FormInn(core::App& app) : app_(app), xxx_("xxx", kGridLines + 1, 4) {
  util::GridSetHeaders(xxx_, {"الصلاحية", "الكمية", "الدواء", ""});
  util::FlxSetColumnWdth(xxx_, "2000-2000-4600-1420");
  util::GridCenterAllColumns(xxx_);

  combo1List_ = SortedDrugNames(app_);
  const util::OleDate month = util::MonthFirstDay(util::DateOnly(app_.Now()));
  // The month list runs from kExpiryMonths-1 months ahead down to the current month, so the latest
  // month comes first.
  for (int ahead = kExpiryMonths - 1; ahead >= 0; --ahead) {
    comboExpireList_.push_back(util::FormatMonthYear(util::AddMonths(month, ahead)));
  }
  ComboExpire = util::FormatMonthYear(util::AddMonths(month, kExpiryStartAhead));

  // The last used order; with every number used, the last one.
  const std::int32_t free = FirstFreeReceipt(app_);
  std::int32_t receipt = free;
  // A FirstFreeReceipt of 0 means every number is used, so the last capacity is shown. A free
  // number of 1 means no order yet, and order 1 is shown.
  if (free == 0) {
    receipt = static_cast<std::int32_t>(app_.receipts().capacity());
  } else if (free > 1) {
    receipt = free - 1;
  }
  ShowPage(receipt);
  app_.settings().setLastDocumentNo(receipt);
  app_.Report(core::SaveSettings(app_));
}

void FormInn::ShowPage(std::int32_t receipt) {
  shown_ = receipt;
  lll_ = std::to_string(receipt);
  const storage::ReceiptRecord& rec = app_.receipts()[Index(receipt)];
  {
    util::Grid::Batch batch(xxx_);
    // All rows are cleared first so that lines of the previous page do not remain.
    for (int row = 1; row <= kGridLines; ++row) util::GridClearRow(xxx_, row);
    for (int k = 1; k <= kGridLines; ++k) {
      const std::int32_t drug = rec.lineDrug(k);
      // Rows without a drug stay blank, so an order's rows keep their line numbers.
      if (drug <= 0) continue;
      xxx_.SetRow(k, {MonthText(rec.lineExpiry(k)), std::to_string(rec.lineQuantity(k)),
                      DrugName(app_, drug), std::to_string(drug)});
    }
  }
  lllDate_ = OrderDateText(rec.receiptDate());
  cccDay_ = rec.receiptDate() == 0 ? std::string() : util::DayName(rec.receiptDate());
  lllUserId_ = std::to_string(rec.receiptUser());
  lllMrd_ = SupplierName(app_, rec.supplier());
  // State 0 leaves command7_'s caption as the previous page set it.
  if (rec.receiptState() == -1) command7_ = kBackCaption;
  if (rec.receiptState() == 1) command7_ = kSendCaption;
  const bool sent = rec.receiptState() == -1;
  // A sent order disables the entry boxes and shows the sent colour.
  entriesEnabled_ = !sent;
  entryColour_ = sent ? kSentEntryColour : kOpenEntryColour;
}

std::int32_t FormInn::LastOrder() const {
  const std::int32_t free = FirstFreeReceipt(app_);
  // With no order yet, FirstFreeReceipt is 1 and this gives 0, so Next never moves.
  return free == 0 ? static_cast<std::int32_t>(app_.receipts().capacity()) : free - 1;
}

void FormInn::ClearEntries() {
  Text1.clear();
  Combo1.clear();
  Text2.clear();
}

void FormInn::SetText1(std::string text) {
  Text1 = std::move(text);
  const double value = util::LeadingNumber(Text1);
  // A typed number in 1..capacity fills in that drug's name, e.g. "12" gives drug 12's name. Any
  // other text leaves Combo1 as it was.
  if (value >= 1 && value <= static_cast<double>(app_.drugs().capacity())) {
    Combo1 = DrugName(app_, util::SafeLong(value));
  }
}

void FormInn::EnterInText1() {
  // A "+" in the number box starts a new order instead of moving on.
  if (Text1 == "+") {
    NewOrder();
    return;
  }
  focus_ = Focus::Text2;
}

void FormInn::EnterInCombo1() { focus_ = Focus::Text2; }

void FormInn::EnterInText2() { focus_ = Focus::ComboExpire; }

void FormInn::EnterInComboExpire() {
  // After a bad month the boxes keep their text and focus stays on the month. Any other outcome
  // clears the boxes.
  if (TryAddLine() == AddOutcome::BadExpiry) {
    focus_ = Focus::ComboExpire;
    return;
  }
  ClearEntries();
  focus_ = Focus::Text1;
}

void FormInn::AddLine() { TryAddLine(); }

namespace {

// Whether the text starts with a number (blanks, a sign, then a digit or a
// point and a digit).
bool HoldsNumber(std::string_view text) {
  // For example, " -.5" and "7x" hold numbers, while "", "+x" and "." do not.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace

// The checks run in this order: shown number valid, a free line, drug found by name, quantity
// typed, quantity not too large, balance not driven below zero, order not sent, and a month for a
// positive quantity.
FormInn::AddOutcome FormInn::TryAddLine() {
  const std::int32_t r = shown_;
  if (!core::IsReceiptNumber(r)) return AddOutcome::Stopped;
  if (FirstEmptyReceiptLine(app_, r) == 0) return AddOutcome::Stopped;

  const std::int32_t d = drugs::FindDrugByName(app_, Combo1);
  // currentDrugNo is set even when no drug matched, and then holds 0.
  app_.currentDrugNo = d;
  if (d == 0) {
    focus_ = Focus::Text1;
    return AddOutcome::Stopped;
  }

  // A quantity box without a number (empty, or letters that came by
  // another way than the keyboard) adds no line of 0: the box is to be
  // filled first.
  if (!HoldsNumber(Text2)) {
    focus_ = Focus::Text2;
    return AddOutcome::Stopped;
  }
  const double q = util::LeadingNumber(Text2);
  // A quantity the balances could not count is refused before anything is
  // stored (the recomputation would count it as 1).
  if (q > kLargestQuantity) {
    app_.interaction().ShowMessage(kQuantityTooLarge, util::MessageIcon::Warning);
    focus_ = Focus::Text2;
    return AddOutcome::Stopped;
  }
  // A negative quantity takes stock back: with a balance of 3, -5 would leave -2 and is refused,
  // while -3 leaves 0 and is accepted.
  if (static_cast<double>(app_.drugs()[Index(d)].balance()) + q < 0) {
    app_.interaction().ShowMessage(kNotEnough);
    return AddOutcome::Stopped;
  }
  storage::ReceiptRecord& rec = app_.receipts()[Index(r)];
  if (rec.receiptState() == -1) return AddOutcome::Stopped;

  // Only a positive quantity needs a month; a zero or negative line keeps whatever expiry the line
  // already had.
  util::OleDate expiry = 0;
  if (q > 0) {
    expiry = ExpiryMonth(ComboExpire);
    if (expiry == 0) {
      app_.interaction().ShowMessage(kBadExpiryMonth, util::MessageIcon::Warning);
      return AddOutcome::BadExpiry;
    }
  }

  // The line goes into the order as the file holds it: an order this run
  // took as free that another workstation has used meanwhile takes no line
  // (the screen then shows it as it is), nor does one sent meanwhile.
  const bool fresh = rec.IsFree();
  bool taken = false;
  const core::Result written =
      core::UpdateReceipt(app_, r, [&](storage::ReceiptRecord& order) {
        if (order.receiptState() == -1) return false;
        if (fresh && !order.IsFree()) {
          taken = true;
          return false;
        }
        // A full order takes no line, even of a drug it holds.
        if (FirstEmptyReceiptLine(order) == 0) return false;
        // A drug the order already holds has its line overwritten, not added to: a line of 10
        // followed by 4 leaves 4.
        std::int32_t line = ReceiptLineOfDrug(order, d);
        if (line == 0) line = FirstEmptyReceiptLine(order);
        order.setLineDrug(line, d);
        order.setLineQuantity(line, util::SafeLong(q));
        if (q > 0) order.setLineExpiry(line, expiry);
        // The first line stamps the order's date and turns state 0 into 1.
        if (order.receiptDate() == 0) order.setReceiptDate(app_.Now());
        if (order.receiptState() == 0) order.setReceiptState(1);
        return true;
      });
  if (written.failed()) app_.interaction().ShowMessage(written.message(), util::MessageIcon::Error);
  if (taken) app_.interaction().ShowMessage(kOrderTakenElsewhere, util::MessageIcon::Information);
  ShowPage(r);
  // Stored is returned only when UpdateReceipt reports the write done.
  return written.done() ? AddOutcome::Stored : AddOutcome::Stopped;
}

void FormInn::SendShown() {
  const std::int32_t r = shown_;
  if (!core::IsReceiptNumber(r)) return;
  const storage::ReceiptRecord& rec = app_.receipts()[Index(r)];
  // An order dated inside the closed period can neither be sent nor taken back.
  if (core::InClosedPeriod(app_, rec.receiptDate())) {
    app_.interaction().ShowMessage(dispensing::kAnchorDateMessage, util::MessageIcon::Warning);
    return;
  }
  // ToggleSent switches the order between sent and open. Any message it returns is shown as an
  // error.
  core::Result result = ToggleSent(app_, r);
  if (!result.message().empty()) app_.interaction().ShowMessage(result.message(), util::MessageIcon::Error);
}

void FormInn::SendOrBack() {
  SendShown();
  if (core::IsReceiptNumber(shown_)) ShowPage(shown_);
}

void FormInn::NewOrder() {
  const std::int32_t free = FirstFreeReceipt(app_);
  if (free == 0) {
    app_.interaction().ShowMessage(kReceiptFileFull, util::MessageIcon::Warning);
    return;
  }
  // An open order is sent before the screen moves on. The new number stays free until its first
  // line is written.
  if (core::IsReceiptNumber(shown_) && app_.receipts()[Index(shown_)].receiptState() == 1) {
    SendShown();
  }
  ShowPage(free);
  ClearEntries();
  focus_ = Focus::Text1;
}

void FormInn::Previous() {
  // Navigation stays within 1..LastOrder.
  if (shown_ > 1) ShowPage(shown_ - 1);
}

void FormInn::Next() {
  if (shown_ < LastOrder()) ShowPage(shown_ + 1);
}

void FormInn::ClickRow(int row) {
  const std::int32_t r = shown_;
  if (!core::IsReceiptNumber(r) || row < 1 || row > kGridLines) return;
  storage::ReceiptRecord& rec = app_.receipts()[Index(r)];
  // A row without a drug has nothing to remove.
  if (rec.lineDrug(row) == 0) return;
  // The question comes before the writer check, so a user who is not the order's writer is told so
  // only after answering yes.
  if (app_.interaction().AskYesNo(kAskRemoveLine) != util::Answer::Yes) return;
  if (rec.receiptUser() != app_.settings().currentUser()) {
    app_.interaction().ShowMessage(kNotTheWriter, util::MessageIcon::Information);
    return;
  }
  core::Result result = RemoveReceiptLine(app_, r, row);
  // A refusal from RemoveReceiptLine gets its own message, and a failed write shows the file's
  // message.
  if (result.refused()) {
    app_.interaction().ShowMessage(kRemoveRefused);
  } else if (result.failed()) {
    app_.interaction().ShowMessage(result.message(), util::MessageIcon::Error);
  }
  ShowPage(r);
}

void FormInn::ChooseSupplier() {
  const std::int32_t r = shown_;
  if (!core::IsReceiptNumber(r)) return;
  storage::ReceiptRecord& rec = app_.receipts()[Index(r)];
  if (rec.receiptState() == -1) return;
  // chosenItemNo is reset before the dialog, and a result of 0 or less means nothing was chosen.
  app_.chosenItemNo = 0;
  const std::int32_t chosen = OpenSupplierDialog(app_);
  if (chosen <= 0) return;
  ShowFailure(app_, core::UpdateReceipt(app_, r, [&](storage::ReceiptRecord& order) {
    if (order.receiptState() == -1) return false;
    order.setSupplier(chosen);
    return true;
  }));
  ShowPage(r);
}

void FormInn::ChangeDate() {
  const std::int32_t r = shown_;
  if (!core::IsReceiptNumber(r) || ReceiptLineCount(app_, r) == 0) return;
  const util::OleDate day = core::AskDate(app_);
  // A day before 1 January of kEarliestYear, including a cancelled dialog's, changes nothing.
  if (day < util::MakeDate(kEarliestYear, 1, 1)) return;
  const util::OleDate now = app_.Now();
  // The chosen day keeps the current time of day: at 18:00, where now's fraction is 0.75, the
  // order gets that day + 0.75.
  const double date = util::DateOnly(day) + (now - util::DateOnly(now));
  // The closed period holds: an order of it keeps its date, and no order is
  // moved into it.
  bool closed = core::InClosedPeriod(app_, date);
  const core::Result changed =
      closed ? core::Result::Refused()
             : core::UpdateReceipt(app_, r, [&](storage::ReceiptRecord& order) {
                 if (order.IsFree()) return false;
                 if (core::InClosedPeriod(app_, order.receiptDate())) {
                   closed = true;
                   return false;
                 }
                 order.setReceiptDate(date);
                 return true;
               });
  if (closed) {
    app_.interaction().ShowMessage(dispensing::kAnchorDateMessage, util::MessageIcon::Warning);
  }
  ShowFailure(app_, changed);
  ShowPage(r);
}

void FormInn::DeleteWholeOrder() {
  const std::int32_t r = shown_;
  if (!core::IsReceiptNumber(r)) return;
  storage::ReceiptRecord& rec = app_.receipts()[Index(r)];
  if (rec.receiptState() == -1) return;
  if (app_.interaction().AskYesNo(kAskDeleteAll, util::MessageIcon::Question) != util::Answer::Yes) {
    return;
  }
  // Written at once, so that what the screen shows is what the file holds.
  ShowFailure(app_, core::UpdateReceipt(app_, r, [](storage::ReceiptRecord& order) {
    if (order.receiptState() == -1) return false;
    for (int k = 2; k <= kGridLines; ++k) {
      order.setLineDrug(k, 0);
      order.setLineQuantity(k, 0);
    }
    return true;
  }));
  ShowPage(r);
}

void OpenReceiptScreen(core::App& app) {
  // The screen lives on the stack for as long as RunModal runs.
  FormInn screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace receipts
