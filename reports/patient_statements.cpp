/*
 * Prints a patient's account statements on a print device measured in millimetres. The general and
 * kidney statements share PrintAccountStatement. It takes the grid's body rows whose cleaned
 * column-0 text is not empty, splits them into pages of 40, and gives each page the heading,
 * column titles, ruled table and cells. On the last page it adds the caller's totals and the
 * signatures. The A4 statement runs its own page loop and repeats the grid's header row on every
 * page. Every page ends its own job with EndDoc, and cell texts too wide for their box are shrunk
 * rather than cut.
 */
#include "reports/patient_statements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "reports/form_marid_drugs.h"
#include "reports/print_fit.h"
#include "storage/helpers.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

// The fixed margins of the account statements, mm.
constexpr double kX = 10;
constexpr double kY = 10;
constexpr double kTableTop = kY + 35;
constexpr double kRowHeight = 5;

constexpr std::string_view kTitle = "كشف حساب مريض";
constexpr std::string_view kNameCell = "اسم المريض  ";
constexpr std::string_view kNationalIdCell = "الرقم القومي";
constexpr std::string_view kFromCell = "من تاريخ";
constexpr std::string_view kToCell = "حتي تاريخ";
constexpr std::string_view kTotalInternal = "اجمالي الداخلي";
constexpr std::string_view kTotalExternal = "اجمالي الخارجي";
constexpr std::string_view kDifference = "الفارق";
constexpr std::string_view kDrug = "الدواء";
constexpr std::string_view kCount = "العدد";

struct Box {
  double left;
  double width;
};

struct Signature {
  Box box;
  std::string_view text;
};
constexpr std::array<Signature, 3> kSignatures = {{{{kX + 10, 40}, "مدير المستشفي"},
                                                   {{kX + 60, 40}, "رئيس القسم"},
                                                   {{kX + 140, 40}, "مسئول الصيدلية"}}};

// The text centred in its box; a text wider than the box is printed in the
// largest smaller size (by half points, down to kSmallestFittedSize) that
// the box holds, and never cut.
void PrintCenteredFitted(util::PrintDevice& device, std::string_view text, Box box, double top) {
  if (text.empty()) return;
  const double size = device.FontSize();
  double fitted = size;
  // The half-millimetre slack keeps text off the box's edges. The size drops by half points until
  // the text fits or the size reaches kSmallestFittedSize, so an overlong text at the floor size
  // is still printed whole.
  while (fitted > kSmallestFittedSize && device.TextWidth(text) > box.width - 0.5) {
    fitted = std::max(kSmallestFittedSize, fitted - 0.5);
    device.SetFontSize(fitted);
  }
  // The device's size is restored before printing, so the next cell starts from the original size.
  // The call passes 0 when no shrinking was needed and the fitted size otherwise.
  device.SetFontSize(size);
  util::PrintCentered(device, text, box.width, box.left, top, fitted == size ? 0 : fitted);
}

// A national number as the record holds it, whole numbers without a point.
std::string NationalIdText(double v) {
  // A zero, NaN or infinite value prints as "0" instead of going through CellNumberText.
  if (v == 0 || !std::isfinite(v)) return "0";
  return CellNumberText(v);
}

// The body rows with a drug number, in the grid's order.
std::vector<int> DrugRows(const util::Grid& grid) {
  std::vector<int> rows;
  // Row 0 is the header and is never counted. The returned indices point back into the grid, so
  // blank rows are skipped without renumbering.
  for (int row = 1; row < grid.Rows(); ++row) {
    if (!storage::CleanText(grid.Text(row, 0)).empty()) rows.push_back(row);
  }
  return rows;
}

int PagesFor(std::size_t rows, int perPage) {
  // An empty list still gives one page, so the heading, totals and signatures print. Otherwise the
  // count rounds up: 41 rows at 40 a page make 2 pages.
  if (rows == 0) return 1;
  return static_cast<int>((rows + static_cast<std::size_t>(perPage) - 1) /
                          static_cast<std::size_t>(perPage));
}

