/*
 * Builds and prints the accounts list. FillAccounts walks the tickets from the highest number down
 * and keeps each ticket of the chosen classification whose day lies in from..to. It writes one
 * grid row per ticket: the recipient's name, the ticket number, the value at the drug prices, the
 * value with the factor, and their difference, all as text. PrintAccountsStatement reads that grid
 * back 40 rows a page and totals each page in hundredths. Formcalcu holds the category text and
 * the two dates; each change to them empties the grid through ClearList, so the list only ever
 * matches the current choice once OK fills it again.
 */
#include "reports/accounts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/form_print.h"
#include "core/users.h"
#include "dispensing/patients.h"
#include "dispensing/ticket_money.h"
#include "reports/print_fit.h"
#include "storage/helpers.h"
#include "storage/ticket_record.h"
#include "util/dates.h"
#include "util/grid_helpers.h"
#include "util/numbers.h"
#include "util/platform.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

// The page count and the print loop both use this. For example, 81 tickets give (81 + 39) / 40 = 3
// pages, and the third page holds only row 81.
constexpr int kRowsPerPage = 40;

constexpr std::string_view kNameCaption = "الاسم";
constexpr std::string_view kTicketCaption = "رقم التذكرة";
constexpr std::string_view kInternalCaption = "داخلي";
constexpr std::string_view kExternalCaption = "خارجي";
constexpr std::string_view kDifferenceCaption = "فارق";
constexpr std::string_view kTitle = "بيان المنصرف الشهري";
constexpr std::string_view kMonthCaption = "الشهر";
constexpr std::string_view kCategoryCaption = "التصنيف";
constexpr std::string_view kTotalInternal = "اجمالي الداخلي";
constexpr std::string_view kTotalExternal = "اجمالي الخارجي";
constexpr std::string_view kTotalDifference = "الفارق";
constexpr std::string_view kDirector = "مدير المستشفي";

// The grid's widths, twips.
constexpr int kBlankWidth = 200;
constexpr int kNameWidth = 4600;
constexpr int kNumberWidth = 1500;

// The shortest decimal, without exponent, that reads back as the 4-byte
// value ("107", "7.5", "0").
std::string FloatText(float v) {
  // Infinity and NaN print as "0" rather than as words.
  if (!std::isfinite(v)) return "0";
  // This also catches -0.0, since it compares equal to 0, so "-0" never reaches a cell.
  if (v == 0) return "0";
  std::array<char, 64> text{};
  // With the fixed format and no precision, to_chars writes the fewest digits that read back as
  // the same float. For example, 7.5f gives "7.5" and 107.0f gives "107".
  const auto [end, ec] =
      std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc{}) return "0";
  return std::string(text.data(), end);
}

// The same for a double.
std::string DoubleText(double v) {
  if (!std::isfinite(v) || v == 0) return "0";
  std::array<char, 64> text{};
  const auto [end, ec] =
      std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  // When the fixed text does not fit the 64 characters, to_chars reports an error and the cell
  // shows "0".
  if (ec != std::errc{}) return "0";
  return std::string(text.data(), end);
}

// The trimmed name of recipient record `patient`; empty for a number that
// is not a whole record number of the recipient table.
std::string RecipientName(const core::App& app, double patient) {
  // The negated comparison also rejects NaN. Both 0 and 3.5 give an empty name, as does any number
  // above the table's capacity.
  if (!(patient >= 1) || patient != std::floor(patient) ||
      patient > static_cast<double>(app.patients().capacity())) {
    return {};
  }
  return storage::CleanText(app.patients()[static_cast<std::size_t>(patient)].name());
}

// A cell's value in hundredths: the cells hold values of 2 decimals, so the
// page totals add whole hundredths and carry no binary remainders.
std::int64_t Hundredths(std::string_view cell) {
  // For example, a cell reading "7.5" gives 750, so summing 40 rows adds whole integers with no
  // float drift.
  return static_cast<std::int64_t>(std::llround(util::LeadingNumber(cell) * 100.0));
}

