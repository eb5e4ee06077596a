/*
 * The drug card screen: it shows one record of the drug table in its boxes, pages through the
 * catalogue, lets the user type, toggle and pick values, and writes them back. ShowPage fills
 * every box from the drug table and keeps a copy of the texts as shown. Save turns each box into
 * its field through BoxReader, which keeps only the first refusal. Nothing is written when a box
 * is refused or when a drug number still in use would be freed. Otherwise the record is written on
 * the file's copy, and picker boxes get their values from dialogs through app.chosenItemNo or
 * app.dialogResult.
 */
#include "drugs/form_drg.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>

#include "core/tables.h"
#include "drugs/drug_table.h"
#include "drugs/form_ds.h"
#include "drugs/form_pharm.h"
#include "drugs/form_unitdesc.h"
#include "receipts/form_mrd.h"
#include "receipts/suppliers.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"

namespace drugs {
namespace {

// The bounds are doubles so that a value is range-checked before any cast; casting an out-of-range
// double to an integer type is undefined.
constexpr double kIntegerMin = std::numeric_limits<std::int16_t>::min();
constexpr double kIntegerMax = std::numeric_limits<std::int16_t>::max();
constexpr double kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr double kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr double kSingleMax = std::numeric_limits<float>::max();

// The box's label in double quotes, for the refusal messages.
std::string Quoted(DrgBox box) { return "\"" + std::string(BoxInfo(box).label) + "\""; }

// The value of a text that is a number as a whole (blanks around it
// allowed); nothing for an empty text, for text after the number and for
// anything else.
std::optional<double> WholeTextNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars takes no plus sign, so one leading '+' is dropped here; a second one, as in
  // "++5", is refused on the next line.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops where the number ends, so "12abc" leaves text behind and is refused; isfinite
  // refuses the "inf" and "nan" that from_chars accepts.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

// Reads the boxes into field values; the first box whose value its field
// cannot hold is remembered with its message, and later boxes are not
// judged.
class BoxReader {
 public:
  // Keeps a reference to the form, so the reader must not outlive it.
  explicit BoxReader(const FormDrg& form) : form_(form) {}

  const std::string& refusal() const { return refusal_; }

  // A whole number typed as such, for a 2-byte field.
  std::int16_t TypedInteger(DrgBox box) {
    auto v = WholeTextNumber(form_.Text(box));
    // A text that is not wholly a number becomes NaN, which fails the range test in Integer: "12a"
    // is refused rather than read as 12.
    return Integer(box, v ? storage::RoundHalfEven(*v) : std::nan(""));
  }
  // The leading number rounded, for a 2-byte field.
  std::int16_t RoundedInteger(DrgBox box) {
    // Takes whatever util::LeadingNumber gives, so text after the number is not refused here,
    // unlike TypedInteger.
    return Integer(box, storage::RoundHalfEven(util::LeadingNumber(form_.Text(box))));
  }
  // The leading number rounded, for a 4-byte whole field.
  std::int32_t RoundedLong(DrgBox box) {
    double v = storage::RoundHalfEven(util::LeadingNumber(form_.Text(box)));
    // The negated test also refuses NaN. Example: 3000000000 lies above 2147483647, so the message
    // is kept and 0 returned.
    if (!(v >= kLongMin && v <= kLongMax)) {
      Refuse("خانة " + Quoted(box) + " تقبل رقما صحيحا من -2147483648 الي 2147483647");
      return 0;
    }
    return static_cast<std::int32_t>(v);
  }
  // The leading number, for a 4-byte decimal field.
  float Single(DrgBox box) {
    double v = util::LeadingNumber(form_.Text(box));
    // fabs(v) <= max is false for infinity and NaN, so both are refused; a value inside the float
    // range loses precision in the cast.
    if (!(std::fabs(v) <= kSingleMax)) {
      Refuse("خانة " + Quoted(box) + " تحمل رقما اكبر من ان يحفظ");
      return 0;
    }
    return static_cast<float>(v);
  }

 private:
  std::int16_t Integer(DrgBox box, double v) {
    // Example: 40000 is refused and 0 returned; Save then stops before writing, so that 0 never
    // reaches the file.
    if (!(v >= kIntegerMin && v <= kIntegerMax)) {
      Refuse("خانة " + Quoted(box) + " تقبل رقما صحيحا من -32768 الي 32767");
      return 0;
    }
    return static_cast<std::int16_t>(v);
  }
  void Refuse(std::string message) {
    // Only the first message is kept; later boxes are still converted, but their refusals are
    // dropped.
    if (refusal_.empty()) refusal_ = std::move(message);
  }

