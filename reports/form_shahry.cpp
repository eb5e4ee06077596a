/*
 * Builds the monthly ledger in the grid xxx and changes it afterwards. Start computes the month's
 * movement up to the month's last day through ComputeMonthMovement, and FillMonthlyLedger writes
 * it in with row n for drug n. Order, KeepCategory, RemoveZeroed and FindDrug then work on the
 * rows already in the grid. They match each row back to its drug record through the name column or
 * the number column. Choosing a month or a year empties the grid, and KeepCategory reruns Start
 * itself. The title TextManual is loaded from the settings on opening and saved there before
 * printing.
 */
#include "reports/form_shahry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "core/form_print.h"
#include "core/tables.h"
#include "dispensing/ticket_table.h"
#include "drugs/drug_table.h"
#include "drugs/form_ds.h"
#include "drugs/form_pharm.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/desktop.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"
#include "util/platform.h"

namespace reports {
namespace {

// A 4-byte number as the grid shows it: whole numbers without a fraction,
// others in the shortest decimal that reads back as the same value.
std::string GeneralNumber(float value) {
  // Whole values below 1e15 in magnitude go through long long, which keeps the cast in range, so
  // 12.0f gives "12". Other values take to_chars' shortest form, so 12.5f gives "12.5". A
  // conversion error gives the empty string.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

const storage::DrugRecord* DrugOf(const core::App& app, std::int32_t drug) {
  // Returns null for a number outside 1..kLastDrug or one the table does not contain. Every caller
  // tests for null before using the record.
  if (drug < 1 || drug > MonthMovement::kLastDrug ||
      !app.drugs().Contains(static_cast<std::size_t>(drug))) {
    return nullptr;
  }
  return &app.drugs()[static_cast<std::size_t>(drug)];
}

bool InCategory(const storage::DrugRecord& d, FormShahry::Category category, int group) {
  using Category = FormShahry::Category;
  switch (category) {
    case Category::Endemic: return d.endemic();
    case Category::Maternity: return d.maternity();
    case Category::Pregnancy: return d.pregnancy();
    case Category::SpecialNature: return d.specialNature();
    // Narcotics means any schedule of 1 or more. Refrigerator means a storage temperature of 20 or
    // less.
    case Category::Narcotics: return d.narcoticsSchedule() >= 1;
    case Category::Refrigerator: return d.storageTemperature() <= 20;
    case Category::TherapeuticGroup: return d.therapeuticGroup() == group;
  }
  // A value outside the enumerators falls out of the switch and matches no category.
  return false;
}

}  // namespace

std::string_view FormShahry::OrderingCaption(Ordering ordering) {
  switch (ordering) {
    case Ordering::CustodyNumber: return "حسب رقم مراقبة العهد";
    case Ordering::Name: return "حسب الاسم";
    case Ordering::LedgerNumber: return "حسب الرقم الدفتري";
    case Ordering::LocalNumber: return "حسب الرقم المحلي";
  }
  return {};
}

std::string_view FormShahry::CategoryCaption(Category category) {
  switch (category) {
    case Category::Endemic: return "ادوية الامراض المتوطنة";
    case Category::Maternity: return "امومة وطفولة";
    case Category::Pregnancy: return "ادوية الحمل";
    case Category::SpecialNature: return "ذو طبيعة خاصة";
    case Category::Narcotics: return "جدول المخدرات";
    case Category::Refrigerator: return "الثلاجة";
    case Category::TherapeuticGroup: return "مجموعة علاجية محددة";
  }
  return {};
}

std::string FormShahry::CategoryTitle(Category category, int group) {
  switch (category) {
    case Category::Endemic: return "منصرف ادوية الامراض المتوطنة";
    case Category::Maternity: return "منصرف ادوية الامومة والطفولة";
    case Category::Pregnancy: return "منصرف ادوية الحمل";
    case Category::SpecialNature: return "منصرف الادوية ذو الطبيعة الخاصة";
    case Category::Narcotics: return "منصرف ادوية الجدول";
    case Category::Refrigerator: return "منصرف ادوية الثلاجة";
    case Category::TherapeuticGroup:
      return "منصرف ادوية    " + std::string(drugs::TherapeuticGroupName(group));
  }
  return {};
}

void SetLedgerColumns(util::Grid& grid) {
  grid.SetCols(FormShahry::kCols);
  for (int col = 0; col < FormShahry::kCols; ++col) {
    grid.SetText(0, col, FormShahry::kHeaders[static_cast<std::size_t>(col)]);
  }
  for (std::size_t col = 0; col < FormShahry::kWidths.size(); ++col) {
    grid.SetColWidth(static_cast<int>(col), FormShahry::kWidths[col]);
  }
  util::GridCenterAllColumns(grid);
}

void FillMonthlyLedger(const core::App& app, const MonthMovement& movement, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  // Cutting back to the header and then growing to kLedgerRows brings every body row back empty,
  // so that row n can be written as drug n directly.
  grid.SetRows(1);
  grid.SetRows(FormShahry::kLedgerRows);
  // The one row buffer is reused for every drug. All eight columns are overwritten each time, so
  // nothing carries over from the drug before.
  std::vector<std::string> row(FormShahry::kCols);
  for (int drug = 1; drug <= MonthMovement::kLastDrug; ++drug) {
    const storage::DrugRecord* d = DrugOf(app, drug);
    if (d == nullptr) continue;
    std::string name = storage::CleanText(d->drugName());
    if (name.empty()) continue;
    const DrugMonthFigures& f = movement[drug];
    row[FormShahry::kNumberCol] = std::to_string(drug);
    row[FormShahry::kNameCol] = std::move(name);
    row[FormShahry::kOpeningCol] = std::to_string(f.opening);
    row[FormShahry::kReceivedCol] = std::to_string(f.received);
    row[FormShahry::kDispensedCol] = std::to_string(f.dispensed);
    row[FormShahry::kClosingCol] = std::to_string(f.closing);
    row[FormShahry::kExpiryCol] = util::FormatMonthYear(d->expiryDate());
    row[FormShahry::kInstantCol] = std::to_string(d->balance());
    grid.SetRow(drug, row);
    // The closing balance computed for the month is compared with the stored instant balance. For
    // example, a closing of 40 against a balance of 38, as an open ticket can cause, turns the row
    // red.
    if (f.closing != d->balance()) util::GridRowForeColor(grid, drug, util::RedShade(6));
  }
  // Only the blank rows after the last drug go. Empty rows of free numbers between drugs stay in
  // place.
  util::GridTrimTrailingBlankRows(grid);
}

FormShahry::FormShahry(core::App& app) : app_(app) {
  for (int m = 1; m <= 12; ++m) monthList_.push_back(std::to_string(m));
  for (int y = kFirstYear; y <= kLastYear; ++y) yearList_.push_back(std::to_string(y));
  const util::CivilDateTime today = util::ToCivil(app_.Now());
  month_ = today.month;
  year_ = today.year;
  xxx.SetHeight(kGridHeight);
  SetLedgerColumns(xxx);
  TextManual = util::LoadSettingText(app_.platform(), kTitleKey);
}

void FormShahry::ClearLedger() {
  util::Grid::Batch batch(xxx);
  xxx.SetRows(1);
  xxx.SetRows(kLedgerRows);
}

void FormShahry::ChooseMonth(int month) {
  month_ = month;
  ClearLedger();
}

void FormShahry::ChooseYear(int year) {
  year_ = year;
  ClearLedger();
}

void FormShahry::Start() {
  // A ticket day far ahead, so that every open ticket with a line counts.
  const dispensing::UnsavedTickets open =
      dispensing::UnsavedTicketsReport(app_, util::MakeDate(2040, 1, 1));
  // A count of exactly one shows no warning; only a count above one does.
  if (open.count > 1) app_.interaction().ShowMessage(kUnsavedTicketsWarning);

  // The month, the year and Start stay disabled while the ledger is computed. The busy pointer's
  // scope ends before they are enabled again.
  Command1Enabled = ComboMEnabled = ComboYEnabled = false;
  {
    util::BusyPointer busy(app_.platform());
    // The movement runs up to the day MonthLastDay gives for the first of the chosen month.
    const util::OleDate monthEnd = util::MonthLastDay(util::MakeDate(year_, month_, 1));
    FillMonthlyLedger(app_, ComputeMonthMovement(app_, monthEnd), xxx);
  }
  Command1Enabled = ComboMEnabled = ComboYEnabled = true;
}

void FormShahry::Order(Ordering ordering) {
  // Sorting by name leaves the number column as it is.
  if (ordering == Ordering::Name) {
    util::GridSortByColumn(xxx, kNameCol, "AZ");
    return;
  }
  util::Grid::Batch batch(xxx);
  // The drug of each name, the last of equal names winning, as the name
  // search finds it.
  std::unordered_map<std::string, std::int32_t> byName;
  for (int drug = 1; drug <= MonthMovement::kLastDrug; ++drug) {
    const storage::DrugRecord* d = DrugOf(app_, drug);
    if (d == nullptr) continue;
    std::string name = storage::CleanText(d->drugName());
    // A later drug with the same cleaned name overwrites the earlier entry.
    if (!name.empty()) byName[std::move(name)] = drug;
  }
  // A row whose name has no entry in the map keeps its old number-column text.
  for (int row = 1; row < xxx.Rows(); ++row) {
    const std::string name = storage::CleanText(xxx.Text(row, kNameCol));
    if (name.empty()) continue;
    const auto found = byName.find(name);
    if (found == byName.end()) continue;
    // The number came from a DrugOf that was not null, so this looks up the same record again.
    const storage::DrugRecord& d = *DrugOf(app_, found->second);
    switch (ordering) {
      case Ordering::CustodyNumber:
        xxx.SetText(row, kNumberCol, GeneralNumber(d.custodyControlNo()));
        break;
      case Ordering::LedgerNumber: xxx.SetText(row, kNumberCol, std::to_string(d.ledgerNo())); break;
      case Ordering::LocalNumber: xxx.SetText(row, kNumberCol, std::to_string(found->second)); break;
      case Ordering::Name: break;
    }
  }
  // After this numeric sort the number column no longer holds drug numbers, except under
  // LocalNumber. KeepCategory does not rely on it, because it reruns Start first.
  util::GridSortByColumn(xxx, kNumberCol, "123");
}

void FormShahry::Customise(Category category) {
  int group = 0;
  if (category == Category::TherapeuticGroup) {
    // Zeroing the choice first makes a list closed without a choice read as 0, which returns with
    // the grid untouched.
    app_.chosenItemNo = 0;
    drugs::FormPharm list(app_);
    app_.interaction().RunModal(list);
    group = app_.chosenItemNo;
    if (group == 0) return;
  }
  KeepCategory(category, group);
}

void FormShahry::KeepCategory(Category category, int group) {
  // Rebuilding undoes any earlier narrowing or reordering, so the number column holds drug numbers
  // again before the filter reads it.
  Start();
  util::Grid::Batch batch(xxx);
  for (int row = 1; row < xxx.Rows(); ++row) {
    // An empty or unmatched number gives a null record, and that row is cleared as well.
    const storage::DrugRecord* d = DrugOf(app_, util::SafeLong(xxx.Number(row, kNumberCol)));
    if (d == nullptr || !InCategory(*d, category, group)) util::GridClearRow(xxx, row);
  }
  util::GridRemoveBlankRows(xxx);
  util::GridPadRows(xxx);
  util::GridSortByColumn(xxx, kNumberCol, "123");
  TextManual = CategoryTitle(category, group);
}

void FormShahry::RemoveZeroed() {
  std::vector<std::vector<std::string>> kept;
  for (int row = 1; row < xxx.Rows(); ++row) {
    double sum = 0;
    // Absolute values are summed, so movements of opposite sign cannot cancel out. A row with
    // opening -2 and zeros elsewhere is kept, while an all-zero or empty row is dropped.
    for (int col = kOpeningCol; col <= kClosingCol; ++col) sum += std::fabs(xxx.Number(row, col));
    if (sum > 0) kept.push_back(xxx.Row(row));
  }
  util::Grid::Batch batch(xxx);
  xxx.SetRows(1);
  // The new size is the header, the kept rows and five filler rows, so 120 kept rows make 126.
  xxx.SetRows(static_cast<int>(kept.size()) + 1 + 5);
  for (std::size_t i = 0; i < kept.size(); ++i) xxx.SetRow(static_cast<int>(i) + 1, kept[i]);
}

void FormShahry::FindDrug() {
  const std::int32_t drug = drugs::OpenDrugSearch(app_);
  if (drug == 0) return;
  const storage::DrugRecord* d = DrugOf(app_, drug);
  const std::string name = d != nullptr ? storage::CleanText(d->drugName()) : std::string();
  // An empty name or a name missing from the name column both lead to the message.
  const int row = name.empty() ? 0 : util::GridFindRowByText(xxx, name, kNameCol);
  if (row > 0) {
    xxx.SetTopRow(row);
  } else {
    app_.interaction().ShowMessage(kDrugNotPresent);
  }
}

void FormShahry::Print() {
  // Saving the title before printing means the next opening shows it again, whatever the printout
  // does.
  util::SaveSettingText(app_.platform(), kTitleKey, TextManual);
  util::PrintDevice& device = app_.printer();
  // Whichever way the choice closes, the ledger prints on the active printer.
  core::FFFPrint choice(app_, device);
  app_.interaction().RunModal(choice);
  // The month is not zero-padded, so March 2024 shows as "3-2024".
  const std::string monthYear = std::to_string(month_) + "-" + std::to_string(year_);
  app_.interaction().RunPrintout(device, [this, &device, &monthYear] {
    PrintMonthlyLedger(app_, device, xxx, TextManual, monthYear);
  });
}

void OpenMonthlyReport(core::App& app) {
  // The screen lives on the stack for as long as the modal run lasts.
  FormShahry screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
