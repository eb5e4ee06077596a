/*
 * Computes each drug's stock balance at the end of a chosen day and prints the handover minutes
 * from it in one of two layouts. ComputeHandoverBalances adds each drug's opening balance and its
 * dated receipts, and subtracts its dispensed ticket lines, up to and including the day.
 * BuildHandoverList keeps the drugs whose balance is not zero, and that list feeds both
 * FillHandoverGrid and the two print routines. Each printed page draws its rules, headings,
 * statement and signatures, then its share of the list through PrintRows. The book and actual
 * columns both show the computed balance.
 */
#include "reports/handover.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/users.h"
#include "reports/print_fit.h"
#include "storage/helpers.h"
#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/interaction.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

// A one-column page prints 50 entries.
constexpr std::size_t kOneColumnRows = 50;
// A two-column page prints 100 entries: 50 in the right-hand block and 50 in the left-hand one.
constexpr std::size_t kTwoColumnRows = 100;

constexpr std::string_view kItem = "الصنف";
constexpr std::string_view kBook = "دفتري";
constexpr std::string_view kActual = "فعلي";
constexpr std::string_view kShortage = "عجز";
constexpr std::string_view kSurplus = "زيادة";
constexpr std::string_view kNotes = "ملاحظات";
constexpr std::string_view kExpiry = "صلاحية";
constexpr std::string_view kDateCaption = "تاريخ المحضر";
constexpr std::string_view kHandingOver = "المسلم";
constexpr std::string_view kReceiver = "المستلم";
constexpr std::string_view kCommittee = "اعضاء اللجنة";
constexpr std::string_view kChiefPharmacist = "الصيدلي الاول";
constexpr std::string_view kAdministrativeManager = "المدير الاداري";
constexpr std::string_view kDirector = "مدير المستشفي";

constexpr std::string_view kDirectorate = "مديرية الشئون الصحية بـ";
constexpr std::string_view kDirectorateTwoColumns = "مديرية الشئون الصحية بـ ";
constexpr std::string_view kTitle =
    "محضر تسليم وتسلم عهدة صيدلية العلاج علي نفقة الدولة والعلاج الاقتصادي";
constexpr std::string_view kTitleTwoColumns = "محضر تسليم وتسلم عهدة صيدلية العلاج علي نفقة الدولة";
constexpr std::string_view kStatement =
    "تم تسليم عدد    دفتر صحة 44 وعدد    دفتر 118 واقر الموقعون ادناه بصحة البيانات الواردة في "
    "هذا المحضر وعليه تنتقل العهدة  الي الموقع بالاستلام";
constexpr std::string_view kStatementTwoColumns =
    "تم تسليم عدد      دفتر صحة 44 وعدد      دفتر 118 واقر الموقعون ادناه بصحة البيانات الواردة "
    "في هذا المحضر وعليه تنتقل العهدة  الي الموقع بالاستلام";

constexpr double kHeadingSize = 11;
constexpr double kTableSize = 9;
// The two-column page's size: its 5 mm shortage and surplus cells and 30 mm
// name cells take no larger type.
constexpr double kTwoColumnSize = 7;

}  // namespace