std::string HundredthsText(std::int64_t cents) {
  // For example, 1234 hundredths print as "12.34".
  return DoubleText(static_cast<double>(cents) / 100.0);
}

}  // namespace

void SetAccountsHeaders(util::Grid& grid) {
  grid.SetCols(6);
  util::GridSetHeaders(grid, {"", kNameCaption, kTicketCaption, kInternalCaption,
                              kExternalCaption, kDifferenceCaption});
  grid.SetColWidth(0, kBlankWidth);
  grid.SetColWidth(1, kNameWidth);
  for (int col = 2; col <= 5; ++col) grid.SetColWidth(col, kNumberWidth);
  util::GridCenterAllColumns(grid);
  // This has to come after GridCenterAllColumns; otherwise the centering would override the name
  // column's alignment.
  grid.SetColAlignment(1, util::Grid::kAlignGeneral);
}

void FillAccounts(const core::App& app, std::int32_t classification, util::OleDate from,
                  util::OleDate to, util::Grid& grid) {
  util::Grid::Batch batch(grid);
  SetAccountsHeaders(grid);
  // This keeps only the caption row, so rows from a previous listing never mix with the new ones.
  grid.SetRows(1);
  const auto& tickets = app.tickets();
  // Ticket numbers run from 1 to the settings' count; numbers the table does not hold are skipped
  // on the next line.
  const std::int32_t count = app.settings().ticketCount();
  std::vector<std::string> row(6);
  // From the highest ticket down: the rows go in the order they are shown.
  for (std::int32_t n = count; n >= 1; --n) {
    if (!tickets.Contains(static_cast<std::size_t>(n))) continue;
    const storage::TicketRecord& t = tickets[static_cast<std::size_t>(n)];
    if (t.classification() != classification) continue;
    const util::OleDate day = util::DateOnly(t.ticketDate());
    // Only the day part is compared, so a ticket at any hour of the `to` day is still listed.
    if (day < from || day > to) continue;
    row[1] = RecipientName(app, t.patientIndex());
    row[2] = std::to_string(n);
    row[3] = FloatText(storage::Round2(dispensing::TicketTenderValue(t, app.drugs())));
    row[4] = FloatText(storage::Round2(dispensing::TicketPatientTotal(t, app.drugs())));
    // The difference is taken from the two texts as written, not from the unrounded values, so the
    // shown difference always matches the shown columns 3 and 4.
    row[5] = FloatText(storage::Round2(util::LeadingNumber(row[4]) - util::LeadingNumber(row[3])));
    grid.AppendRow(row);
  }
}

int AccountsStatementPages(int tickets) {
  // An empty or negative count still prints one page with captions and zero totals.
  if (tickets <= 0) return 1;
  return (tickets + kRowsPerPage - 1) / kRowsPerPage;
}

std::string YearAndMonthName(util::OleDate date) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "يناير", "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
      "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
  const util::CivilDateTime c = util::ToCivil(util::DateOnly(date));
  // ToCivil's month 1..12 indexes the table as 0..11; for example, a date in March of 2024 gives
  // "2024-مارس".
  return std::to_string(c.year) + "-" + std::string(kMonths[static_cast<std::size_t>(c.month - 1)]);
}

