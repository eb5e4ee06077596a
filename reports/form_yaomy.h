#pragma once
// The daily report: how much of each drug the tickets of one calendar day
// handed out, its printed page(s) with the signature lines, and the per-drug
// breakdown (quantity and recipient of every line) copied for a word
// processor. It reads the ticket and drug tables and writes no file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"
#include "util/print_device.h"

namespace reports {

// One printed line of the daily list: the three cells of a grid row.
struct DailyRow {
  std::string number;
  std::string name;
  std::string quantity;
};

// The grid of the day: the caption row, then one row per drug dispensed
// that day (total above 0), in descending drug number: the drug number, its
// cleaned name and the day's total. Every ticket of the day counts, saved or
// open; a ticket counts on the calendar day of its date, its time cut off.
// No filler rows are added. The screen and the command line share it.
void FillDailyReport(const core::App& app, util::OleDate day, util::Grid& grid);

// The grid's rows with any text, in the grid's order (the caption row left
// out): what the printout prints.
std::vector<DailyRow> DailyRowsOf(const util::Grid& grid);

// The printout: portrait, millimetres, bold 12 point. Each page carries the
// headings with the day (dayCaption, "DD-MM-YYYY"), the ruled table of two
// blocks of 34 rows (rows 1..34 of the page in the left block, 35..68 in the
// right one) and the signature lines; the rows go over as many pages as they
// need, 68 a page, each page laid out the same. No rows: one page with the
// empty table.
void PrintDailyReport(util::PrintDevice& device, std::string_view dayCaption,
                      const std::vector<DailyRow>& rows);

// The text the word export puts on the clipboard: for every drug dispensed
// that day whose name is not blank, in ascending drug number, the drug's
// name, a line break, then for every line of the day holding it (ticket
// order, then line order) three spaces, the quantity, ":" and the ticket's
// recipient, and a line break. Built in one pass over the tickets.
std::string DailyWordText(const core::App& app, util::OleDate day);

class FormYaomy : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormYaomy";
  static constexpr std::string_view kCaption = "المنصرف اليومي";
  static constexpr std::string_view kExtractCaption = "استخراج";
  static constexpr std::string_view kPrintCaption = "طباعة";
  static constexpr std::string_view kWordCaption = "Export to word";
  static constexpr std::string_view kNumberHeader = "رقم الدواء";
  static constexpr std::string_view kDrugHeader = "الدواء";
  static constexpr std::string_view kDispensedHeader = "المنصرف";
  static constexpr int kNumberWidth = 1600;
  static constexpr int kDrugWidth = 3000;
  static constexpr int kDispensedWidth = 1200;
  // The visible height of the grid on its screen.
  static constexpr int kGridHeight = 6240;
  // The rows the grid is cleared to when a new day is chosen.
  static constexpr int kClearedRows = 501;
  static constexpr std::string_view kCopiedMessage =
      "تم نسخ  البيانات الي الذاكرة  قم من فضلك بلصفها الي كلف وورد للتنسيق والطباعة";

  // Opening: the grid's captions, widths and alignment; the run's chosen day
  // becomes today (its date part) and shows on CmdDate. The grid stays empty
  // until an extraction.
  explicit FormYaomy(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // CmdDate: the day dialog. A day before 1 January 2015 (or a cancel)
  // leaves the caption and the grid as they were; otherwise the day shows on
  // CmdDate, the grid is cleared and the extraction runs.
  void ChooseDay();
  // Command1: the day's totals fill the grid, then filler rows up to its
  // height. With no chosen day, the day dialog first; still none: nothing.
  void Extract();
  // Command2: the print preview of the grid's rows (the grid stays as it is).
  void Print();
  // Command3: the per-drug breakdown to the clipboard, then the message.
  void ExportToWord();
  // A click on a grid row: with a drug number above 0 in its column 0, that
  // drug becomes CurrentDrugNo and its tracking view opens for the day.
  void ClickRow(int row);

  // The caption of CmdDate: the chosen day as "DD-MM-YYYY".
  const std::string& CmdDate() const { return cmdDate_; }

  util::Grid xxx{"xxx", 2, 3};

 private:
  // The day dialog; true when it gave a day from 2015 on, which was then
  // extracted.
  bool ChooseDayAndExtract();

  core::App& app_;
  std::string cmdDate_;
};

// The daily report, modally.
void OpenDailyReport(core::App& app);

}  // namespace reports