std::vector<std::int64_t> ComputeHandoverBalances(const core::App& app, util::OleDate day) {
  const std::size_t drugs = app.drugs().capacity();
  // The vector is indexed by drug number 1..capacity; slot 0 stays unused.
  std::vector<std::int64_t> balance(drugs + 1, 0);

  const auto& tickets = app.tickets();
  const std::int32_t count = app.settings().ticketCount();
  // The scan stops at TicketCount or at the first ticket number the table does not hold, whichever
  // comes first.
  for (std::int32_t n = 1; n <= count && tickets.Contains(static_cast<std::size_t>(n)); ++n) {
    const storage::TicketRecord& t = tickets[static_cast<std::size_t>(n)];
    const double date = t.ticketDate();
    // Dates of 1 or below are skipped, which includes empty records dated 0. A ticket counts when
    // its calendar day is on or before the chosen day.
    if (!(date > 1) || util::DateOnly(date) > day) continue;
    for (int line = 1; line <= storage::TicketRecord::kLines; ++line) {
      const std::int16_t drug = t.drugIndex(line);
      if (drug < 1 || static_cast<std::size_t>(drug) > drugs) continue;
      // Dispensed quantities lower the balance.
      balance[static_cast<std::size_t>(drug)] -= t.quantity(line);
    }
  }

  const auto& receipts = app.receipts();
  // Every receipt record up to the capacity is read. Records without a date above 1 drop out at
  // the next check.
  for (std::size_t n = 1; n <= receipts.capacity(); ++n) {
    const storage::ReceiptRecord& r = receipts[n];
    const double date = r.receiptDate();
    if (!(date > 1) || util::DateOnly(date) > day) continue;
    for (int line = 1; line <= storage::ReceiptRecord::kLines; ++line) {
      const std::int32_t drug = r.lineDrug(line);
      if (drug < 1 || static_cast<std::size_t>(drug) > drugs) continue;
      balance[static_cast<std::size_t>(drug)] += r.lineQuantity(line);
    }
  }

  // The opening balance is added last. For example, opening 100, received 50 and dispensed 30 give
  // 120.
  for (std::size_t n = 1; n <= drugs; ++n) balance[n] += app.drugs()[n].openingBalance();
  return balance;
}

std::vector<HandoverEntry> BuildHandoverList(const core::App& app,
                                             const std::vector<std::int64_t>& balances) {
  std::vector<HandoverEntry> list;
  // Drug numbers are limited to both the drug table and the balances given.
  const std::size_t drugs = std::min(app.drugs().capacity(), balances.size() - 1);
  for (std::size_t n = 1; n <= drugs; ++n) {
    // Only zero balances are dropped. Negative balances stay in the list.
    if (balances[n] == 0) continue;
    HandoverEntry e;
    e.drug = static_cast<std::int32_t>(n);
    e.name = storage::CleanText(app.drugs()[n].drugName());
    e.balance = balances[n];
    e.balanceText = std::to_string(balances[n]);
    list.push_back(std::move(e));
  }
  return list;
}

void FillHandoverGrid(const std::vector<HandoverEntry>& list, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  grid.SetCols(5);
  grid.SetRows(1);
  util::GridSetHeaders(grid, {kItem, kBook, kActual, kShortage, kSurplus});
  for (const HandoverEntry& e : list) {
    // Shortage and surplus show 0 only for a positive balance; a negative balance leaves both
    // cells blank.
    const std::string zero = e.balance > 0 ? "0" : "";
    grid.AppendRow({e.name, e.balanceText, e.balanceText, zero, zero});
  }
}

int HandoverPages(std::size_t entries, std::size_t perPage) {
  // An empty list still gives one page with the empty table. For example, 101 entries at 50 a page
  // give 3 pages.
  if (entries == 0) return 1;
  return static_cast<int>((entries + perPage - 1) / perPage);
}

namespace {

// Where a block of the table prints its rows, in mm: the name's cell (its
// right edge is the cell's left + width; texts past the limit are made
// smaller), the book and actual balance cells, the shortage and surplus
// cells.
struct RowCells {
  // nameLimit is passed to PrintRightAlignedFitted together with the name cell.
  double nameWidth, nameLeft, nameLimit;
  double balanceWidth, bookLeft, actualLeft;
  double zeroWidth, shortageLeft, surplusLeft;
};

// Rows 1..rows of the block from list[first] on, 4 mm each below the
// titles at 20 mm; a positive balance shows no shortage and no surplus.
void PrintRows(util::PrintDevice& device, const std::vector<HandoverEntry>& list,
               std::size_t first, std::size_t rows, const RowCells& c) {
  // The loop stops at the block's row count or at the list's end. With 130 entries and first =
  // 100, only rows 1..30 print.
  for (std::size_t k = 1; k <= rows && first + k <= list.size(); ++k) {
    const HandoverEntry& e = list[first + k - 1];
    // Row 1 prints at 24 mm and row 50 at 220 mm, matching the 4 mm row rules.
    const double y = 20 + 4.0 * static_cast<double>(k);
    PrintRightAlignedFitted(device, e.name, c.nameWidth, c.nameLeft, y, c.nameLimit);
    util::PrintCentered(device, e.balanceText, c.balanceWidth, c.bookLeft, y);
    util::PrintCentered(device, e.balanceText, c.balanceWidth, c.actualLeft, y);
    if (e.balance > 0) {
      util::PrintCentered(device, "0", c.zeroWidth, c.shortageLeft, y);
      util::PrintCentered(device, "0", c.zeroWidth, c.surplusLeft, y);
    }
  }
}

}  // namespace

