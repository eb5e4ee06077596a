/*
 * Opening balances screen: the grid lists drug slots 1..1500, a click or highlight loads a drug
 * into the entries, and Ok turns those entries into StoreOpeningBalance's quantity and expiry date
 * before filling the grid again. StoreOpeningBalance and the constructor both use
 * DocumentsHoldLines, but with different ranges: 200 documents refuse Ok, 1000 close the inputs on
 * opening. The technical support user skips both checks.
 */
#include "receipts/form_rasid_start.h"

#include <algorithm>
#include <cstddef>

#include "core/form_msg.h"
#include "core/tables.h"
#include "core/users.h"
#include "dispensing/ticket_table.h"
#include "drugs/drug_table.h"
#include "receipts/receipt_table.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"

namespace receipts {
namespace {

std::size_t Index(std::int32_t n) { return static_cast<std::size_t>(n); }

// Technical support is recognised only by the current user's number, so this bypass follows
// whoever is logged in.
bool IsSupport(const core::App& app) {
  return app.settings().currentUser() == core::kTechnicalSupport;
}

// True for an empty text or one made only of spaces, so the lists' blank item " " counts as blank.
bool IsBlank(const std::string& item) {
  return item.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Stops at the first document with a line; a number is checked as a ticket and as a receipt only
// where it is valid as one.
bool DocumentsHoldLines(const core::App& app, std::int32_t last) {
  for (std::int32_t n = 1; n <= last; ++n) {
    if (core::IsTicketNumber(n) && dispensing::LineCount(app, n) > 0) return true;
    if (core::IsReceiptNumber(n) && ReceiptLineCount(app, n) > 0) return true;
  }
  return false;
}

core::Result StoreOpeningBalance(core::App& app, std::int32_t drug, std::int32_t quantity,
                                 util::OleDate expiry) {
  // The refusal message is shown here as well as carried in the result, so callers need not show
  // it again.
  if (!IsSupport(app) && DocumentsHoldLines(app, FormRasidStart::kDocumentsOnOk)) {
    app.interaction().ShowMessage(kOpeningBalanceNeedsEmptyProgram);
    return core::Result::Refused(std::string(kOpeningBalanceNeedsEmptyProgram));
  }
  // This refusal carries no message and shows nothing, for example when Ok's name lookup found no
  // drug (0).
  if (!core::IsDrugNumber(drug)) return core::Result::Refused();
  // Only this drug's record, as the drug file holds it.
  return core::UpdateDrug(app, drug, [&](storage::DrugRecord& record) {
    // Opening balance and current balance are both set to the same quantity, so any earlier
    // balance is overwritten, not adjusted.
    record.setOpeningBalance(quantity);
    record.setBalance(quantity);
    record.setExpiryDate(expiry);
    return true;
  });
}

// One more row than drugs, so drug k sits on grid row k and row 0 holds the headers.
FormRasidStart::FormRasidStart(core::App& app) : app_(app), xxx_("xxx", kRows + 1, 5) {
  util::GridSetHeaders(xxx_, {"", "الدواء", "رصيد افتتاحي", "الصلاحية", "رصيد حالي"});
  util::FlxSetColumnWdth(xxx_, "1100-3800-1700-1700-1700");
  util::GridCenterAllColumns(xxx_);
  FillGrid();

  comboMList_.emplace_back(kBlank);
  for (int month = 1; month <= 12; ++month) comboMList_.push_back(std::to_string(month));
  comboYList_.emplace_back(kBlank);
  const int year = util::ToCivil(app_.Now()).year;
  // The year list runs from the current year to kYearsAhead after it, 12 years in all, after the
  // blank item.
  for (int y = year; y <= year + kYearsAhead; ++y) comboYList_.push_back(std::to_string(y));

  if (!IsSupport(app_) && DocumentsHoldLines(app_, kDocumentsOnOpening)) inputsEnabled_ = false;
}

void FormRasidStart::FillGrid() {
  // The scroll position is taken before the batch and restored after the batch's scope ends, so
  // refilling does not jump the view.
  const int top = xxx_.TopRow();
  {
    util::Grid::Batch batch(xxx_);
    const auto& drugs = app_.drugs();
    for (int k = 1; k <= kRows; ++k) {
      const storage::DrugRecord& d = drugs[Index(k)];
      // A free slot empties its row, so a deleted drug's old text does not stay on screen.
      if (d.IsFree()) {
        util::GridClearRow(xxx_, k);
        continue;
      }
      const double expiry = d.expiryDate();
      xxx_.SetRow(k, {std::to_string(k), d.drugName(), std::to_string(d.openingBalance()),
                      expiry == 0 ? std::string() : util::FormatMonthYear(expiry),
                      std::to_string(d.balance())});
    }
  }
  xxx_.SetTopRow(top);
}

void FormRasidStart::ListYear(int year) {
  const std::string text = std::to_string(year);
  // A year already listed is not added twice.
  if (std::find(comboYList_.begin(), comboYList_.end(), text) != comboYList_.end()) return;
  // Years are listed in order after the blank item.
  auto at = comboYList_.begin() + 1;
  while (at != comboYList_.end() && util::LeadingNumber(*at) < year) ++at;
  // Inserted before the first listed year that is not smaller; with " ", "2025".."2036" listed,
  // 2019 goes right after the blank item and 2040 goes at the end.
  comboYList_.insert(at, text);
}

void FormRasidStart::ClickRow(int row) {
  if (row < 1) return;
  const std::int32_t d = drugs::FindDrugByName(app_, xxx_.Text(row, 1));
  // The current drug is set even when the name is not found (0); the entries are then left as they
  // were.
  app_.currentDrugNo = d;
  if (d == 0) return;
  const storage::DrugRecord& record = app_.drugs()[Index(d)];
  lllDrugName_ = record.drugName();
  TextQ = std::to_string(record.openingBalance());
  if (record.expiryDate() != 0) {
    const util::CivilDateTime c = util::ToCivil(record.expiryDate());
    // Listing the stored year first keeps ComboY an item of its list, even for an expiry year
    // before the current one.
    ListYear(c.year);
    ComboM = std::to_string(c.month);
    ComboY = std::to_string(c.year);
  } else {
    ComboM = kBlank;
    ComboY = kBlank;
  }
  focus_ = Focus::TextQ;
}

void FormRasidStart::HighlightRow(int row) {
  const std::int32_t d = row < 1 ? 0 : drugs::FindDrugByName(app_, xxx_.Text(row, 1));
  if (d == 0) {
    app_.currentDrugNo = 0;
    lllDrugName_.clear();
    TextQ.clear();
    ComboM = kBlank;
    ComboY = kBlank;
  } else {
    // ClickRow moves the focus to TextQ; the line below puts it back in the grid.
    ClickRow(row);
  }
  focus_ = Focus::Grid;
}

void FormRasidStart::Ok() {
  if (!inputsEnabled_) return;
  if (storage::CleanText(lllDrugName_).empty()) {
    app_.interaction().ShowMessage(kChooseDrugFirst, util::MessageIcon::Information);
    focus_ = Focus::Grid;
    return;
  }
  // The drug is found again from the name, so the balance goes to the drug now carrying that name.
  const std::int32_t d = drugs::FindDrugByName(app_, lllDrugName_);
  app_.currentDrugNo = d;
  // A blank month or year stores no expiry date.
  util::OleDate expiry = 0;
  if (!IsBlank(ComboM) && !IsBlank(ComboY)) {
    // The expiry is stored as day 1 of the chosen month and year.
    expiry = util::MakeDate(static_cast<int>(util::LeadingNumber(ComboY)),
                            static_cast<int>(util::LeadingNumber(ComboM)), 1);
  }
  core::Result result =
      StoreOpeningBalance(app_, d, util::SafeLong(util::LeadingNumber(TextQ)), expiry);
  if (result.failed()) app_.interaction().ShowMessage(result.message(), util::MessageIcon::Error);
  // The grid is refilled only when the store succeeded; a refusal or failure leaves it as it was.
  if (result.done()) FillGrid();
}

void OpenOpeningBalance(core::App& app) {
  FormRasidStart screen(app);
  app.interaction().RunModal(screen);
}

std::string OpeningBalanceHelpText() {
  return core::JoinLines({
      "دور هذه الشاشة هو اخبار البرنامج بارصدة الادوةي الموجودة الان فعليا",
      "ويجب ان يكون التاريخ هو نهاية اخر يوم في الشهر",
      "",
      "من قائمة ملف اختر امر الرصيد الافتتاحي لفتح الشاشة",
      "",
      "يظهر امامك جدول بالادوية المسجلة علي البرنامج قم باختيار الدواء بالنقر عليه مباشرة",
      "يظهر اسفل الجدول حقلين احدهما يطلب منك ادخال الكمية",
      "والاخر يطالبك بادخال تاريخ الصلاحية",
      "",
      "",
  });
}

void ShowOpeningBalanceHelp(core::App& app) {
  core::ShowTextWindow(app, std::string(kOpeningBalanceHelpTitle), OpeningBalanceHelpText());
}

}  // namespace receipts
