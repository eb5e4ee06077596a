/*
 * Produces the daily dispensing report: per-drug totals for one calendar day, their printed pages,
 * and a per-drug breakdown text for the clipboard. FillDailyReport and DailyWordText each scan the
 * day's tickets through ForEachTicketOfDay and gather results in arrays indexed by drug number.
 * The printout does not rescan; it prints DailyRowsOf the grid, so it shows whatever the grid last
 * held. FormYaomy keeps the chosen day in App (shared with the tracking view opened by ClickRow).
 * Its Extract, ChooseDay, Print and ExportToWord all work from that day or from the grid filled
 * for it.
 */
#include "reports/form_yaomy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "core/users.h"
#include "reports/form_track_item_inoot.h"
#include "reports/recipient_name.h"
#include "storage/data_files.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"
#include "util/platform.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

// Arrays are indexed directly by drug number, so slot 0 exists. It never reaches the grid or the
// text.
constexpr std::size_t kDrugSlots = storage::kMaxDrugs + 1;  // drug numbers 0..1500
constexpr std::string_view kLineBreak = "\r\n";

// Tickets 1..TicketCount, within the table.
std::size_t CountedTickets(const core::App& app) {
  const std::int32_t count = app.settings().ticketCount();
  // A ticket count of 0 or below means no tickets. A count above the table's capacity is cut down
  // to the capacity.
  if (count < 1) return 0;
  return std::min(static_cast<std::size_t>(count), app.tickets().capacity());
}

// Calls fn(ticket) for each ticket of 1..TicketCount dated on the day.
template <class Fn>
void ForEachTicketOfDay(const core::App& app, util::OleDate day, Fn&& fn) {
  const double wanted = util::DateOnly(day);
  const auto& tickets = app.tickets();
  for (std::size_t n = 1, last = CountedTickets(app); n <= last; ++n) {
    const storage::TicketRecord& t = tickets[n];
    // The ticket's date is truncated, so a ticket dated 45000.75 counts on day 45000 together with
    // one dated 45000.0.
    if (std::trunc(t.ticketDate()) == wanted) fn(t);
  }
}

// A recipient number as the breakdown writes it: whole numbers without a
// decimal point, other values as the shortest decimal that reads back.
std::string NumberText(double v) {
  // Whole values inside ±1e15 fit in long long and print without a point, so 42.0 gives "42". A
  // value such as 42.5 goes to to_chars.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
    return std::to_string(static_cast<long long>(v));
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  // Without a format argument, to_chars writes the shortest text that reads back to the same
  // value. On an error the result is an empty text.
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The first `count` characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t chars = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Stops at the lead byte of character count + 1, so the last kept character stays whole. For
    // three 2-byte characters and count 2, the loop breaks at byte 4. A count of 0 gives an empty
    // text.
    if ((byte & 0xC0) != 0x80) {
      if (chars == count) break;
      ++chars;
    }
  }
  return std::string(text.substr(0, at));
}

// The layout of the printed page, in millimetres.
constexpr int kRowsPerBlock = 34;
// A page holds 68 rows: 34 in the left block and 34 in the right one.
constexpr int kRowsPerPage = 2 * kRowsPerBlock;
constexpr double kTableTop = 15;
constexpr double kRowHeight = 7;
constexpr double kTableBottom = 260;
constexpr double kRuleLeft = 5;
constexpr double kRuleRight = 199.7;
// The 36 rules, 7 mm apart from 15 mm, end at 15 + 7 × 35 = 260 mm, which is kTableBottom. They
// bound the title band and the 34 row bands.
constexpr int kHorizontalRules = 36;
// The rules at 99.5 and 100 lie half a millimetre apart, which gives a doubled rule between the
// two blocks.
constexpr std::array<double, 8> kVerticalRules = {5, 15, 80, 100, 99.5, 110, 180, 200};
constexpr double kFontSize = 12;
// The space kept between a cell's text and its rules, and the smallest size
// a text too wide for its cell is printed in.
constexpr double kCellMargin = 0.5;
// Shrinking stops at this size even when the text still overflows its cell.
constexpr double kSmallestFontSize = 6;
constexpr int kLineWidth = 10;