void PrintHandoverOneColumn(const core::App& app, util::PrintDevice& device,
                            const std::vector<HandoverEntry>& list, util::OleDate day) {
  const std::string hospital = storage::CleanText(app.settings().hospitalName());
  const std::string date = util::DateToYmdText(day);
  const int pages = HandoverPages(list.size(), kOneColumnRows);
  device.SetJobName("handover");
  for (int page = 1; page <= pages; ++page) {
    device.SetScaleModeMillimetres();
    device.SetFontBold(true);

    device.SetDrawWidth(5);
    // The rules at 20 and 24 mm bound the title band. The rule at 225 mm lies below the row area.
    for (double y : {20.0, 24.0, 225.0}) util::DrawHLine(device, 5, y, 190);
    for (double x : {5.0, 195.0}) util::DrawVLine(device, x, 20, 205);
    device.SetDrawWidth(3);
    // These rules separate the title cells printed below: item from 150, book from 120, actual
    // from 90, shortage from 80, surplus from 70 and notes from 20.
    for (double x : {150.0, 120.0, 90.0, 80.0, 70.0}) util::DrawVLine(device, x, 20, 205);
    // Fifty row rules, 4 mm apart, from 24 mm down to 220 mm.
    for (int i = 1; i <= 50; ++i) util::DrawHLine(device, 5, 20 + 4.0 * i, 190);
    device.SetDrawWidth(1);

    device.SetFontSize(kHeadingSize);
    util::PrintRightAligned(device, kDirectorate, 30, 157, 5);
    util::PrintRightAligned(device, hospital, 30, 153, 10);
    util::PrintCentered(device, kTitle, 150, 40, 15);
    // The caption is wider than its box at this size: it keeps off the date.
    PrintRightAlignedFitted(device, kDateCaption, 20, 30, 15, 31);
    util::PrintRightAligned(device, date, 20, 10, 15);
    util::PrintCentered(device, kNotes, 30, 90, 230);
    {
      const std::string_view signatures[] = {kHandingOver, kReceiver, kChiefPharmacist,
                                             kAdministrativeManager, kDirector};
      const double lefts[] = {160, 110, 70, 40, 15};
      for (std::size_t i = 0; i < 5; ++i) {
        util::PrintRightAligned(device, signatures[i], 20, lefts[i], 260);
      }
    }

    device.SetFontSize(kTableSize);
    util::PrintCentered(device, kStatement, 190, 10, 250);
    util::PrintCentered(device, kItem, 50, 150, 20.5);
    util::PrintCentered(device, kBook, 30, 120, 20.5);
    util::PrintCentered(device, kActual, 30, 90, 20.5);
    util::PrintCentered(device, kShortage, 10, 80, 20.5);
    util::PrintCentered(device, kSurplus, 10, 70, 20.5);
    util::PrintCentered(device, kNotes, 20, 20, 20.5);

    // Page p starts at entry 50 × (p − 1). The name cell starts at 150 mm with a 40 mm width, and
    // the balances go to 30 mm cells at 120 and 90.
    PrintRows(device, list, kOneColumnRows * static_cast<std::size_t>(page - 1), kOneColumnRows,
              {40, 150, 151, 30, 120, 90, 10, 80, 70});
    device.EndDoc();
  }
  // Bold is switched off once after the last page, not after each page.
  device.SetFontBold(false);
}