  const FormDrg& form_;
  std::string refusal_;
};

// A decimal field as the shortest text that reads back as the same value.
std::string DecimalText(float v) {
  char buffer[64];
  // to_chars without a format gives the shortest text that reads back as the same float; "0" is
  // shown if the buffer were too small.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string FlagText(bool v) { return std::string(v ? FormDrg::kTrue : FormDrg::kFalse); }

std::string SupplierName(const core::App& app, std::int32_t n) {
  // A supplier number outside 1..kMaxSuppliers, including 0 for none, shows as an empty box
  // instead of indexing the table.
  if (n < 1 || static_cast<std::size_t>(n) > storage::kMaxSuppliers) return {};
  return storage::CleanText(app.suppliers()[static_cast<std::size_t>(n)].name());
}

// A number still stands for a drug when the drug holds a balance or an
// opening balance, or is on a ticket or receipt line; a drug named by
// mistake and used nowhere may be freed.
bool DrugNumberInUse(const core::App& app, std::int32_t n) {
  // Expects a drug number; Save checks it with IsDrugNumber before calling.
  const auto& drug = app.drugs()[static_cast<std::size_t>(n)];
  if (drug.balance() != 0 || drug.openingBalance() != 0) return true;
  const auto& tickets = app.tickets();
  // A full scan of every line of both tables, stopping at the first match.
  for (std::size_t t = 1; t <= tickets.capacity(); ++t) {
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      if (tickets[t].drugIndex(line) == n) return true;
    }
  }
  const auto& receipts = app.receipts();
  for (std::size_t r = 1; r <= receipts.capacity(); ++r) {
    for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
      if (receipts[r].lineDrug(line) == n) return true;
    }
  }
  return false;
}

}  // namespace

// Indexes kDrgBoxes by the enum's value, so the table's order must follow DrgBox.
const DrgBoxInfo& BoxInfo(DrgBox box) { return kDrgBoxes[static_cast<std::size_t>(box)]; }

FormDrg::FormDrg(core::App& app) : app_(app) {
  std::int32_t n = app_.currentDrugNo;
  // A number of 0 or above the catalogue size falls back to the last drug; with an empty catalogue
  // LastDrug gives 0 and a negative number is not above 0, so both become 1.
  if (n == 0 || n > static_cast<std::int32_t>(storage::kMaxDrugs)) n = LastDrug();
  if (n <= 0) n = 1;
  app_.currentDrugNo = n;
  ShowPage(n);
}

// Only Typed boxes take SetText; the others change only through Click, the pickers or ShowPage,
// which write Box directly.
bool FormDrg::Locked(DrgBox box) { return BoxInfo(box).kind != BoxKind::Typed; }

util::Colour FormDrg::Background(DrgBox box) {
  switch (BoxInfo(box).kind) {
    case BoxKind::Shown: return kGrey;
    case BoxKind::Picker:
    case BoxKind::Toggle: return kPaleYellow;
    case BoxKind::Typed:
    case BoxKind::Label: break;
  }
  return kWhite;
}

void FormDrg::SetText(DrgBox box, std::string text) {
  if (!Locked(box)) Box(box) = std::move(text);
}

std::int32_t FormDrg::LastDrug() const {
  std::int32_t free = FirstFreeDrug(app_);
  // FirstFreeDrug gives 0 when the catalogue is full, so the last drug is 1500; otherwise it is
  // the number before the free one (free 41 gives 40).
  return free == 0 ? static_cast<std::int32_t>(storage::kMaxDrugs) : free - 1;
}

