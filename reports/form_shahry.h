#pragma once
// The monthly ledger "المنصرف الشهري": for a chosen month, every drug with
// its balance at the start of the month, what came in, what went out, the
// balance at the end, its expiry month and its instant balance. The ledger
// can be narrowed to a category of drugs, reordered, cleared of drugs
// without movement, searched for a drug, and printed 50 drugs to a page.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "reports/month_movement.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/print_device.h"

namespace reports {

class FormShahry : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormShahry";
  static constexpr std::string_view kCaption = "المنصرف الشهري";
  // The report title is kept under this key between runs.
  static constexpr std::string_view kTitleKey = "tormo-work-monsarif";

  // The grid's columns.
  static constexpr int kCols = 8;
  static constexpr int kNumberCol = 0;
  static constexpr int kNameCol = 1;
  static constexpr int kOpeningCol = 2;
  static constexpr int kReceivedCol = 3;
  static constexpr int kDispensedCol = 4;
  static constexpr int kClosingCol = 5;
  static constexpr int kExpiryCol = 6;
  static constexpr int kInstantCol = 7;
  static constexpr std::array<std::string_view, kCols> kHeaders = {
      "رقم", "دواء", "سابق", "وارد", "منصرف", "باقي", "صلاحية", "لحظي"};
  // Twips; the instant column keeps the default width.
  static constexpr std::array<int, kCols - 1> kWidths = {800, 2800, 1200, 1200,
                                                         1200, 1200, 1200};
  // One row for every drug number: row n is drug n.
  static constexpr int kLedgerRows = 1501;
  // The height of the grid on the screen (twips): the filler rows of a
  // narrowed ledger fill it.
  static constexpr int kGridHeight = 8400;

  // The controls.
  static constexpr std::string_view kLabel1 = "عرض منصرف شهر";
  static constexpr std::string_view kLabel2 = "عنوان التقرير";
  static constexpr std::string_view kStartCaption = "Start";
  static constexpr std::string_view kPrintCaption = "طباعة";
  static constexpr std::string_view kFindCaption = "ابحث عن دواء";
  static constexpr std::string_view kRemoveZeroedCaption = "ازالة المصفر";
  static constexpr int kFirstYear = 2015;
  static constexpr int kLastYear = 2026;

  // The messages.
  static constexpr std::string_view kUnsavedTicketsWarning =
      "يوجد تذاكر غير مغلقة ومن ثم فانك ستلاجظ ان الباقي لا يساوي تماما الرصيد اللحظي";
  static constexpr std::string_view kDrugNotPresent = "هذا الدواء ليس موجودا";

  // The ordering menu "ترتيب".
  static constexpr std::string_view kOrderingMenu = "ترتيب";
  enum class Ordering { CustodyNumber, Name, LedgerNumber, LocalNumber };
  static constexpr std::array<Ordering, 4> kOrderings = {
      Ordering::CustodyNumber, Ordering::Name, Ordering::LedgerNumber, Ordering::LocalNumber};
  static std::string_view OrderingCaption(Ordering ordering);

  // The customise menu "تخصيص": the categories of drugs.
  static constexpr std::string_view kCustomiseMenu = "تخصيص";
  enum class Category {
    Endemic,         // endemic-disease drugs
    Maternity,       // maternity and childhood
    Pregnancy,       // pregnancy drugs
    SpecialNature,   // of a special nature
    Narcotics,       // of a narcotics schedule
    Refrigerator,    // kept at 20 degrees or less
    TherapeuticGroup // of one therapeutic group, chosen from the list
  };
  static constexpr std::array<Category, 7> kCategories = {
      Category::Endemic,      Category::Maternity,    Category::Pregnancy,
      Category::SpecialNature, Category::Narcotics,   Category::Refrigerator,
      Category::TherapeuticGroup};
  static std::string_view CategoryCaption(Category category);
  // The report title a category sets; the group's name follows the
  // therapeutic group's title.
  static std::string CategoryTitle(Category category, int group = 0);

  // Opening: the month and year lists preset to today's month and year, the
  // grid's columns, the stored report title.
  explicit FormShahry(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // ComboM ("1".."12") and ComboY ("2015".."2026") and their values.
  const std::vector<std::string>& ComboMList() const { return monthList_; }
  const std::vector<std::string>& ComboYList() const { return yearList_; }
  int month() const { return month_; }
  int year() const { return year_; }
  // Choosing a month or a year empties the grid.
  void ChooseMonth(int month);
  void ChooseYear(int year);

  // Command1 "Start": the ledger of the chosen month. It warns first when
  // more than one ticket is still open.
  void Start();
  // The ordering menu's entries.
  void Order(Ordering ordering);
  // The customise menu's entries: Start, then only the drugs of the
  // category. The therapeutic group is chosen from the group list first
  // (a closed list changes nothing).
  void Customise(Category category);
  // The same with the category's group known (for the therapeutic group).
  void KeepCategory(Category category, int group = 0);
  // VelkButtonBlue3 "ازالة المصفر": only the rows with any movement stay.
  void RemoveZeroed();
  // VelkButtonBlue2 "ابحث عن دواء": the drug chosen in the drug search
  // becomes the top row; a message when it is not in the grid.
  void FindDrug();
  // VelkButtonBlue1 "طباعة": keeps the title, offers the printer choice and
  // prints the ledger through the print preview.
  void Print();

  bool Command1Enabled = true;
  bool ComboMEnabled = true;
  bool ComboYEnabled = true;
  // The report title, printed above the table.
  std::string TextManual;

  util::Grid xxx{"xxx", 2, kCols};

 private:
  void ClearLedger();

  core::App& app_;
  std::vector<std::string> monthList_;
  std::vector<std::string> yearList_;
  int month_ = 1;
  int year_ = kFirstYear;
};

// The grid's columns, widths and alignment.
void SetLedgerColumns(util::Grid& grid);

// Fills the ledger: row n is drug n for every named drug 1..1500 (the rows
// of free numbers stay empty), a row whose closing balance is not the
// drug's instant balance in dark red; the empty rows at the bottom are
// removed.
void FillMonthlyLedger(const core::App& app, const MonthMovement& movement, util::Grid& grid);

// The printed ledger: 50 grid rows a page from row 1, as many pages as the
// grid's body needs, each a job of its own with the same headings, column
// titles, rules and signatures. monthYear is the month as shown in the
// heading ("3-2024").
void PrintMonthlyLedger(const core::App& app, util::PrintDevice& device, const util::Grid& grid,
                        std::string_view title, std::string_view monthYear);

// The pages PrintMonthlyLedger prints for a grid of that many rows (the
// header included).
int MonthlyLedgerPages(int gridRows);

// Opens the monthly ledger modally.
void OpenMonthlyReport(core::App& app);

}  // namespace reports