struct Cell {
  double left, width;
};
struct Block {
  Cell number, name, quantity;
  double numberTitleX, nameTitleX, quantityTitleX;
};
// kBlocks[0] serves page rows 1..34 and kBlocks[1] serves rows 35..68. Each block gives the cells
// and the title x positions of one half of the table.
constexpr std::array<Block, 2> kBlocks = {{
    {{5, 10}, {15, 65}, {80, 20}, 8, 40, 84},
    {{100, 10}, {115, 65}, {180, 20}, 103, 140, 184},
}};
constexpr double kTitleY = 16;
constexpr std::string_view kNumberTitle = "رقم";
constexpr std::string_view kNameTitle = "الصنف";
constexpr std::string_view kQuantityTitle = "المنصرف";
constexpr std::size_t kPrintedNameChars = 20;

struct Label {
  double x, y;
  std::string_view text;
};
constexpr std::array<Label, 4> kHeadings = {{
    {180, 6, "مديرية صحة"},
    {140, 6, "مستشفي"},
    {90, 6, "صيدلية"},
    {40, 6, "منصرف يوم"},
}};
constexpr double kDayX = 12;
constexpr double kDayY = 6;
constexpr std::array<Label, 3> kSignatures = {{
    {170, 260, "مسئولو العهدة"},
    {100, 260, "رئيس القسم"},
    {30, 260, "مدير المستشفي"},
}};

void PrintAt(util::PrintDevice& device, double x, double y, std::string_view text) {
  device.SetCurrentX(x);
  device.SetCurrentY(y);
  device.Print(text);
}

// Centred in the cell. A text wider than the cell less a margin on each
// side is printed smaller, so that it never runs over the cell's rules.
void PrintInCell(util::PrintDevice& device, const Cell& cell, double top, std::string_view text) {
  const double room = cell.width - 2 * kCellMargin;
  const double size = device.FontSize();
  double fitted = size;
  // The font steps down by 0.5 point, and the text is measured again at each size. For example, a
  // name too wide at 12 and 11.5 but fitting at 11 is printed at 11.
  while (fitted > kSmallestFontSize && device.TextWidth(text) > room) {
    fitted -= 0.5;
    device.SetFontSize(fitted);
  }
  // The device goes back to the original size, so every cell starts measuring at 12 points.
  // PrintCentered gets the fitted size only when it differs, and 0 otherwise.
  device.SetFontSize(size);
  util::PrintCentered(device, text, cell.width, cell.left, top, fitted == size ? 0 : fitted);
}

void PrintPage(util::PrintDevice& device, std::string_view dayCaption,
               const std::vector<DailyRow>& rows, std::size_t first) {
  device.SetScaleModeMillimetres();
  device.SetOrientation(util::PrintDevice::kPortrait);
  device.SetFontBold(true);
  device.SetFontSize(kFontSize);
  device.SetDrawWidth(kLineWidth);

  for (const Label& heading : kHeadings) PrintAt(device, heading.x, heading.y, heading.text);
  PrintAt(device, kDayX, kDayY, dayCaption);

  for (int k = 0; k < kHorizontalRules; ++k) {
    const double y = kTableTop + kRowHeight * k;
    device.Line(kRuleLeft, y, kRuleRight, y);
  }
  for (double x : kVerticalRules) device.Line(x, kTableTop, x, kTableBottom);

  for (const Block& block : kBlocks) {
    PrintAt(device, block.numberTitleX, kTitleY, kNumberTitle);
    PrintAt(device, block.nameTitleX, kTitleY, kNameTitle);
    PrintAt(device, block.quantityTitleX, kTitleY, kQuantityTitle);
  }

  // Because place restarts at 1 for the right block, r = 35 prints at 15 + 7 = 22 mm, the same
  // height as r = 1, just below the titles at 16 mm.
  for (int r = 1; r <= kRowsPerPage; ++r) {
    const std::size_t index = first + static_cast<std::size_t>(r - 1);
    if (index >= rows.size()) break;
    const Block& block = kBlocks[r <= kRowsPerBlock ? 0 : 1];
    const int place = r <= kRowsPerBlock ? r : r - kRowsPerBlock;
    const double top = kTableTop + kRowHeight * place;
    const DailyRow& row = rows[index];
    PrintInCell(device, block.number, top, row.number);
    PrintInCell(device, block.name, top,
                FirstCharacters(storage::CleanText(row.name), kPrintedNameChars));
    PrintInCell(device, block.quantity, top, row.quantity);
  }

  for (const Label& signature : kSignatures) {
    PrintAt(device, signature.x, signature.y, signature.text);
  }
  // EndDoc ends each page, so every call adds one page to the job.
  device.EndDoc();
}