void FormDrg::ShowPage(std::int32_t n) {
  // A non-drug number leaves the page as it is.
  if (!core::IsDrugNumber(n)) return;
  shown_ = n;
  const storage::DrugRecord& d = app_.drugs()[static_cast<std::size_t>(n)];
  Box(DrgBox::DrugName) = d.drugName();
  Box(DrgBox::Expire) = util::FormatMonthYear(d.expiryDate());
  Box(DrgBox::Rasid) = std::to_string(d.balance());
  Box(DrgBox::NormalOut) = std::to_string(d.normalOut());
  Box(DrgBox::Minimum) = std::to_string(d.minimumStock());
  Box(DrgBox::Maximum) = std::to_string(d.maximumStock());
  Box(DrgBox::ManualRate) = std::to_string(d.manualRate());
  Box(DrgBox::Monaqsa) = DecimalText(d.tenderPrice());
  Box(DrgBox::Souq) = DecimalText(d.marketPrice());
  Box(DrgBox::RasmShera) = std::to_string(d.purchaseFeeRate());
  Box(DrgBox::Temp) = std::to_string(d.storageTemperature());
  Box(DrgBox::Makhzan) = SupplierName(app_, d.supplyStore());
  Box(DrgBox::MoraqbaId) = DecimalText(d.custodyControlNo());
  Box(DrgBox::DafterId) = std::to_string(d.ledgerNo());
  Box(DrgBox::MyCode) = d.shortCode();
  Box(DrgBox::UnidDesc) = UnitText(std::to_string(d.unitCode()));
  Box(DrgBox::Pharma) = std::string(TherapeuticGroupName(d.therapeuticGroup()));
  Box(DrgBox::Motawatina) = FlagText(d.endemic());
  Box(DrgBox::Haml) = FlagText(d.pregnancy());
  Box(DrgBox::Omoma) = FlagText(d.maternity());
  Box(DrgBox::ZoTabiyaKhasa) = FlagText(d.specialNature());
  Box(DrgBox::Gadwal) = std::to_string(d.narcoticsSchedule());
  // The copy is taken after every box is filled; it is the base against which edits are judged.
  shownTexts_ = texts_;
}

void FormDrg::Previous() {
  if (shown_ > 1) ShowPage(shown_ - 1);
}

void FormDrg::Next() {
  // Paging stops at LastDrug, so free numbers are reached only through New.
  if (shown_ < LastDrug()) ShowPage(shown_ + 1);
}

void FormDrg::New() {
  std::int32_t free = FirstFreeDrug(app_);
  if (free == 0) {
    app_.interaction().ShowMessage(kCatalogueFull, util::MessageIcon::Information);
    return;
  }
  ShowPage(free);
  Box(DrgBox::Temp) = std::string(kNewTemperature);
  // The copy is taken again after the default temperature, so the default alone does not count as
  // an edit.
  shownTexts_ = texts_;
}

void FormDrg::Search() {
  OpenDrugSearch(app_);
  std::int32_t free = FirstFreeDrug(app_);
  // When the page shows a new drug (at or after the first free number), it is kept so that typed
  // values are not replaced; otherwise the drug the search left in currentDrugNo is shown.
  bool newDrugShown = free != 0 && shown_ >= free;
  if (!newDrugShown) ShowPage(app_.currentDrugNo);
}

void FormDrg::Click(DrgBox box) {
  switch (BoxInfo(box).kind) {
    case BoxKind::Picker:
      if (box == DrgBox::Makhzan) PickSupplier();
      if (box == DrgBox::Pharma) PickGroup();
      break;
    case BoxKind::Label:
      PickUnit();
      break;
    case BoxKind::Toggle:
      // Only kTrue and kFalse are flipped; any other text stays as it is.
      if (Box(box) == kTrue) {
        Box(box) = std::string(kFalse);
      } else if (Box(box) == kFalse) {
        Box(box) = std::string(kTrue);
      }
      break;
    case BoxKind::Typed:
    case BoxKind::Shown:
      break;
  }
}

void FormDrg::PickSupplier() {
  // Reset so that a dialog closed without a choice leaves 0, and SupplierName then empties the
  // box.
  app_.chosenItemNo = 0;
  receipts::OpenSupplierDialog(app_);
  Box(DrgBox::Makhzan) = SupplierName(app_, app_.chosenItemNo);
}

void FormDrg::PickGroup() {
  // Reset for the same reason: with no choice the group name of 0 is shown.
  app_.chosenItemNo = 0;
  FormPharm list(app_);
  app_.interaction().RunModal(list);
  Box(DrgBox::Pharma) = std::string(TherapeuticGroupName(app_.chosenItemNo));
}

void FormDrg::PickUnit() {
  FormUnitdesc list(app_);
  app_.interaction().RunModal(list);
  // A unit dialog closed without a choice leaves the box unchanged.
  if (app_.dialogResult != FormUnitdesc::kNoChoice) Box(DrgBox::UnidDesc) = app_.dialogResult;
}