// The heading both account statements share: hospital, department, title
// and the patient's information table.
void PrintStatementHeading(const core::App& app, util::PrintDevice& device, std::int32_t patient) {
  // Scale, orientation, bold and size are set again on every page, because each page is a new job
  // after the previous EndDoc.
  device.SetScaleModeMillimetres();
  device.SetOrientation(util::PrintDevice::kPortrait);
  device.SetFontBold(false);
  device.SetFontSize(15);
  util::PrintCentered(device, storage::CleanText(app.settings().hospitalName()), 100, 100, 5);
  util::PrintCentered(device, storage::CleanText(app.settings().departmentName()), 100, 100, 12);
  util::PrintCentered(device, kTitle, 200, 0, 17);

  device.SetFontSize(12);
  util::PrintTableGrid(device, kX, kY + 20, 2, kRowHeight, 4, "35;35;55;55");
  // Labels sit at kY + 20 and values one row lower at kY + 25. Only the name and national number
  // get values, so the two date cells stay blank.
  util::PrintCentered(device, kNameCell, 55, kX + 125, kY + 20);
  util::PrintCentered(device, kNationalIdCell, 55, kX + 70, kY + 20);
  util::PrintCentered(device, kFromCell, 35, kX + 35, kY + 20);
  util::PrintCentered(device, kToCell, 35, kX, kY + 20);
  std::string name;
  std::string nationalId;
  // A patient number outside the table leaves the name and national number empty rather than
  // failing.
  if (patient >= 1 && app.patients().Contains(static_cast<std::size_t>(patient))) {
    const storage::PatientRecord& record = app.patients()[static_cast<std::size_t>(patient)];
    name = storage::CleanText(record.name());
    nationalId = NationalIdText(record.nationalId());
  }
  PrintCenteredFitted(device, name, {kX + 125, 55}, kY + 25);
  util::PrintCentered(device, nationalId, 55, kX + 70, kY + 25);
}

void PrintSignatures(util::PrintDevice& device) {
  for (const Signature& s : kSignatures) {
    // The signatures sit at kTableTop + 212, that is 257 mm, below the totals row at 250 mm.
    util::PrintCentered(device, s.text, s.box.width, s.box.left, kTableTop + 212);
  }
}

// One account statement: the column titles and boxes, the grid columns
// printed in them, the drug table's widths, and the totals drawn on the
// last page.
struct StatementLayout {
  std::vector<std::string_view> titles;
  std::vector<Box> boxes;
  std::vector<int> columns;
  std::string_view tableWidths;
  std::string_view jobName;
};

// printTotals is called once, on the last page only, after the rows and before the signatures.
template <class Totals>
void PrintAccountStatement(const core::App& app, util::PrintDevice& device, std::int32_t patient,
                           const util::Grid& grid, const StatementLayout& layout,
                           Totals&& printTotals) {
  const std::vector<int> rows = DrugRows(grid);
  const int pages = PagesFor(rows.size(), kStatementRowsPerPage);
  device.SetJobName(layout.jobName);
  for (int page = 0; page < pages; ++page) {
    PrintStatementHeading(app, device, patient);
    // titles, boxes and columns are indexed together, so boxes must have at least as many entries
    // as titles and columns.
    for (std::size_t c = 0; c < layout.titles.size(); ++c) {
      util::PrintCentered(device, layout.titles[c], layout.boxes[c].width, layout.boxes[c].left,
                          kTableTop);
    }
    util::PrintTableGrid(device, kX, kTableTop, kStatementRowsPerPage, kRowHeight, 4,
                         layout.tableWidths);
    // Page 1 holds rows[40..79]. Row i prints at kTableTop + 5 * i, so the first row lands at 50
    // mm, just under the titles at 45 mm.
    const std::size_t first = static_cast<std::size_t>(page) * kStatementRowsPerPage;
    for (int i = 1; i <= kStatementRowsPerPage; ++i) {
      const std::size_t at = first + static_cast<std::size_t>(i - 1);
      // On the last page the loop stops early, and the rest of the ruled table stays blank.
      if (at >= rows.size()) break;
      const double top = kTableTop + kRowHeight * i;
      for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        PrintCenteredFitted(device, grid.Text(rows[at], layout.columns[c]), layout.boxes[c], top);
      }
    }
    if (page == pages - 1) {
      printTotals();
      PrintSignatures(device);
    }
    // The job name is set once before the loop, but each page is closed as a job of its own here.
    device.EndDoc();
  }
}

}  // namespace

// Uses the same row selection and page split as the printing, so the count matches the pages
// printed.
int PatientStatementPages(const util::Grid& withdrawals) {
  return PagesFor(DrugRows(withdrawals).size(), kStatementRowsPerPage);
}

