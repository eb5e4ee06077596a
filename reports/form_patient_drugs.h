#pragma once
// The day table: for one calendar day, the recipients against the drugs they
// received, with the quantities handed out; shown on the screen and saved as
// a semicolon-separated file on the desktop.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace reports {

// The table of a day. Row 0 holds the captions: an empty cell, then the
// cleaned names of the drugs that some recipient received a non-zero total
// of, in ascending drug number. Then one row per recipient (ascending
// recipient number) with a quantity in one of those columns: the
// recipient's trimmed name, then per drug the summed quantity, or nothing
// when no line of that recipient held the drug. Every recipient number from
// 1 up and every drug number from 1 up has its place (the table holds only
// what the day has); lines without a recipient (number below 1) have no row.
struct DayTable {
  // One filled cell of a recipient's row.
  struct Cell {
    int column;  // 1..
    std::int64_t quantity;
  };

  std::vector<std::int32_t> drugs;       // the drug of each column 1..
  std::vector<std::string> drugNames;    // the caption of each column 1..
  std::vector<std::int64_t> recipients;  // the recipient of each row 1..
  std::vector<std::string> names;        // the name of each row 1..
  // The filled cells of each row 1.., in column order.
  std::vector<std::vector<Cell>> cells;

  int Rows() const { return static_cast<int>(recipients.size()) + 1; }
  int Cols() const { return static_cast<int>(drugs.size()) + 1; }
  // Every cell's text, row 0 the captions.
  std::vector<std::vector<std::string>> Texts() const;
};

// One pass over the tickets: every line of the tickets dated on that day
// (its time cut off, the exact date compared).
DayTable BuildDayTable(const core::App& app, util::OleDate day);

// The table into the grid, from its cell (0, 0): the grid has at least
// minRows rows and minCols columns, more when the table has them; the cells
// beyond the table are empty.
void PlaceDayTable(const DayTable& table, util::Grid& grid, int minRows = 0, int minCols = 0);

// The lines of the saved file: each row of the table, each of its cells
// followed by ";".
std::vector<std::string> DayTableLines(const DayTable& table);

class FormPatientDrugs : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormPatientDrugs";
  static constexpr std::string_view kCaption = "الادوية المنصرفة للمرضي هذا اليوم";
  static constexpr std::string_view kStartCaption = "Start";
  static constexpr std::string_view kSaveCaption = "Save";
  static constexpr std::string_view kFileName = "Drugs2Day.csv";
  static constexpr std::string_view kSavedMessage =
      "Saved to desk top in file named  Drugs2Day.csv";
  static constexpr int kNameWidth = 2500;
  // The grid shows at least this many rows and columns.
  static constexpr int kGridRows = 501;
  static constexpr int kGridCols = 101;

  // Opening: column 0 of the grid 2500 twips wide.
  explicit FormPatientDrugs(core::App& app);
  std::string_view ScreenName() const override { return kName; }

  // Command1: the day dialog, then the day's table fills the grid. A
  // cancelled dialog changes nothing.
  void Start();
  // CmdSave: the table shown is written to "Drugs2Day.csv" on the desktop
  // and the message shown; saving again writes the same file.
  void Save();

  const DayTable& table() const { return table_; }

  util::Grid Xxx{"Xxx", 2, 2};

 private:
  core::App& app_;
  DayTable table_;
};

// The day table, modally.
void OpenPatientDrugs(core::App& app);

}  // namespace reports