void FormDrg::Save() {
  if (!core::IsDrugNumber(shown_)) return;
  storage::DrugRecord& stored = app_.drugs()[static_cast<std::size_t>(shown_)];
  // Edits go into a copy, so a refused save leaves the table untouched.
  storage::DrugRecord d = stored;
  BoxReader read(*this);
  d.setDrugName(Text(DrgBox::DrugName));
  d.setNormalOut(read.TypedInteger(DrgBox::NormalOut));
  d.setMinimumStock(read.TypedInteger(DrgBox::Minimum));
  d.setMaximumStock(read.TypedInteger(DrgBox::Maximum));
  d.setManualRate(read.TypedInteger(DrgBox::ManualRate));
  d.setTenderPrice(read.Single(DrgBox::Monaqsa));
  d.setMarketPrice(read.Single(DrgBox::Souq));
  d.setPurchaseFeeRate(read.RoundedLong(DrgBox::RasmShera));
  d.setStorageTemperature(read.RoundedInteger(DrgBox::Temp));
  d.setSupplyStore(static_cast<std::int16_t>(receipts::FindSupplierByName(app_, Text(DrgBox::Makhzan))));
  d.setCustodyControlNo(read.Single(DrgBox::MoraqbaId));
  d.setLedgerNo(read.RoundedInteger(DrgBox::DafterId));
  d.setShortCode(Text(DrgBox::MyCode));
  // The unit code is the leading number of the unit text built from the box.
  d.setUnitCode(static_cast<std::int16_t>(util::LeadingNumber(UnitText(Text(DrgBox::UnidDesc)))));
  d.setTherapeuticGroup(static_cast<std::int16_t>(FindGroupByName(Text(DrgBox::Pharma))));
  d.setEndemic(Text(DrgBox::Motawatina) == kTrue);
  d.setPregnancy(Text(DrgBox::Haml) == kTrue);
  d.setMaternity(Text(DrgBox::Omoma) == kTrue);
  d.setSpecialNature(Text(DrgBox::ZoTabiyaKhasa) == kTrue);
  d.setNarcoticsSchedule(read.RoundedInteger(DrgBox::Gadwal));

  if (!read.refusal().empty()) {
    app_.interaction().ShowMessage(read.refusal(), util::MessageIcon::Warning);
    return;
  }
  // A record left empty would free the number; that is refused while balances or document lines
  // still point to it.
  if (d.IsFree() && DrugNumberInUse(app_, shown_)) {
    app_.interaction().ShowMessage(kNameInUse, util::MessageIcon::Warning);
    return;
  }
  // The screen's fields go into the drug's record as the file holds it: the
  // balance, the opening balance and the expiry, which receipts, tickets and
  // other workstations move, stay as they stand there.
  const core::Result saved = core::UpdateDrug(app_, shown_, [&](storage::DrugRecord& fresh) {
    // The callback always returns true, so the record is written even when no field changed.
    storage::DrugRecord edited = d;
    edited.setBalance(fresh.balance());
    edited.setOpeningBalance(fresh.openingBalance());
    edited.setExpiryDate(fresh.expiryDate());
    fresh = edited;
    return true;
  });
  // Only a failure is reported; any other result shows the page again.
  if (saved.failed()) {
    app_.interaction().ShowMessage(saved.message(), util::MessageIcon::Error);
    return;
  }
  // Reloads from the table, so the saved values become the new base for unsaved edits.
  ShowPage(shown_);
}

bool FormDrg::MayClose() {
  // The close callback saves and counts as done only when the boxes then match the page as shown
  // again, so a refused save does not count as saved.
  if (closed_ || !HasUnsavedEdits()) return true;
  return util::MayCloseWithEdits(app_.interaction(), [this] {
    Save();
    return !HasUnsavedEdits();
  });
}

void FormDrg::LoadTemplate(CatalogueTemplate which) {
  core::Result result = ReplaceCatalogue(app_, which);
  if (result.done()) {
    // After the catalogue is replaced, MayClose lets the screen close without asking about edits.
    closed_ = true;
    app_.RequestExit();
    return;
  }
  // A result with an empty message shows nothing; a failure gets the error icon and anything else
  // a warning.
  if (!result.message().empty()) {
    app_.interaction().ShowMessage(result.message(), result.failed() ? util::MessageIcon::Error
                                                                     : util::MessageIcon::Warning);
  }
}

void OpenDrugScreen(core::App& app) {
  FormDrg screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace drugs