void PrintPatientStatement(const core::App& app, util::PrintDevice& device, std::int32_t patient,
                           const util::Grid& withdrawals, const StatementTotals& totals) {
  // The boxes run right to left: the drug at kX + 120 (60 mm wide), then 20 mm cells down to the
  // difference at kX. The width list runs the other way, ending with the 60 that matches the drug
  // box. Grid columns 1..7 fill the boxes, so column 0 is not printed.
  const StatementLayout layout{{kDrug, kCount, "س.داخلي", "س.خارجي", "ج.داخلي", "ج.خارجي", "الفرق"},
                               {{kX + 120, 60},
                                {kX + 100, 20},
                                {kX + 80, 20},
                                {kX + 60, 20},
                                {kX + 40, 20},
                                {kX + 20, 20},
                                {kX, 20}},
                               {1, 2, 3, 4, 5, 6, 7},
                               "20;20;20;20;20;20;60",
                               "patient-statement"};
  PrintAccountStatement(app, device, patient, withdrawals, layout, [&] {
    // The totals row's box starts at 249.5 mm and its text at 250 mm. Each 40 mm label has its 20
    // mm value in the box to its left: the internal label spans 150..190 and its value 130..150.
    util::PrintTableGrid(device, kX, kTableTop + 204.5, 1, kRowHeight, 3, "20;40;20;40;20;40");
    const double top = kTableTop + 205;
    util::PrintCentered(device, kTotalInternal, 40, kX + 140, top);
    util::PrintCentered(device, kTotalExternal, 40, kX + 80, top);
    util::PrintCentered(device, kDifference, 40, kX + 20, top);
    util::PrintCentered(device, totals.internal, 20, kX + 120, top);
    util::PrintCentered(device, totals.external, 20, kX + 60, top);
    util::PrintCentered(device, totals.difference, 20, kX, top);
  });
}

void PrintKidneyStatement(const core::App& app, util::PrintDevice& device, std::int32_t patient,
                          const util::Grid& withdrawals, const StatementTotals& totals) {
  // Grid columns 1, 2, 3 and 5 are printed, so column 5 (under "ج.داخلي" in the general statement)
  // appears here as the internal total.
  const StatementLayout layout{{kDrug, kCount, "سعر الداخلي", kTotalInternal},
                               {{kX + 120, 60}, {kX + 80, 40}, {kX + 40, 40}, {kX, 40}},
                               {1, 2, 3, 5},
                               "40;40;40;60",
                               "kidney-statement"};
  PrintAccountStatement(app, device, patient, withdrawals, layout, [&] {
    // One row of 80 and 100 mm: the label fills the 100 mm box at kX + 80 and the value the 80 mm
    // box at kX.
    util::PrintTableGrid(device, kX, kTableTop + 204.5, 1, kRowHeight, 3, "80;100");
    const double top = kTableTop + 205;
    util::PrintCentered(device, kTotalInternal, 100, kX + 80, top);
    util::PrintCentered(device, totals.internal, 80, kX, top);
  });
}

namespace {

// The A4 statement's layout, mm.
constexpr double kA4X = 10;
constexpr double kA4FirstRow = 50;
// The widths are separated by dashes, which is why PrintA4Row passes the SemicolonCommaDash
// option. The seven widths sum to 180 mm.
constexpr std::string_view kA4Widths = "20-20-20-20-20-70-10";
// The cells run right to left: grid column 0 in 10 mm at kA4X + 170, column 1 in 70 mm, then 20 mm
// cells down to kA4X. Unlike the other two statements, column 0 is printed.
constexpr std::array<Box, 7> kA4Cells = {{{kA4X + 170, 10},
                                          {kA4X + 100, 70},
                                          {kA4X + 80, 20},
                                          {kA4X + 60, 20},
                                          {kA4X + 40, 20},
                                          {kA4X + 20, 20},
                                          {kA4X, 20}}};
constexpr std::array<Box, 4> kA4Totals = {
    {{kA4X, 45}, {kA4X + 45, 45}, {kA4X + 90, 45}, {kA4X + 135, 45}}};

// One ruled row of the A4 statement: its box just above y + 5, then its
// cells at y + 5; returns the new y.
double PrintA4Row(util::PrintDevice& device, const util::Grid& grid, int row, double y) {
  // The box is drawn at y + 4.5 and its text at y + 5, the same half-millimetre offset as the
  // other statements' totals rows.
  util::PrintTableGrid(device, kA4X, y - 0.5 + kRowHeight, 1, kRowHeight, 8, kA4Widths,
                       util::WidthSeparators::SemicolonCommaDash);
  y += kRowHeight;
  for (std::size_t c = 0; c < kA4Cells.size(); ++c) {
    PrintCenteredFitted(device, grid.Text(row, static_cast<int>(c)), kA4Cells[c], y);
  }
  return y;
}

}  // namespace

