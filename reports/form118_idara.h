#pragma once
// Form 118 of the administration store: for one month and one drug, every
// receipt line and every dispensed line of the month, with the month's
// four balance figures (the balance before the month, what came in, what
// went out, what remains). It only reads the tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "reports/month_movement.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// The two lists of the month of `month` (any day of it) for the drug, each
// in its grid after the empty caption row: the receipts whose calendar day
// lies in the month, one row per line holding the drug with a quantity
// other than 0 (receipt number, "YYYY-MM-DD", the supplier's trimmed name,
// quantity), and the tickets the same way (ticket number, date, the
// recipient's trimmed name, quantity). The highest document (and its last
// line) comes first. No filler rows. A drug outside 1..1500 lists nothing.
void FillForm118Lists(const core::App& app, std::int32_t drug, util::OleDate month,
                      util::Grid& receipts, util::Grid& dispensed);

// The four columns of both grids at their widths, centred, no captions.
void SetUpForm118Grid(util::Grid& grid);

class Form118Idara : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "Form118Idara";
  static constexpr std::string_view kCaption = "118";
  static constexpr std::string_view kGridWidths = "1095-1875-3465-1320";
  static constexpr std::string_view kOpeningCaption = "الرصيد السابق";
  static constexpr std::string_view kReceivedCaption = "الوارد";
  static constexpr std::string_view kDispensedCaption = "المنصرف";
  static constexpr std::string_view kClosingCaption = "الباقي";
  // The rows a grid is emptied to (the caption row among them) when a drug
  // is chosen; the month's rows go in above the blank ones.
  static constexpr int kEmptiedRows = 20;

  // Opening: the run's chosen day becomes now less one month; its month
  // shows on LLLMOnth and its movement is computed; the drug names fill
  // List1; both grids are set up empty.
  explicit Form118Idara(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // A click on LLLMOnth: the day dialog; the chosen day's month shows and
  // its movement is computed (the lists and figures follow at the next
  // choice of a drug). A dialog closed without a day changes nothing.
  void ChooseMonth();
  // A click on row `row` of List1: the drug of that name, for the month
  // on LLLMOnth, fills both grids and the four figures. A name no drug has
  // leaves the grids emptied and the figures blank.
  void ChooseDrug(int row);

  const std::string& LLLMOnth() const { return month_; }
  const std::vector<std::string>& List1() const { return names_; }
  // The four figures; empty until a drug is chosen.
  const std::string& LLLSabiq() const { return opening_; }
  const std::string& LLLwarid() const { return received_; }
  const std::string& LLLMonsarif() const { return dispensed_; }
  const std::string& LLLBaqi() const { return closing_; }

  util::Grid Xxx1{"Xxx1", 2, 4};
  util::Grid Xxx2{"Xxx2", 2, 4};

 private:
  // LLLMOnth's month and its movement.
  void ShowMonth(util::OleDate day);

  core::App& app_;
  std::string month_;
  util::OleDate monthDay_ = 0;
  MonthMovement movement_;
  std::vector<std::string> names_;
  std::string opening_;
  std::string received_;
  std::string dispensed_;
  std::string closing_;
};

// Form 118, modally.
void OpenForm118(core::App& app);

}  // namespace reports
