/*
 * Builds the balances-and-rates list and shows it as a grid or as printed pages. BuildRatesList
 * first totals the dispensed quantity of each drug number over every ticket slot. It then makes
 * one entry per named drug, with its rate and cover as text. The app-level PrintBalancesAndRates
 * builds the list under a busy pointer and hands the printout to the interaction layer. The
 * printout calls PrintPage once per kRateEntriesPerPage entries. PrintPage limits the font size
 * for the table and restores the caller's size before it draws the rules.
 */
#include "reports/rates_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/platform.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

constexpr std::size_t kDrugSlots = storage::kMaxDrugs + 1;  // drug numbers 0..1500

// The page, in millimetres.
constexpr double kHeadingSize = 12;
constexpr double kTitleSize = 14;
constexpr double kTableTop = 29;
constexpr double kRowHeight = 4;
constexpr int kRightBlockRows = 59;
// Rule k lies at kTableTop + 4k, so the 61 rules run from 29 to 269, the same span as the 240 mm
// vertical rules.
constexpr int kHorizontalRules = 61;
constexpr double kRuleLeft = 10;
constexpr double kRuleLength = 180;
constexpr double kVerticalRuleLength = 240;
constexpr std::array<double, 10> kVerticalRules = {10, 25, 40, 55, 100, 101, 115, 130, 145, 190};
constexpr int kRuleWidth = 3;
// The signatures stand below the last row of the left block (its top at
// 269), so that a full page prints nothing over them.
constexpr double kSignatureY = 275;
// The room kept between a cell's text and its rules; the smallest size a
// text too wide for its cell is printed in.
constexpr double kCellMargin = 0.5;
constexpr double kSmallestSize = 5;
// The largest size whose Arabic letters stay between the rules of a 4 mm
// row; a larger size in force is printed in this one in the table.
constexpr double kLargestRowSize = 8;

// A cell's left edge and width, in millimetres.
struct Box {
  double left, width;
};
// A fixed text centred in its box at height y.
struct Label {
  Box box;
  double y;
  std::string_view text;
};
constexpr std::array<Label, 3> kHeadings = {{
    {{120, 100}, 5, "مديرية الشئون الصحية"},
    {{120, 100}, 10, "مستشفي"},
    {{120, 100}, 15, "صيدلية"},
}};
constexpr std::array<Label, 2> kSignatures = {{
    {{130, 20}, kSignatureY, "مسئول العهدة"},
    {{20, 20}, kSignatureY, "مدير المستشفي"},
}};
constexpr Label kTitle = {{50, 100}, 20, "ارصدة الصيدلية ومعدلات الصرف"};
constexpr Box kDateBox = {30, 20};
constexpr double kDateY = 20;

// A block of the table: the boxes of its column titles and of its entries.
struct Block {
  Box itemTitle, name, balance, rate, cover;
};
constexpr std::array<Block, 2> kBlocks = {{
    {{145, 50}, {145, 40}, {130, 15}, {115, 15}, {100, 15}},
    {{55, 50}, {55, 40}, {40, 15}, {25, 15}, {10, 15}},
}};
constexpr std::array<std::string_view, 4> kColumnTitles = {"الصنف", "رصيد حالي", "معدل شهري",
                                                           "يكفي لاشهر"};

// Centred in the box; a text wider than the box less its margins is printed
// in the largest smaller size that fits (by half points), the size in force
// kept afterwards.
void PrintInBox(util::PrintDevice& device, const Box& box, double top, std::string_view text) {
  // An empty text prints nothing, so an empty cell changes no font state.
  if (text.empty()) return;
  const double size = device.FontSize();
  const double room = box.width - 2 * kCellMargin;
  double fitted = size;
  // The device's size is lowered only to measure the text. With size 8 and a 15 mm box, the room
  // is 14 mm, and a text 16 mm wide at 8 points is tried at 7.5, 7 and so on until it fits or the
  // loop stops.
  while (fitted > kSmallestSize && device.TextWidth(text) > room) {
    fitted -= 0.5;
    device.SetFontSize(fitted);
  }
  // The size in force is put back before printing, and the fitted size goes to PrintCentered
  // instead; 0 is passed when the text fitted unchanged.
  device.SetFontSize(size);
  util::PrintCentered(device, text, box.width, box.left, top, fitted == size ? 0 : fitted);
}

