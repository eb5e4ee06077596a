#pragma once
// The detailed statistics of the state-expense patients: every registered
// patient who received anything in a period, with the money value of his
// tickets split into the internal (tender) value and the 7 percent; a click
// on a patient lists his drugs below with three totals, and a click on the
// "Print" cell of his row prints his account statement. It reads the
// ticket, drug and patient tables and writes no record file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// A ticket counts for a period when its date, taken as a whole day, lies
// from `from` to `to`, both days included. Every ticket record of the table
// (1 to 500000) is looked at, whatever its state.

// The money of every patient in the period, in one pass over the tickets:
// index p (1..30000) holds the sum, in 4-byte floating point and in ticket
// order, of TicketPatientTotal over the tickets whose patientIndex is p;
// index 0 stays 0 (tickets without a patient, or with any other recipient
// number, are left out).
std::vector<float> PatientMoneyInPeriod(const core::App& app, util::OleDate from, util::OleDate to);
// The same sum for one patient, by a scan of its own (GeMaridMonyInPeriod).
float PatientMoneyInPeriod(const core::App& app, std::int32_t patient, util::OleDate from,
                           util::OleDate to);

// The quantities one patient received in the period, in one pass over the
// tickets: index d (0..1500) holds the sum, in 4-byte floating point, of
// the quantity of every line of his tickets naming drug d. Lines naming no
// drug of 0..1500 are left out.
std::vector<float> PatientDrugQuantities(const core::App& app, std::int32_t patient,
                                         util::OleDate from, util::OleDate to);
// The same sum for one drug, by a scan of its own (GetDrugsCoutForMaridInPeriod).
float PatientDrugQuantity(const core::App& app, std::int16_t drug, std::int32_t patient,
                          util::OleDate from, util::OleDate to);

// The shortest decimal (no exponent) that reads back as the 4-byte value.
std::string ShortFloatText(float v);

// The upper grid's layout: 7 columns, widths 800, 3100, 1400, 1400, 1400,
// 1350, 1200 twips, every column centred at the top, an empty header row.
void SetPatientStatisticsLayout(util::Grid& grid);
// The upper grid: the header row, then one row per patient 1..30000 with a
// name and money M above 0 in the period, in descending patient number:
// number, trimmed name, Round2(M), Round2(M / 1.07), Round2(M - M / 1.07),
// the classification as text, "Print". No filler rows are added.
void FillPatientStatistics(const core::App& app, util::OleDate from, util::OleDate to,
                           util::Grid& grid);

// The three totals under the lower grid.
struct WithdrawalTotals {
  float internal = 0;
  float external = 0;
  float difference = 0;
};

// The lower grid's layout: 8 columns, widths 1000, 3100, 1000, 1100 x 5,
// every column centred at the top, an empty header row.
void SetPatientWithdrawalsLayout(util::Grid& grid);
// The lower grid of one patient: the header row, then one row per drug
// 1..1500 with a name and a quantity Q above 0 in the period, in descending
// drug number: number, cleaned name, Q, tender price, Round2(price x 1.07),
// Round2(Q x price), Round2(1.07 x Q x price), Round2 of the difference of
// the two texts just written. No filler rows are added. Returns the totals:
// GridColumnSum of columns 5 and 6 and Round2 of their difference.
WithdrawalTotals FillPatientWithdrawals(const core::App& app, std::int32_t patient,
                                        util::OleDate from, util::OleDate to, util::Grid& grid);

class FormMaridQ2 : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormMaridQ2";
  static constexpr std::string_view kCaption = "احصائيات مفصلة";
  static constexpr std::string_view kFromLabel = "من بداية ";
  static constexpr std::string_view kToLabel = "حتي نهاية ";
  static constexpr std::string_view kRunCaption = "تنفيذ";
  static constexpr std::string_view kWaitCaption = "Wait";
  static constexpr std::string_view kWithdrawalsLabel = "مسحبوات المريض";
  static constexpr std::string_view kTotalInternalLabel = "اجمالي الداخلي";
  static constexpr std::string_view kTotalExternalLabel = "اجمالي الخارجي";
  static constexpr std::string_view kDifferenceLabel = "الفارق";
  static constexpr std::string_view kSortMenu = "ترتيب";
  static constexpr std::string_view kSortByName = "حسب الاسم";
  static constexpr std::string_view kExcelMenu = "اكسيل";
  static constexpr std::string_view kSaveToExcel = "حفظ الي اكسيل";
  static constexpr std::string_view kFileNamePrompt = "ادخل اسم للملف وسيتم حفظه علي سطح المكتب";
  static constexpr std::string_view kPrintCell = "Print";
  // The rows an emptied or finished grid has at the least.
  static constexpr int kShownRows = 30;

  // Opening: the period is the previous calendar month; both grids laid
  // out and empty (30 rows).
  explicit FormMaridQ2(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // The dates as short dates ("DD-MM-YYYY"; empty for no date).
  std::string LLLDate1() const;
  std::string LLLDate2() const;
  util::OleDate from() const { return from_; }
  util::OleDate to() const { return to_; }
  const std::string& LLLOKCaption() const { return okCaption_; }
  bool LLLOKEnabled() const { return okEnabled_; }
  // Whether the "Wait" panel shows (while the list is built).
  bool WaitShown() const { return waitShown_; }

  // A click on a date: the day dialog sets it (0 when cancelled) and the
  // upper grid is emptied.
  void ClickDate1();
  void ClickDate2();
  // "تنفيذ": builds the upper grid; nothing for a period that is not two
  // days in order.
  void Run();
  // A click on cell (row, col) of the upper grid: the lower grid and the
  // totals for that row's patient; on a "Print" cell also his statement,
  // the general one for "General" in column 5, the kidney one for "Kidny",
  // none otherwise. A row without a patient number empties the lower grid.
  void ClickUpper(int row, int col);
  // "حسب الاسم": the upper grid sorted by name (column 1, "AZ").
  void SortByName();
  // "حفظ الي اكسيل": the file name prompt, then the upper grid as a
  // workbook of that name on the desktop (nothing for an empty answer or
  // "Cancel"; a failed save says why).
  void SaveToExcel();

  // The totals under the lower grid, as shown.
  std::string TotalInternal() const;
  std::string TotalExternal() const;
  std::string Difference() const;
  const WithdrawalTotals& totals() const { return totals_; }

  util::Grid XXX{"XXX", 1, 7};
  util::Grid XXX2{"XXX2", 1, 8};

 private:
  void EmptyUpper();
  void EmptyLower();

  core::App& app_;
  util::OleDate from_ = 0;
  util::OleDate to_ = 0;
  std::string okCaption_;
  bool okEnabled_ = true;
  bool waitShown_ = false;
  WithdrawalTotals totals_;
};

// The detailed statistics, modally.
void OpenDetailedStatistics(core::App& app);

}  // namespace reports
