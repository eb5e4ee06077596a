#pragma once
// The reports of the pharmacy administration stores: one grid that shows
// one of three reports at a time (the period's use of every drug by its
// pharmacological class, the receipts and orders dated in the future, the
// history of one item over the last three years), with filters on its rows
// and an export of it as a comma-separated file. The reports only read the
// tables.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// Use by pharmacological class: every named drug 1..1500 with its unit
// name, its class name and the total of the ticket lines (saved or open)
// dated from..to, date and time both included. The drugs go in in
// number order and are then placed as the grid's blank-row removal and
// its text sort on the class column leave them. No filler rows.
void FillUseByClass(const core::App& app, util::OleDate from, util::OleDate to, util::Grid& grid);
// Its title, the two days as "DD-MM-YYYY".
std::string UseByClassTitle(util::OleDate from, util::OleDate to);

// Documents with illogical dates: every receipt, then every ticket, whose
// calendar day is after today's: its number, its date as a whole number
// (the hidden sort key), its date as "YYYY-MM-DD" and "وارد" or "منصرف";
// the latest first, a receipt and a ticket of one key in the order of
// their insertion at the top (the tickets first, higher numbers first).
void FillFutureDated(const core::App& app, util::OleDate now, util::Grid& grid);

// The history of one item: every line holding the drug on a receipt or
// a ticket dated after today less 1095 days: the document's number,
// "وارد" or "منصرف", the date as "YYYY-MM-DD", the line's quantity and the
// date as a whole number (the sort key); receipt rows in red. The latest
// first. A drug outside 1..1500 gives the empty grid.
void FillItemHistory(const core::App& app, std::int32_t drug, util::OleDate now, util::Grid& grid);

class FormReportIdaraStore : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormReportIdaraStore";
  static constexpr std::string_view kCaption = "تقارير مخازن ادارات الصيدلة";
  static constexpr std::string_view kOpeningWidths = "870-3630-1110-2325-1320";

  // The menus and their entries.
  static constexpr std::string_view kReportsMenu = "التقارير";
  static constexpr std::string_view kUseByClassEntry = "استهلاك الاصناف حسب الفارماكولوجي";
  static constexpr std::string_view kEndemicEntry = "ادوية المتوطنة";
  static constexpr std::string_view kFutureDatedEntry = "فواتير دخلت بتواريخ غير منطقية";
  static constexpr std::string_view kItemsMenu = "الاصناف";
  static constexpr std::string_view kItemHistoryEntry = "تتبع تاريخ صنف";
  static constexpr std::string_view kSpreadsheetMenu = "اكسيل";
  static constexpr std::string_view kSaveEntry = "حفظ في ملف اكسيل";
  static constexpr std::string_view kFilterMenu = "فلترة";
  static constexpr std::string_view kKeepEntry = "ابقاء علي";
  static constexpr std::string_view kRemoveEntry = "اذالة من الجدول";
  static constexpr std::string_view kToolsMenu = "ادوات";
  static constexpr std::string_view kCopyWidthsEntry = "نسخ عرض اعمدة الجدول";

  // Report A.
  static constexpr std::string_view kUseByClassWidths = "870-3630-1110-2325-1320";
  static constexpr std::string_view kItemHeader = "الصنف";
  static constexpr std::string_view kUnitHeader = "الوحدة";
  static constexpr std::string_view kClassHeader = "التصنيف";
  static constexpr std::string_view kDispensedHeader = "المنصرف";
  static constexpr int kUseByClassRows = 1501;
  static constexpr int kClassCol = 3;
  // Report B.
  static constexpr std::string_view kFutureDatedWidths = "3675-0-3090-2505";
  static constexpr std::string_view kFutureDatedTitle = "الفواتير التي دخلت بتواريخ غير منطقية";
  static constexpr std::string_view kInvoiceHeader = "رقم الفاتورة";
  static constexpr std::string_view kDateHeader = "التاريخ";
  static constexpr std::string_view kKindHeader = "النوع";
  static constexpr std::string_view kIncoming = "وارد";
  static constexpr std::string_view kOutgoing = "منصرف";
  static constexpr int kFutureDatedKeyCol = 1;
  // Report C.
  static constexpr std::string_view kItemHistoryWidths = "2370-2415-2805-1665-15-0";
  static constexpr std::string_view kItemHistoryTitle = "تتبع تاريخ صنف";
  static constexpr std::string_view kQuantityHeader = "الكمية";
  static constexpr int kItemHistoryDays = 1095;
  static constexpr int kItemHistoryKeyCol = 4;
  // The shade of red of the receipt rows.
  static constexpr int kIncomingShade = 3;

  // The filters and the export.
  static constexpr std::string_view kKeepTitle = "الابقاء علي";
  static constexpr std::string_view kRemoveTitle = "ازالة من الجدول";
  static constexpr std::string_view kFileNameTitle = "ادخل اسم الملف";
  static constexpr std::string_view kNoFileName = "لم يكتب اسم للملف";

  // The visible height of the grid on its screen.
  static constexpr int kGridHeight = 7200;

  // Opening: the empty title and the grid's five columns at their widths.
  explicit FormReportIdaraStore(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // Report A: the start and then the end day from the day dialog (each
  // left in the run's chosen day). A day not chosen, or an end before the
  // start, changes nothing. Then the title and the grid, with filler rows
  // up to its height.
  void UseByClass();
  // Report B for today.
  void FutureDated();
  // Report C: the title and the empty grid, then the drug search. A search
  // closed without a choice leaves the grid empty (and the run's current
  // drug as it was); otherwise the chosen drug's history.
  void ItemHistory();

  // The input dialog, then the grid keeps the rows holding the answer, or
  // loses them (an empty answer changes nothing).
  void FilterKeep();
  void FilterRemove();

  // The input dialog for a file name; the grid goes as "<name>.csv" to the
  // export folder (the current folder in network mode), which then opens
  // in the file manager. An empty name, or one that would leave the
  // folder, is refused with a message; so is a failed write.
  void SaveToCsv();

  // The widths of the columns as set by hand, to the clipboard.
  void CopyColumnWidths();

  const std::string& LLLTitle() const { return title_; }

  util::Grid Xxx{"Xxx", 2, 5};

 private:
  core::App& app_;
  std::string title_;
};

// The administration store reports, modally.
void OpenVariousReports(core::App& app);

}  // namespace reports