void PrintAccountsStatement(const core::App& app, util::PrintDevice& device,
                            const util::Grid& grid, std::string_view classificationLabel,
                            util::OleDate from) {
  const double x = app.settings().printLeft();
  // The page is laid out from 20 mm above the top offset; an offset below
  // 20 mm would put the heading above the paper, so the page then starts at
  // the paper's top.
  const double t = std::max(0.0, static_cast<double>(app.settings().printTop()) - 20.0);
  const std::string hospital = storage::CleanText(app.settings().hospitalName());
  const std::string department = storage::CleanText(app.settings().departmentName());
  const std::string month = YearAndMonthName(from);
  // The caption row is not counted.
  const int listed = grid.Rows() - 1;
  const int pages = AccountsStatementPages(listed);

  device.SetJobName("accounts");
  for (int page = 1; page <= pages; ++page) {
    // For example, page 2 starts at body row 41.
    const int first = 1 + kRowsPerPage * (page - 1);
    device.SetScaleModeMillimetres();

    device.SetFontSize(15);
    util::PrintCentered(device, hospital, 100, 100, t + 5);
    util::PrintCentered(device, department, 100, 100, t + 12);
    util::PrintCentered(device, kTitle, 200, x, t + 17);

    device.SetFontSize(12);
    // The heading strip has four 45 mm cells laid out right to left: the month caption at x + 135,
    // the month at x + 90, the category caption at x + 45 and the label at x.
    util::PrintTableGrid(device, x, t + 24.5, 1, 7.5, 3, "45;45;45;45");
    device.SetDrawWidth(1);
    util::PrintCentered(device, kMonthCaption, 45, x + 135, t + 25);
    util::PrintCentered(device, month, 45, x + 90, t + 25);
    util::PrintCentered(device, kCategoryCaption, 45, x + 45, t + 25);
    util::PrintCentered(device, classificationLabel, 45, x, t + 25);

    device.SetFontSize(10);
    // The body table has 41 rows of 5 mm (the caption row plus 40 tickets). Its columns total 180
    // mm, with the 60 mm name column starting at x + 120.
    util::PrintTableGrid(device, x, t + 34.5, 41, 5, 3, "30;30;30;30;60");
    device.SetDrawWidth(1);
    util::PrintRightAligned(device, kNameCaption, 60, x + 119, t + 35);
    util::PrintCentered(device, kTicketCaption, 30, x + 89, t + 35);
    util::PrintCentered(device, kInternalCaption, 30, x + 60, t + 35);
    util::PrintCentered(device, kExternalCaption, 30, x + 30, t + 35);
    util::PrintCentered(device, kDifferenceCaption, 30, x, t + 35);

    // The totals restart on each page, so they are page totals and not running totals.
    std::int64_t internal = 0;
    std::int64_t external = 0;
    for (int j = 1; j <= kRowsPerPage; ++j) {
      const int row = first - 1 + j;
      if (row > listed) break;
      // Row j sits 5 mm below the previous one; j = 1 lands at t + 40, just under the caption row
      // at t + 35.
      const double y = t + 35 + 5 * j;
      // The name ends 29 mm right of the name column's rule at x + 120.
      PrintRightAlignedFitted(device, grid.Text(row, 1), 30, x + 119, y, x + 121);
      util::PrintCentered(device, grid.Text(row, 2), 30, x + 89, y);
      util::PrintCentered(device, grid.Text(row, 3), 20, x + 60, y);
      util::PrintCentered(device, grid.Text(row, 4), 20, x + 30, y);
      util::PrintCentered(device, grid.Text(row, 5), 20, x, y);
      internal += Hundredths(grid.Text(row, 3));
      external += Hundredths(grid.Text(row, 4));
    }

    // The footer begins right below the body table, which ends at t + 34.5 + 41 × 5 = t + 239.5.
    util::PrintTableGrid(device, x, t + 242, 1, 5, 3, "20;40;20;40;20;40");
    device.SetDrawWidth(1);
    util::PrintCentered(device, kTotalInternal, 40, x + 140, t + 242.5);
    util::PrintCentered(device, kTotalExternal, 40, x + 80, t + 242.5);
    util::PrintCentered(device, kTotalDifference, 40, x + 20, t + 242.5);
    util::PrintCentered(device, HundredthsText(internal), 20, x + 120, t + 242.5);
    util::PrintCentered(device, HundredthsText(external), 20, x + 60, t + 242.5);
    // External minus internal gives the same sign as column 5.
    util::PrintCentered(device, HundredthsText(external - internal), 20, x, t + 242.5);
    util::PrintCentered(device, kDirector, 40, x + 20, t + 251.5);
    // EndDoc is called inside the page loop, so each page goes out as a job of its own.
    device.EndDoc();
  }
}