// Prints one page holding entries first to first + 118. Entries 1 to 59 of the page fill rows 1 to
// 59 of the right block, and entries 60 to 119 fill rows 1 to 60 of the left block. For example, i
// = 59 has its top at 29 + 4·59 = 265, and i = 60 has its top at 29 + 4·1 = 33.
void PrintPage(util::PrintDevice& device, const RatesList& list, std::size_t first,
               const std::string& date) {
  device.SetScaleModeMillimetres();
  device.SetOrientation(util::PrintDevice::kPortrait);

  for (const Label& l : kHeadings) {
    util::PrintCentered(device, l.text, l.box.width, l.box.left, l.y, kHeadingSize);
  }
  for (const Label& l : kSignatures) {
    util::PrintCentered(device, l.text, l.box.width, l.box.left, l.y, kHeadingSize);
  }
  util::PrintCentered(device, kTitle.text, kTitle.box.width, kTitle.box.left, kTitle.y, kTitleSize);
  util::PrintCentered(device, date, kDateBox.width, kDateBox.left, kDateY, kTitleSize);

  // Read after the headings, which print in explicit sizes; the column titles and the entries use
  // this size, capped at kLargestRowSize.
  const double sizeInForce = device.FontSize();
  device.SetFontSize(std::min(sizeInForce, kLargestRowSize));
  for (const Block& block : kBlocks) {
    const std::array<Box, 4> boxes = {block.itemTitle, block.balance, block.rate, block.cover};
    for (std::size_t c = 0; c < boxes.size(); ++c) {
      PrintInBox(device, boxes[c], kTableTop, kColumnTitles[c]);
    }
  }

  for (int i = 1; i <= kRateEntriesPerPage; ++i) {
    const std::size_t index = first + static_cast<std::size_t>(i - 1);
    // A last page with fewer entries stops here, and its remaining rows stay empty but ruled.
    if (index >= list.entries.size()) break;
    const RateEntry& entry = list.entries[index];
    const bool right = i <= kRightBlockRows;
    const Block& block = kBlocks[right ? 0 : 1];
    const double top = kTableTop + kRowHeight * (right ? i : i - kRightBlockRows);
    PrintInBox(device, block.name, top, entry.name);
    PrintInBox(device, block.balance, top, std::to_string(entry.balance));
    PrintInBox(device, block.rate, top, entry.rate);
    PrintInBox(device, block.cover, top, entry.cover);
  }
  // Restored before the rules, so the caller's font size survives the page.
  device.SetFontSize(sizeInForce);

  device.SetDrawWidth(kRuleWidth);
  for (double x : kVerticalRules) util::DrawVLine(device, x, kTableTop, kVerticalRuleLength);
  for (int k = 0; k < kHorizontalRules; ++k) {
    util::DrawHLine(device, kRuleLeft, kTableTop + kRowHeight * k, kRuleLength);
  }
  device.SetDrawWidth(1);
  device.EndDoc();
}

}  // namespace

std::string NumberText(double value) {
  if (!std::isfinite(value)) return {};
  // Whole values print without a point, so 3.0 gives "3" rather than the "3.000000" of to_string.
  // The 1e15 bound keeps the cast to long long in range. Other values use %.15g, so 2.5 gives
  // "2.5" and 0.01 gives "0.01".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::int64_t RateMonths(const core::App& app) {
  const auto& tickets = app.tickets();
  // A missing ticket 1 counts from date 0.
  const double first = tickets.Contains(1) ? tickets[1].ticketDate() : 0;
  const std::int64_t days =
      static_cast<std::int64_t>(util::DateSerialNumber(app.Now())) - util::DateSerialNumber(first);
  // Integer division truncates toward zero: 95 days give 3 months, 29 days give 0. A first ticket
  // dated after today gives 0 or less, which BuildRatesList shows as "-".
  return days / 30;
}