int PatientDrugsStatementPages(const util::Grid& drugs) {
  return PagesFor(DrugRows(drugs).size(), kA4StatementRowsPerPage);
}

void PrintPatientDrugsStatement(const core::App& app, util::PrintDevice& device,
                                std::string_view patientName, std::string_view fromText,
                                std::string_view toText, const util::Grid& drugs,
                                const A4StatementTotals& totals) {
  const std::vector<int> rows = DrugRows(drugs);
  const int pages = PagesFor(rows.size(), kA4StatementRowsPerPage);
  // Hospital and department are cleaned once, outside the page loop.
  const std::string hospital = storage::CleanText(app.settings().hospitalName());
  const std::string department = storage::CleanText(app.settings().departmentName());
  device.SetJobName("patient-drugs");
  for (int page = 0; page < pages; ++page) {
    // Device settings are repeated per page because EndDoc closes the previous job.
    device.SetScaleModeMillimetres();
    device.SetOrientation(util::PrintDevice::kPortrait);
    device.SetFontBold(true);
    device.SetFontSize(14);
    util::PrintCentered(device, hospital, 90, kA4X + 90, 10);
    util::PrintCentered(device, department, 90, kA4X + 90, 20);
    device.SetFontSize(16);
    util::PrintCentered(device, kTitle, 180, kA4X, 30);
    device.SetFontSize(10);
    util::PrintCentered(device, FormMaridDrugs::kNameLabel, 20, kA4X + 160, 40);
    device.SetFontSize(12);
    PrintCenteredFitted(device, patientName, {kA4X + 110, 50}, 40);
    device.SetFontSize(10);
    util::PrintCentered(device, "من", 10, kA4X + 80, 40);
    util::PrintCentered(device, "الي", 10, kA4X + 50, 40);
    device.SetFontSize(12);
    util::PrintCentered(device, fromText, 20, kA4X + 60, 40);
    util::PrintCentered(device, toText, 20, kA4X + 30, 40);

    device.SetFontSize(10);
    double y = kA4FirstRow;
    // The header row prints at the top of every page when its first cell is not empty. The body
    // rows then follow straight below it, the first one at 55 mm with a header or 50 mm without.
    if (!storage::CleanText(drugs.Text(0, 0)).empty()) y = PrintA4Row(device, drugs, 0, y);
    const std::size_t first = static_cast<std::size_t>(page) * kA4StatementRowsPerPage;
    // end is clamped to the row count, so the last page prints only the rows that remain.
    const std::size_t end =
        std::min(rows.size(), first + static_cast<std::size_t>(kA4StatementRowsPerPage));
    for (std::size_t at = first; at < end; ++at) y = PrintA4Row(device, drugs, rows[at], y);

    // The totals follow the table: labels 10 mm and values 15 mm below the last printed row, so on
    // an empty list they sit just under the header.
    if (page == pages - 1) {
      // Labels and values pair by index with kA4Totals, left to right: total at kA4X, then seven,
      // fee and tender in 45 mm steps.
      const std::array<std::string_view, 4> labels = {FormMaridDrugs::kTotalLabel,
                                                      FormMaridDrugs::kSevenLabel,
                                                      FormMaridDrugs::kFeeLabel, "مناقصة"};
      const std::array<std::string_view, 4> values = {totals.total, totals.seven, totals.fee,
                                                      totals.tender};
      device.SetFontSize(12);
      for (std::size_t i = 0; i < labels.size(); ++i) {
        util::PrintCentered(device, labels[i], kA4Totals[i].width, kA4Totals[i].left, y + 10);
      }
      device.SetFontSize(15);
      for (std::size_t i = 0; i < values.size(); ++i) {
        util::PrintCentered(device, values[i], kA4Totals[i].width, kA4Totals[i].left, y + 15);
      }
    }
    // As in the other statements, each page is ended as a separate job.
    device.EndDoc();
  }
}

}  // namespace reports