Formcalcu::Formcalcu(core::App& app) : app_(app) {
  // The category is kept as its label text; Command2Click turns it into a number only when
  // listing.
  classification_ = std::string(dispensing::kClassificationGeneral);
  const util::DayRange previous = util::PreviousMonth(app_.Now());
  from_ = previous.first;
  to_ = previous.last;
  SetAccountsHeaders(Xxx);
}

std::string Formcalcu::LLLdate1() const {
  // Values below 1000 count as no date (a cancelled dialog gives 0), so the label shows empty.
  return from_ < 1000 ? std::string() : util::FormatDayMonthYear(from_);
}

std::string Formcalcu::LLLDate2() const {
  return to_ < 1000 ? std::string() : util::FormatDayMonthYear(to_);
}

void Formcalcu::ClearList() {
  util::Grid::Batch batch(Xxx);
  SetAccountsHeaders(Xxx);
  Xxx.SetRows(1);
}

void Formcalcu::ClickClassy() {
  // Any text other than the General label switches to General, and the General label switches to
  // Kidney.
  classification_ = classification_ == dispensing::kClassificationGeneral
                        ? std::string(dispensing::kClassificationKidney)
                        : std::string(dispensing::kClassificationGeneral);
  ClearList();
}

void Formcalcu::ClickDate1() {
  from_ = core::AskDate(app_);
  ClearList();
}

void Formcalcu::ClickDate2() {
  to_ = core::AskDate(app_);
  ClearList();
}

void Formcalcu::Command2Click() {
  const std::int32_t classification = util::SafeLong(dispensing::ClassificationText(classification_));
  // An incomplete or reversed range returns here, before the button is disabled.
  if (from_ < 1000 || to_ < 1000 || from_ > to_) return;
  // OK stays disabled while the busy pointer's scope runs the fill, and is enabled again only
  // after that scope closes.
  command2Enabled_ = false;
  {
    util::BusyPointer busy(app_.platform());
    FillAccounts(app_, classification, from_, to_, Xxx);
  }
  command2Enabled_ = true;
}

void Formcalcu::Command4Click() {
  util::PrintDevice& device = app_.printer();
  core::FFFPrint choice(app_, device);
  app_.interaction().RunModal(choice);
  if (app_.dialogResult != core::FFFPrint::kOkResult) return;
  const double height = device.ScaleHeight();
  // When the height is below kA4Height, it is shown, then the A4 warning follows and nothing
  // prints.
  if (height < kA4Height) {
    app_.interaction().ShowMessage(DoubleText(height));
    app_.interaction().ShowMessage(kSetPrinterToA4, util::MessageIcon::Warning);
    return;
  }
  // The number of sheets in the question comes from the grid as it stands, the same count
  // PrintAccountsStatement will print.
  const int pages = AccountsStatementPages(Xxx.Rows() - 1);
  const std::string question = std::string(kAskPrint1) + "\n" + std::string(kAskPrint2) + "\n" +
                               std::to_string(pages) + "\n" + std::string(kAskPrint3);
  if (app_.interaction().AskYesNo(question) != util::Answer::Yes) return;
  app_.interaction().RunPrintout(device, [this, &device] {
    // The category label text is what heads every printed page.
    PrintAccountsStatement(app_, device, Xxx, classification_, from_);
  });
}

void OpenMonthlyAccounts(core::App& app) {
  // The screen lives only for the duration of the modal run.
  Formcalcu screen(app);
  app.interaction().RunModal(screen);
}

}  // namespace reports