void SetDailyHeaders(util::Grid& grid) {
  grid.SetCols(3);
  util::GridSetHeaders(
      grid, {FormYaomy::kNumberHeader, FormYaomy::kDrugHeader, FormYaomy::kDispensedHeader});
  grid.SetColWidth(0, FormYaomy::kNumberWidth);
  grid.SetColWidth(1, FormYaomy::kDrugWidth);
  grid.SetColWidth(2, FormYaomy::kDispensedWidth);
  util::GridCenterAllColumns(grid);
}

}  // namespace

void FillDailyReport(const core::App& app, util::OleDate day, util::Grid& grid) {
  // One zeroed total per drug number, summed as 64-bit so that many large quantities cannot
  // overflow the int16 range of the drug indexes.
  std::array<std::int64_t, kDrugSlots> totals{};
  ForEachTicketOfDay(app, day, [&totals](const storage::TicketRecord& t) {
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      // Index 0 gathers the empty lines; a number beyond the table (a
      // damaged record) has no total.
      if (drug < 0 || static_cast<std::size_t>(drug) >= kDrugSlots) continue;
      totals[static_cast<std::size_t>(drug)] += t.quantity(line);
    }
  });

  util::Grid::Batch batch(grid);
  SetDailyHeaders(grid);
  // SetRows(1) drops every earlier data row and filler row before the new rows are appended.
  grid.SetRows(1);
  std::vector<util::GridRowCells> rows;
  // Counting down from 1500 gives the descending order. The loop stops once drug reaches 0,
  // because 0 >= 1 fails.
  for (std::size_t drug = kDrugSlots - 1; drug >= 1; --drug) {
    // Drugs whose net total for the day is 0 or below get no row.
    if (totals[drug] <= 0) continue;
    const auto number = static_cast<std::int32_t>(drug);
    rows.push_back({{std::to_string(number), {}},
                    {DrugNameOf(app, number), {}},
                    {std::to_string(totals[drug]), {}}});
  }
  grid.AppendRows(std::move(rows));
}

std::vector<DailyRow> DailyRowsOf(const util::Grid& grid) {
  std::vector<DailyRow> rows;
  // Row 0 is the caption row. Rows with no text, such as the filler rows from GridPadRows, are
  // skipped.
  for (int row = 1; row < grid.Rows(); ++row) {
    if (util::GridRowText(grid, row).empty()) continue;
    rows.push_back({grid.Text(row, 0), grid.Text(row, 1), grid.Text(row, 2)});
  }
  return rows;
}

void PrintDailyReport(util::PrintDevice& device, std::string_view dayCaption,
                      const std::vector<DailyRow>& rows) {
  device.SetJobName("daily-" + std::string(dayCaption));
  std::size_t first = 0;
  // The do-while prints one page even for no rows. For 70 rows, pages start at rows 0 and 68.
  do {
    PrintPage(device, dayCaption, rows, first);
    first += kRowsPerPage;
  } while (first < rows.size());
}

