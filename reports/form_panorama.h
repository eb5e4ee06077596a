#pragma once
// The panorama of one drug: every ticket line or every receipt line of the
// drug within a range of days, one row per line, the newest document at the
// top; dispensing lines above three times the drug's usual quantity stand
// out in red. Selecting a row lists all lines of that ticket or receipt in
// the lower grid. It reads the tables and writes nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/numbers.h"

namespace reports {

enum class PanoramaListing { Dispensed, Received };

// The colour of a dispensing row above three times the usual quantity.
inline constexpr util::Colour kPanoramaHighlight = util::Rgb(250, 100, 100);

// Three times the drug's usual quantity (normalOut), formed in 32 bits so
// that no usual quantity overflows it.
inline std::int32_t PanoramaLimit(std::int16_t normalOut) {
  return 3 * static_cast<std::int32_t>(normalOut);
}

// The upper grid: captions, widths, alignment, then one row per line of the
// drug on a ticket (Dispensed) or receipt (Received) whose whole-day date
// lies within from..to (both included), in descending document number and,
// within a document, descending line number: the number, the whole-day date
// as "YYYY-MM-DD", the line's quantity, and the ticket's recipient or the
// receipt's supplier (trimmed). In a dispensing listing a row whose quantity
// exceeds PanoramaLimit takes the highlight colour in every cell. No filler
// rows. The screen and the command line share it.
void FillPanorama(const core::App& app, std::int32_t drug, util::OleDate from, util::OleDate to,
                  PanoramaListing listing, util::Grid& grid);

// The lower grid for ticket (Dispensed) or receipt (Received) `number`:
// the captions and 31 rows; row k holds line k's drug name and quantity
// when its drug number is at least 1, and stays empty otherwise. A number
// that names no record leaves the 31 rows empty.
void FillPanoramaLines(const core::App& app, PanoramaListing listing, std::int64_t number,
                       util::Grid& grid);

class FormPanorama : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormPanorama";
  static constexpr std::string_view kCaption = "بانوراما";
  static constexpr std::string_view kDrugCaption = "الدواء";
  static constexpr std::string_view kFromCaption = "من بداية يوم";
  static constexpr std::string_view kToCaption = "الي نهاية يوم";
  static constexpr std::string_view kDispensedCaption = "في المنصرف";
  static constexpr std::string_view kReceivedCaption = "في الوارد";
  static constexpr std::string_view kChooseDrugFirst = "اختر دواء اولا";
  static constexpr std::string_view kTicketHeader = "تذكرة";
  static constexpr std::string_view kDateHeader = "تاريخ";
  static constexpr std::string_view kDispensedHeader = "منصرف";
  static constexpr std::string_view kReceivedHeader = "وارد";
  static constexpr std::string_view kItemHeader = "صنف";
  static constexpr std::string_view kQuantityHeader = "كمية";
  static constexpr std::string_view kColumnWidths = "2265-2505-1950-3930";
  static constexpr std::string_view kLineWidths = "6585-4065";
  // The visible height of the upper grid on its screen.
  static constexpr int kGridHeight = 5400;
  // The rows of the lower grid: the caption row and lines 1..30.
  static constexpr int kLineRows = 31;
  // The days before today the range starts on opening.
  static constexpr int kDaysBack = 365;

  // What the lower grid shows for a selected row.
  enum class Mode { None = 0, Receipts = 1, Tickets = 2 };

  // Opening: the range from today - 365 days to today, the drug
  // CurrentDrugNo, both grids' captions, widths and alignment.
  explicit FormPanorama(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // LLLDRUG: the drug search; the drug it leaves in CurrentDrugNo becomes
  // the report's drug.
  void ChooseDrug();
  // LLLdate1 / LLLDate2: the day dialog sets the date (a cancelled dialog
  // changes nothing); the grids stay as they are.
  void ChooseFrom();
  void ChooseTo();
  // Command1: the dispensing listing. Without a drug: "اختر دواء اولا".
  void ListDispensed();
  // Command2: the receipt listing. Without a drug: "اختر دواء اولا".
  void ListReceived();
  // Another cell of the upper grid became current: after a listing the
  // lower grid shows the lines of the row's ticket or receipt.
  void SelectCell(int row, int col);

  std::int32_t drug() const { return drug_; }
  util::OleDate from() const { return from_; }
  util::OleDate to() const { return to_; }
  Mode mode() const { return mode_; }
  // The drug's trimmed name; the two days as "YYYY-MM-DD".
  const std::string& LLLDRUG() const { return drugName_; }
  std::string LLLdate1() const;
  std::string LLLDate2() const;

  util::Grid Xxx{"Xxx", 1, 4};
  util::Grid xxx2{"xxx2", kLineRows, 2};

 private:
  void List(PanoramaListing listing);

  core::App& app_;
  std::int32_t drug_ = 0;
  std::string drugName_;
  util::OleDate from_ = 0;
  util::OleDate to_ = 0;
  Mode mode_ = Mode::None;
};

// The panorama, modally.
void OpenDrugPanorama(core::App& app);

}  // namespace reports
