#pragma once
// The record of one item: the monthly ledger of one drug (balance at the
// start, incoming, dispensed, balance at the end) for each of the 24 months
// before the current month, newest first. Every figure is the one the
// month movement gives for that month; the 24 months come from one pass
// over the tickets and one over the receipts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "reports/month_movement.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

inline constexpr int kHistoryMonths = 24;

struct DrugHistoryMonth {
  // The last day of the month.
  util::OleDate monthEnd = 0;
  DrugMonthFigures figures;
};

// Month i (1..24) is element i - 1: the calendar month i months before the
// month of today, with the drug's figures as ComputeMonthMovement gives them
// for that month's last day. A drug outside 1..1500 has all zeros.
std::array<DrugHistoryMonth, kHistoryMonths> DrugHistory(const core::App& app, std::int32_t drug,
                                                         util::OleDate today);

// The grid: captions, widths, alignment and 25 rows; with a drug above 0,
// row i holds month i as "YYYY-MM", its opening, incoming, dispensed and
// closing figures, and the drug's expiry date as "MM-YYYY". The screen and
// the command line share it.
void FillDrugHistory(const core::App& app, std::int32_t drug, util::OleDate today,
                     util::Grid& grid);

class FormOneDrugHistory : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormOneDrugHistory";
  static constexpr std::string_view kCaption = "سجل صنف محدد";
  static constexpr std::string_view kChooseDrugCaption = "اختر صنف";
  static constexpr std::string_view kMonthHeader = "الشهر";
  static constexpr std::string_view kOpeningHeader = "سابق";
  static constexpr std::string_view kReceivedHeader = "وارد";
  static constexpr std::string_view kDispensedHeader = "منصرف";
  static constexpr std::string_view kClosingHeader = "باقي";
  static constexpr std::string_view kExpiryHeader = "صلاحية";
  static constexpr std::string_view kColumnWidths = "1245-1350-1230-1320-1395";
  static constexpr int kRows = kHistoryMonths + 1;

  // Opening: the grid's captions, widths and alignment, 25 empty rows; the
  // label reads "اختر صنف".
  explicit FormOneDrugHistory(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // LLLDRugName: the grid emptied to 25 rows, the drug search, the returned
  // drug's name on the label and its ledger in the grid. No drug returned:
  // the rows stay empty.
  void ChooseDrug();

  const std::string& LLLDRugName() const { return label_; }

  util::Grid Xxx{"Xxx", kRows, 6};

 private:
  core::App& app_;
  std::string label_;
};

// The record of one item, modally.
void OpenDrugHistory(core::App& app);

}  // namespace reports
