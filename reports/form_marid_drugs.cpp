/*
 * Lists, for one patient and a date range, the drugs he received with their money columns, and
 * saves or prints that list. FillPatientDrugs takes the per-drug quantities from
 * PatientDrugQuantities, prices each drug from the drug table and returns the column sums as
 * totals. The FormMaridDrugs screen keeps the patient, the two dates and the last totals. Each
 * pick of a patient or a date empties the grid, so drug rows appear only after Ok. SaveCsv and
 * PrintA4 use the grid and the kept name as they stand at that moment.
 */
#include "reports/form_marid_drugs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/users.h"
#include "dispensing/form_ptnt.h"
#include "reports/form_marid_q2.h"
#include "reports/patient_statements.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/desktop.h"
#include "util/grid_export.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"

namespace reports {
namespace {

// Seven widths, one per column, parsed by FlxSetColumnWdth.
constexpr std::string_view kWidths = "630-2910-960-1200-1155-945-1155";

// Round2 of the value, written as the 4-byte value it is ("1.4").
std::string Rounded(double v) { return ShortFloatText(storage::Round2(v)); }

// True for control bytes 0..31 and 127 and the nine listed characters. Bytes from 128 up, such as
// the parts of Arabic letters in UTF-8, pass unchanged.
bool Forbidden(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string CellNumberText(double v) {
  if (!std::isfinite(v) || v == 0) return "0";
  std::array<char, 64> text{};
  // Precision 15 in the general format drops trailing zeros and noise: 0.1 + 0.2 prints "0.3", and
  // 107.0 prints "107".
  const auto [end, ec] =
      std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::general, 15);
  if (ec != std::errc{}) return "0";
  return std::string(text.data(), end);
}

void SetPatientDrugsLayout(util::Grid& grid) {
  grid.SetCols(7);
  util::GridSetHeaders(
      grid, {"ID", "اسم الصنف", "الكمية", "قيمة المناقصة", "رسم الشراء", "سبعة%", "اجمالي"});
  util::FlxSetColumnWdth(grid, kWidths);
  util::GridCenterAllColumns(grid);
}

PatientDrugsTotals FillPatientDrugs(const core::App& app, std::int32_t patient, util::OleDate from,
                                    util::OleDate to, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetPatientDrugsLayout(grid);
  grid.SetRows(1);
  // The vector is indexed by drug number 0..kMaxDrugs. The loop reads 1..kMaxDrugs from the top
  // down, so the grid lists drugs in descending number.
  const std::vector<float> quantities = PatientDrugQuantities(app, patient, from, to);
  const auto& drugs = app.drugs();
  std::vector<std::string> row(7);
  for (std::size_t d = storage::kMaxDrugs; d >= 1; --d) {
    const float q = quantities[d];
    // Only exact zeros are skipped. A net negative quantity gets a row with negative money.
    if (q == 0) continue;
    // A drug number with no record still gets its row, with an empty name and every money column
    // 0.
    const bool known = drugs.Contains(d);
    const double price = known ? static_cast<double>(drugs[d].tenderPrice()) : 0.0;
    const double feeRate = known ? static_cast<double>(drugs[d].purchaseFeeRate()) : 0.0;
    const double value = static_cast<double>(q) * price;
    row[0] = std::to_string(d);
    row[1] = known ? storage::CleanText(drugs[d].drugName()) : std::string();
    row[2] = ShortFloatText(q);
    row[3] = Rounded(value);
    // Worked row: a quantity of 4 at price 5 with a fee rate of 10 gives value 20, fee 2 and seven
    // 1.4, so the total is "23.4".
    row[4] = Rounded(value * feeRate / 100);
    row[5] = Rounded(value * 7 / 100);
    // The total adds the rounded texts back up, so it equals the sum of the three figures as
    // shown, not of the unrounded values.
    row[6] = CellNumberText(util::LeadingNumber(row[3]) + util::LeadingNumber(row[4]) +
                            util::LeadingNumber(row[5]));
    grid.AppendRow(row);
  }
  PatientDrugsTotals totals;
  // Only the caption row and the drug rows exist at this point, so the sums cover exactly the drug
  // rows.
  totals.tender = util::GridColumnSum(grid, 3);
  totals.fee = util::GridColumnSum(grid, 4);
  totals.seven = util::GridColumnSum(grid, 5);
  totals.total = util::GridColumnSum(grid, 6);
  return totals;
}

std::string PatientFileName(std::string_view patientName) {
  std::string name(patientName);
  // Works byte by byte, and each forbidden byte becomes '_': "a/b" becomes "a_b".
  for (char& c : name) {
    if (Forbidden(static_cast<unsigned char>(c))) c = '_';
  }
  // Spaces and dots are trimmed from both ends: " ..a_b. " becomes "a_b", and "..." becomes empty
  // and so "_".
  const auto kept = [](char c) { return c != ' ' && c != '.'; };
  const auto first = std::find_if(name.begin(), name.end(), kept);
  const auto last = std::find_if(name.rbegin(), name.rend(), kept).base();
  name = first < last ? std::string(first, last) : std::string();
  return name.empty() ? std::string("_") : name;
}

std::filesystem::path PatientDrugsFolder(const util::Platform& platform) {
  return util::ProgramDriveRoot(platform) / FormMaridDrugs::kFolderName;
}

FormMaridDrugs::FormMaridDrugs(core::App& app) : app_(app) { EmptyGrid(); }

std::string FormMaridDrugs::LLLdate1() const {
  return from_ < 1 ? std::string() : util::DateToYmdText(from_);
}

std::string FormMaridDrugs::LLLDate2() const {
  return to_ < 1 ? std::string() : util::DateToYmdText(to_);
}

// Caption row only, then padding to 30 rows, which leaves 29 blank rows below the captions. The
// totals go back to zero.
void FormMaridDrugs::EmptyGrid() {
  util::Grid::Batch batch(Xxx);
  SetPatientDrugsLayout(Xxx);
  Xxx.SetRows(1);
  Xxx.SetRows(kShownRows);
  totals_ = {};
}

void FormMaridDrugs::ClickName() {
  patient_ = dispensing::ChooseRecipient(app_);
  name_.clear();
  // The name is kept only when the chosen number has a record with a non-empty cleaned name.
  // Otherwise the patient becomes 0, which makes Ok and SaveCsv do nothing.
  if (patient_ >= 1 && app_.patients().Contains(static_cast<std::size_t>(patient_))) {
    name_ = storage::CleanText(app_.patients()[static_cast<std::size_t>(patient_)].name());
  }
  if (name_.empty()) patient_ = 0;
  EmptyGrid();
}

void FormMaridDrugs::ClickDate1() {
  // The returned day is stored as is, and its label shows nothing below 1. The dates are not
  // ordered here; with to_ before from_, no ticket falls in the period and Ok lists no drugs.
  from_ = core::AskDate(app_);
  EmptyGrid();
}

void FormMaridDrugs::ClickDate2() {
  to_ = core::AskDate(app_);
  EmptyGrid();
}

void FormMaridDrugs::Ok() {
  // Emptying first means a refused Ok leaves a blank grid and zero totals, not the previous
  // patient's rows.
  EmptyGrid();
  if (patient_ < 1 || !app_.patients().Contains(static_cast<std::size_t>(patient_)) ||
      storage::CleanText(app_.patients()[static_cast<std::size_t>(patient_)].name()).empty()) {
    return;
  }
  util::Grid::Batch batch(Xxx);
  // The fill cuts the grid back to its caption row before adding the drug rows.
  totals_ = FillPatientDrugs(app_, patient_, from_, to_, Xxx);
  // The drug rows stand above the 29 empty rows of the emptied grid.
  Xxx.SetRows(Xxx.Rows() + kShownRows - 1);
}

void FormMaridDrugs::SaveCsv() {
  util::Platform& platform = app_.platform();
  // Returns before anything is made, so no folder or file is created when running from the
  // network.
  if (platform.RunningFromNetwork() || patient_ < 1) return;
  const std::filesystem::path folder = PatientDrugsFolder(platform);
  storage::MakeFolder(folder.string(), platform.RunningFromNetwork());
  // The file name comes from the kept patient name, so two patients with the same name share one
  // file name.
  const storage::IoStatus saved =
      util::GridSaveToCsv(platform, Xxx, folder / (PatientFileName(name_) + ".csv"));
  if (!saved) {
    app_.interaction().ShowMessage(saved.message(), util::MessageIcon::Warning);
    return;
  }
  app_.interaction().ShowMessage(kDoneMessage);
  util::OpenFolderInExplorer(platform, folder.string());
}

void FormMaridDrugs::PrintA4() {
  // The totals become text before the preview runs, and the grid is passed as it stands.
  const A4StatementTotals shown{TotalTender(), TotalFee(), TotalSeven(), Total()};
  util::PrintDevice& device = app_.printer();
  app_.interaction().RunPrintout(device, [&] {
    PrintPatientDrugsStatement(app_, device, name_, LLLdate1(), LLLDate2(), Xxx, shown);
  });
}

void OpenPatientDrugsInPeriod(core::App& app) {
  FormMaridDrugs screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
