#pragma once
// A patient's drugs over a period: for one chosen patient, each drug he
// received with its tender value, purchase fee and 7 percent, with four
// totals; printed as an A4 statement and saved as a comma-separated file in
// the folder "Varavizid Excells" on the program's drive. It reads the
// ticket, drug and patient tables and writes no record file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/platform.h"

namespace reports {

// The four totals under the grid: GridColumnSum of columns 3 to 6.
struct PatientDrugsTotals {
  double tender = 0;
  double fee = 0;
  double seven = 0;
  double total = 0;
};

// The grid's captions, widths ("630-2910-960-1200-1155-945-1155") and
// centred columns, 7 columns.
void SetPatientDrugsLayout(util::Grid& grid);
// The grid of one patient: the caption row, then one row per drug number
// d = 1..1500 whose summed quantity Q over the patient's tickets of the
// period is not 0, in descending drug number: d, cleaned name, Q, the
// tender value, the purchase fee, the 7 percent and their sum (of the
// texts just written). One pass over the tickets. No filler rows are added.
PatientDrugsTotals FillPatientDrugs(const core::App& app, std::int32_t patient, util::OleDate from,
                                    util::OleDate to, util::Grid& grid);

// A number as the grid cells write it: up to 15 significant digits, the
// shortest form ("22.4", "0.3", "107").
std::string CellNumberText(double v);

// The name of the saved file for a patient's name: the name with every
// character a file name cannot hold (path separators, ':', '*', '?', '"',
// '<', '>', '|' and control characters) replaced by '_', spaces and dots
// trimmed from both ends, and "_" for a name left empty; always a single
// name inside its folder.
std::string PatientFileName(std::string_view patientName);
// "Varavizid Excells/" on the root of the program's drive.
std::filesystem::path PatientDrugsFolder(const util::Platform& platform);

class FormMaridDrugs : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormMaridDrugs";
  static constexpr std::string_view kCaption = "ادوية مريض عن مدة";
  static constexpr std::string_view kNameLabel = "اسم المريض";
  static constexpr std::string_view kFromLabel = "من  صباح يوم";
  static constexpr std::string_view kToLabel = "حتي مساء يوم";
  static constexpr std::string_view kOkCaption = "OK";
  static constexpr std::string_view kExcelMenu = "اكسيل";
  static constexpr std::string_view kSaveToExcel = "حفظ الي اكسيل";
  static constexpr std::string_view kPrintMenu = "طباعة";
  static constexpr std::string_view kPrintA4 = "طباعة نموذج ايه 4";
  static constexpr std::string_view kTenderLabel = "المناقصة";
  static constexpr std::string_view kFeeLabel = "رسم الشراء";
  static constexpr std::string_view kSevenLabel = "7%";
  static constexpr std::string_view kTotalLabel = "الاجمالي";
  static constexpr std::string_view kDoneMessage = "Done";
  static constexpr std::string_view kFolderName = "Varavizid Excells";
  static constexpr int kShownRows = 30;

  // Opening: no patient, no dates, the grid laid out and empty (30 rows).
  explicit FormMaridDrugs(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // The chosen patient's name, and the dates as "YYYY-MM-DD" (empty until
  // chosen).
  const std::string& LLLMaridName() const { return name_; }
  std::string LLLdate1() const;
  std::string LLLDate2() const;
  // The record of the chosen patient; 0 for none.
  std::int32_t patient() const { return patient_; }

  // A click on the name: the recipient pick list; the record chosen there
  // and its name are kept (none when it closes without a choice) and the
  // grid is emptied.
  void ClickName();
  // A click on a date: the day dialog sets it (0 when cancelled) and the
  // grid is emptied.
  void ClickDate1();
  void ClickDate2();
  // "OK": the grid and the totals for the chosen record. Nothing more when
  // no patient is chosen or his record has no name any more.
  void Ok();
  // "حفظ الي اكسيل": nothing when the program runs from the network or no
  // patient is chosen; otherwise the grid as "<name>.csv" in the folder
  // (made when missing), "Done", and the folder opened.
  void SaveCsv();
  // "طباعة نموذج ايه 4": the A4 statement through the print preview.
  void PrintA4();

  std::string TotalTender() const { return CellNumberText(totals_.tender); }
  std::string TotalFee() const { return CellNumberText(totals_.fee); }
  std::string TotalSeven() const { return CellNumberText(totals_.seven); }
  std::string Total() const { return CellNumberText(totals_.total); }

  util::Grid Xxx{"Xxx", 1, 7};

 private:
  void EmptyGrid();

  core::App& app_;
  std::string name_;
  std::int32_t patient_ = 0;
  util::OleDate from_ = 0;
  util::OleDate to_ = 0;
  PatientDrugsTotals totals_;
};

// The patient's drugs screen, modally.
void OpenPatientDrugsInPeriod(core::App& app);

}  // namespace reports
