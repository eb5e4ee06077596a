#pragma once
// Tracking an item in the dispensed: the ticket lines of one day that hold
// one drug, the newest ticket at the top, with their quantities and
// recipients. The daily report opens it for the drug of a clicked row.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// The tracking grid: the caption row, then for every ticket (in descending
// ticket number) whose line 1 holds a drug and whose calendar day is `day`
// and lies within from..to, one row per line holding the drug (the later
// line of a ticket above the earlier one): the ticket number, the line's
// quantity, the recipient's trimmed name. No filler rows. The screen and the
// command line share it.
void FillItemTrack(const core::App& app, std::int32_t drug, util::OleDate day, util::OleDate from,
                   util::OleDate to, util::Grid& grid);

class FormTrackItemInoot : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormTrackItemInoot";
  static constexpr std::string_view kCaption = "تتبع حركة صنف في المنصرف";
  static constexpr std::string_view kFromCaption = "من صباح";
  static constexpr std::string_view kToCaption = "حتي مساء";
  static constexpr std::string_view kTicketHeader = "تذكرة";
  static constexpr std::string_view kQuantityHeader = "كمية";
  static constexpr std::string_view kRecipientHeader = "جهة الصرف";
  static constexpr std::string_view kColumnWidths = "1500-1500-3360";
  // The visible height of the grid on its screen.
  static constexpr int kGridHeight = 4800;

  // Opening for CurrentDrugNo and the period from..to: the grid's widths,
  // alignment and captions, the drug's name and the two days.
  FormTrackItemInoot(core::App& app, util::OleDate from, util::OleDate to);
  std::string_view ScreenName() const override { return kName; }

  // The view became active: with a drug above 0 the grid lists its lines of
  // the day last chosen in the day dialog, then filler rows up to its height.
  void Activate();

  const std::string& LLLDrugName() const { return drugName_; }
  // The two days as "YYYY-MM-DD" (empty for no day).
  const std::string& LLLdate1() const { return date1_; }
  const std::string& LLLDate2() const { return date2_; }

  util::Grid Xxx2{"Xxx2", 2, 3};

 private:
  core::App& app_;
  util::OleDate from_;
  util::OleDate to_;
  std::string drugName_;
  std::string date1_;
  std::string date2_;
};

}  // namespace reports