RatesList BuildRatesList(const core::App& app) {
  std::array<std::int64_t, kDrugSlots> dispensed{};
  const auto& tickets = app.tickets();
  // Every slot up to capacity is read, whatever the ticket count, so a slot's lines count even if
  // it lies past the tickets in use.
  for (std::size_t n = 1; n <= tickets.capacity(); ++n) {
    const storage::TicketRecord& t = tickets[n];
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      // Negative drug numbers and numbers above 1500 are skipped. Drug 0 adds into slot 0, which
      // no entry reads.
      if (drug < 0 || static_cast<std::size_t>(drug) >= kDrugSlots) continue;
      dispensed[static_cast<std::size_t>(drug)] += t.quantity(line);
    }
  }

  RatesList list;
  list.months = RateMonths(app);
  const auto& drugs = app.drugs();
  // The cap keeps d inside dispensed even if the drug table is larger than kMaxDrugs.
  const std::size_t last = std::min(drugs.capacity(), kDrugSlots - 1);
  for (std::size_t d = 1; d <= last; ++d) {
    std::string name = storage::CleanText(drugs[d].drugName());
    // Drugs whose cleaned name is empty get no entry, so every entry has a name.
    if (name.empty()) continue;
    RateEntry entry;
    entry.drug = static_cast<std::int32_t>(d);
    entry.name = std::move(name);
    entry.balance = drugs[d].balance();
    if (list.months < 1) {
      entry.rate = entry.cover = "-";
    } else {
      // Halves go to even: 250 dispensed over 4 months is 62.5, which gives a rate of 62.
      double rate = storage::RoundHalfEven(static_cast<double>(dispensed[d]) /
                                           static_cast<double>(list.months));
      // A zero rate becomes 0.01 so the cover below never divides by zero; a balance of 30 then
      // gives a cover of 3000.
      if (rate == 0) rate = 0.01;
      double cover = storage::RoundHalfEven(entry.balance / rate, 1);
      // Cover is kept to one decimal only up to 4. With a rate of 62, a balance of 100 gives 1.6,
      // and a balance of 500 gives 8.1, which becomes 8.
      if (cover > 4) cover = storage::RoundHalfEven(cover);
      entry.rate = NumberText(rate);
      entry.cover = NumberText(cover);
    }
    list.entries.push_back(std::move(entry));
  }
  return list;
}

void FillRatesGrid(const RatesList& list, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  grid.SetCols(5);
  // Row 0 holds the captions, and the entries are appended below it in list order.
  grid.SetRows(1);
  grid.SetRow(0, {"رقم", std::string(kColumnTitles[0]), std::string(kColumnTitles[1]),
                  std::string(kColumnTitles[2]), std::string(kColumnTitles[3])});
  std::vector<util::GridRowCells> rows;
  rows.reserve(list.entries.size());
  for (const RateEntry& e : list.entries) {
    // The first column is the drug number, which the printed pages do not show.
    rows.push_back({{std::to_string(e.drug), {}},
                    {e.name, {}},
                    {std::to_string(e.balance), {}},
                    {e.rate, {}},
                    {e.cover, {}}});
  }
  grid.AppendRows(std::move(rows));
}

void PrintBalancesAndRates(util::PrintDevice& device, const RatesList& list, util::OleDate today) {
  device.SetJobName("rates");
  const std::string date = util::FormatDayMonthYear(today);
  std::size_t first = 0;
  // A do-while prints at least one page, so an empty list still gives a page with headings and
  // rules. With 120 entries, pages start at 0 and 119.
  do {
    PrintPage(device, list, first, date);
    first += kRateEntriesPerPage;
  } while (first < list.entries.size());
}

void PrintBalancesAndRates(core::App& app) {
  app.interaction().ShowMessage(kStartPrinting);
  RatesList list;
  {
    // The busy pointer lasts only while the list is built, not during the print preview.
    util::BusyPointer busy(app.platform());
    list = BuildRatesList(app);
  }
  util::PrintDevice& device = app.printer();
  const util::OleDate today = app.Now();
  app.interaction().RunPrintout(device, [&] { PrintBalancesAndRates(device, list, today); });
}

}  // namespace reports
