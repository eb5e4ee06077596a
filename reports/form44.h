#pragma once
// Health form 44: the pharmacy's monthly dispensing register as the health
// book 44 lays it out. One row per drug dispensed in the chosen month (by
// ascending drug number), one column per day of the month holding the
// quantity dispensed that day ("-" for none). It is shown in a grid and
// printed in portrait (100 drugs a page) or landscape (50 drugs a page),
// on as many pages as the drugs need. It reads the tickets and drugs and
// writes nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/print_device.h"

namespace reports {

// The columns of the register: the name, days 1..31, the drug number.
inline constexpr int kForm44Cols = 33;
inline constexpr int kForm44NumberCol = 32;

// The register of the calendar month of `month` (any day of it): captions,
// widths and alignment, then for every drug 1..1500 whose quantities of the
// month sum above 0, in ascending drug number, its cleaned name, the total
// of each day of the month (a ticket counts on the whole-day part of its
// date; every ticket record counts, whatever its state), "-" for a day with
// nothing (and for the days the month does not have), and its number. No
// filler rows. The screen and the command line share it.
void FillForm44(const core::App& app, util::OleDate month, util::Grid& grid);

// The printouts of a register grid: one page per 100 drugs in portrait and
// per 50 in landscape, each page a job of its own with the headings, the
// ruled table and the signature lines; a register without drugs prints
// one page with the empty table. A drug's name (its first 20 characters)
// or number too wide for its ruled column is printed in a smaller size.
inline constexpr int kForm44PortraitRows = 100;
inline constexpr int kForm44LandscapeRows = 50;
void PrintForm44Portrait(util::PrintDevice& device, const util::Grid& grid);
void PrintForm44Landscape(util::PrintDevice& device, const util::Grid& grid);
// One page: the grid rows first + 1 .. first + 100 (portrait) or + 50
// (landscape); rows beyond the grid print empty.
void PrintForm44PortraitPage(util::PrintDevice& device, const util::Grid& grid, int first);
void PrintForm44LandscapePage(util::PrintDevice& device, const util::Grid& grid, int first);

class Form44 : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "Form44";
  static constexpr std::string_view kCaption = "صحة 44";
  static constexpr std::string_view kShowCaption = "عرض";
  static constexpr std::string_view kPortraitCaption = "طباعة بشكل راسي";
  static constexpr std::string_view kLandscapeCaption = "طباعة بشكل افقي";
  static constexpr int kNameWidth = 2000;
  static constexpr int kDayWidth = 500;
  // The visible height of the grid on its screen.
  static constexpr int kGridHeight = 7200;

  // Opening: the month of today; the grid's captions, widths and alignment.
  explicit Form44(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // Label1: the day dialog; the chosen date's month becomes the month (a
  // cancelled dialog changes nothing).
  void ChooseMonth();
  // Command1: builds the register.
  void Show();
  // Command3 / Command4: builds the register, then prints it.
  void PrintPortrait();
  void PrintLandscape();

  util::OleDate month() const { return month_; }
  // Label1: the month as "MM-YYYY".
  std::string Label1() const;

  util::Grid XXX{"XXX", 1, kForm44Cols};

 private:
  core::App& app_;
  util::OleDate month_ = 0;
};

// Health form 44, modally.
void OpenForm44(core::App& app);

}  // namespace reports