void PrintHandoverTwoColumns(const core::App& app, util::PrintDevice& device,
                             const std::vector<HandoverEntry>& list, util::OleDate day) {
  const std::string hospital = storage::CleanText(app.settings().hospitalName());
  const std::string date = util::DateToYmdText(day);
  const int pages = HandoverPages(list.size(), kTwoColumnRows);
  device.SetJobName("handover");
  for (int page = 1; page <= pages; ++page) {
    device.SetScaleModeMillimetres();
    device.SetFontBold(true);
    // A single 7-point size serves every text on this layout, headings included.
    device.SetFontSize(kTwoColumnSize);

    device.SetDrawWidth(3);
    for (double y : {20.0, 24.0, 225.0}) util::DrawHLine(device, 5, y, 200);
    for (int i = 1; i <= 50; ++i) util::DrawHLine(device, 5, 20 + 4.0 * i, 200);
    // The outer rules are at 5, 105 and 205 mm. Each block has its own column rules: 170, 155, 140
    // and 128 mm on the right, and 70, 55, 40 and 28 mm on the left.
    for (double x : {5.0, 105.0, 205.0, 70.0, 55.0, 40.0, 28.0, 170.0, 155.0, 140.0, 128.0}) {
      util::DrawVLine(device, x, 20, 205);
    }
    device.SetDrawWidth(1);

    util::PrintRightAligned(device, kDirectorateTwoColumns, 30, 157, 5);
    util::PrintRightAligned(device, hospital, 30, 155, 10);
    util::PrintRightAligned(device, kTitleTwoColumns, 100, 40, 15);
    util::PrintRightAligned(device, kDateCaption, 20, 30, 15);
    util::PrintRightAligned(device, date, 20, 10, 15);
    util::PrintRightAligned(device, kNotes, 20, 90, 230);
    util::PrintRightAligned(device, kStatementTwoColumns, 160, 10, 250);
    {
      const std::string_view signatures[] = {kHandingOver,    kReceiver,
                                             kCommittee,      kChiefPharmacist,
                                             kAdministrativeManager, kDirector};
      const double lefts[] = {170, 130, 100, 70, 40, 15};
      for (std::size_t i = 0; i < 6; ++i) {
        util::PrintRightAligned(device, signatures[i], 20, lefts[i], 260);
      }
    }

    // The right-hand block, then the left-hand one: left edges of the
    // item, book, actual, shortage, surplus and expiry titles.
    const double titleLefts[2][6] = {{170, 155, 140, 135, 130, 110}, {70, 55, 40, 35, 30, 10}};
    // The expiry column gets a title only; PrintRows fills no value into it.
    const double titleWidths[6] = {30, 15, 15, 5, 5, 20};
    const std::string_view titles[6] = {kItem, kBook, kActual, kShortage, kSurplus, kExpiry};
    for (const auto& lefts : titleLefts) {
      for (std::size_t i = 0; i < 6; ++i) {
        util::PrintCentered(device, titles[i], titleWidths[i], lefts[i], 20.5);
      }
    }

    const std::size_t first = kTwoColumnRows * static_cast<std::size_t>(page - 1);
    // The right-hand block takes the first 50 entries of the page, and the left-hand block the
    // next 50. On page 2 these are entries 100..149 and 150..199, counting from 0.
    PrintRows(device, list, first, 50, {30, 170, 171, 15, 155, 140, 5, 135, 130});
    PrintRows(device, list, first + 50, 50, {30, 70, 71, 15, 55, 40, 10, 30, 25});
    device.EndDoc();
  }
  device.SetFontBold(false);
}

void PrintHandoverMinutes(core::App& app, HandoverForm form) {
  const util::OleDate day = core::AskDate(app);
  // A cancelled dialog chose no day: there are no minutes to print.
  if (day < 1) return;
  // The chosen day is shown before the balances are computed.
  app.interaction().ShowMessage(util::FormatDayMonthYear(day));
  const std::vector<HandoverEntry> list = BuildHandoverList(app, ComputeHandoverBalances(app, day));
  // This message appears once the list is built, before the print preview starts.
  app.interaction().ShowMessage(kHandoverDone);
  util::PrintDevice& device = app.printer();
  // form is captured by value and picks the layout inside the printout.
  app.interaction().RunPrintout(device, [&app, &device, &list, day, form] {
    if (form == HandoverForm::OneColumn) {
      PrintHandoverOneColumn(app, device, list, day);
    } else {
      PrintHandoverTwoColumns(app, device, list, day);
    }
  });
}

}  // namespace reports