std::string DailyWordText(const core::App& app, util::OleDate day) {
  std::vector<std::string> entries(kDrugSlots);
  ForEachTicketOfDay(app, day, [&entries](const storage::TicketRecord& t) {
    // The recipient is written as its number, formatted once per ticket, not as a name.
    const std::string recipient = NumberText(t.patientIndex());
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      // Unlike the totals, empty lines (drug 0) are skipped here.
      if (drug < 1 || static_cast<std::size_t>(drug) >= kDrugSlots) continue;
      std::string& list = entries[static_cast<std::size_t>(drug)];
      // Each line appends "   <quantity>:<recipient>" to its drug's list, so two lines of drug 12
      // give "   5:3   2:7" on one text line.
      list.append("   ").append(std::to_string(t.quantity(line))).append(":").append(recipient);
    }
  });
  std::string text;
  for (std::size_t drug = 1; drug < kDrugSlots; ++drug) {
    if (entries[drug].empty()) continue;
    const std::string name = DrugNameOf(app, static_cast<std::int32_t>(drug));
    // A drug with entries but a blank name is left out of the text entirely.
    if (name.empty()) continue;
    text.append(name).append(kLineBreak).append(entries[drug]).append(kLineBreak);
  }
  return text;
}

FormYaomy::FormYaomy(core::App& app) : app_(app) {
  SetDailyHeaders(xxx);
  xxx.SetHeight(kGridHeight);
  // The day is stored in App, where Extract, ExportToWord and the tracking view read it.
  app_.chosenDay = util::DateOnly(app_.Now());
  cmdDate_ = util::FormatDayMonthYear(app_.chosenDay);
}

void FormYaomy::ChooseDay() { ChooseDayAndExtract(); }

bool FormYaomy::ChooseDayAndExtract() {
  core::AskDate(app_);
  // Any day before 1 January 2015 counts as no choice. The method returns false with the caption
  // and the grid unchanged.
  if (app_.chosenDay < util::MakeDate(2015, 1, 1)) return false;
  cmdDate_ = util::FormatDayMonthYear(app_.chosenDay);
  {
    util::Grid::Batch batch(xxx);
    // Cutting the grid to 1 row and then growing it to 501 replaces every old row with an empty
    // one.
    xxx.SetRows(1);
    xxx.SetRows(kClearedRows);
  }
  Extract();
  return true;
}

void FormYaomy::Extract() {
  // A chosenDay of 0 means no day has been chosen yet.
  if (app_.chosenDay == 0) {
    // A day taken in the dialog was extracted there; an early day the
    // dialog ignored is extracted here all the same.
    if (ChooseDayAndExtract() || app_.chosenDay == 0) return;
  }
  // Reached for a day set earlier, or for an early day that the dialog left without extracting.
  util::BusyPointer busy(app_.platform());
  util::Grid::Batch batch(xxx);
  FillDailyReport(app_, app_.chosenDay, xxx);
  util::GridPadRows(xxx);
}

void FormYaomy::Print() {
  // The rows are copied from the grid as it stands now, without filler rows, before the printout
  // runs.
  const std::vector<DailyRow> rows = DailyRowsOf(xxx);
  util::PrintDevice& device = app_.printer();
  app_.interaction().RunPrintout(device, [&] { PrintDailyReport(device, cmdDate_, rows); });
}

void FormYaomy::ExportToWord() {
  app_.platform().SwitchKeyboardToArabic();
  const std::string text = DailyWordText(app_, app_.chosenDay);
  app_.platform().SetClipboardText(text);
  app_.interaction().ShowMessage(kCopiedMessage);
}

void FormYaomy::ClickRow(int row) {
  if (row < 1 || row >= xxx.Rows()) return;
  // Column 0 holds the drug number. Caption, filler or unreadable cells give 0 or below and are
  // ignored.
  const std::int32_t drug = util::SafeLong(xxx.Number(row, 0));
  if (drug <= 0) return;
  app_.currentDrugNo = drug;
  // Both bounds are the chosen day, so the tracking view shows lines of that day only.
  FormTrackItemInoot tracking(app_, app_.chosenDay, app_.chosenDay);
  app_.interaction().RunModal(tracking);
}

void OpenDailyReport(core::App& app) {
  FormYaomy screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
