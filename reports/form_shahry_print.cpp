// The printed monthly ledger: a portrait page of 50 drugs, headed by the
// directorate, hospital, department and month, the report title, and the
// custodians' signatures at the foot.

#include <string>

#include "reports/form_shahry.h"
#include "storage/helpers.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

constexpr int kRowsPerPage = 50;
constexpr double kLeftEdge = -3;  // everything lies 3 mm further right

// The first n characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int n) {
  std::size_t end = 0;
  int count = 0;
  while (end < text.size()) {
    const auto byte = static_cast<unsigned char>(text[end]);
    // A character starts at a byte that is not a continuation byte.
    if ((byte & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
    ++end;
  }
  return text.substr(0, end);
}

void PrintAt(util::PrintDevice& device, double x, double y, std::string_view text) {
  device.SetCurrentX(x);
  device.SetCurrentY(y);
  device.Print(text);
}

// The text centred in the cell left .. left + width.
void PrintInCell(util::PrintDevice& device, double left, double width, double y,
                 std::string_view text) {
  if (text.empty()) return;
  PrintAt(device, left + (width - device.TextWidth(text)) / 2, y, text);
}

// One page: grid rows first .. first + 49 (rows past the grid's end are
// left blank).
void PrintPage(const core::App& app, util::PrintDevice& device, const util::Grid& grid,
               std::string_view title, std::string_view monthYear, int first) {
  const storage::SettingsRecord& settings = app.settings();
  device.SetScaleModeMillimetres();
  device.SetOrientation(util::PrintDevice::kPortrait);
  device.SetScaleLeft(kLeftEdge);
  device.SetFontBold(true);
  device.SetDrawWidth(2);

  device.SetFontSize(10);
  PrintAt(device, 160, 5, "مديرية الشئون الصحية " + storage::CleanText(settings.governorate()));
  PrintAt(device, 120, 5, storage::CleanText(settings.hospitalName()));
  PrintAt(device, 80, 5, storage::CleanText(settings.departmentName()));
  PrintAt(device, 30, 5, "منصرف شهر");
  PrintAt(device, 10, 5, monthYear);
  util::PrintCentered(device, title, 200, 5, 10);

  PrintAt(device, 160, 272, "مسئول العهدة");
  PrintAt(device, 90, 272, "مراقبة العهد/رئيس القسم");
  PrintAt(device, 30, 272, "يعتمد");

  PrintAt(device, 28, 15.5, "الدواء");
  PrintAt(device, 56, 15.5, "سابق");
  PrintAt(device, 77, 15.5, "وارد");
  PrintAt(device, 95, 15.5, "منصرف");
  PrintAt(device, 118, 15.5, "باق");
  PrintAt(device, 136, 15.5, "صلاحية");
  PrintAt(device, 168, 15.5, "ملاحظات");

  for (int i = 1; i <= kRowsPerPage; ++i) {
    const int row = first - 1 + i;
    if (row >= grid.Rows()) break;
    const double y = 15 + 5.0 * i;
    device.SetFontSize(8);
    const std::string name = storage::CleanText(grid.Text(row, FormShahry::kNameCol));
    PrintInCell(device, 15.5, 30, y, FirstCharacters(name, 20));
    const std::string number = storage::CleanText(grid.Text(row, FormShahry::kNumberCol));
    PrintInCell(device, 4, 10, y, number);
    device.SetFontSize(9);
    for (int c = FormShahry::kOpeningCol; c <= FormShahry::kExpiryCol; ++c) {
      PrintInCell(device, 50 + 20.0 * (c - 2), 20, y + 0.4, grid.Text(row, c));
    }
  }

  device.SetFontSize(8);
  for (int k = 0; k <= 51; ++k) device.Line(5, 15.2 + 5.0 * k, 196, 15.2 + 5.0 * k);
  for (const double x : {5.0, 15.0, 50.0, 70.0, 90.0, 110.0, 130.0, 150.0, 196.0}) {
    device.Line(x, 15.2, x, 270);
  }
  device.EndDoc();
}

}  // namespace

int MonthlyLedgerPages(int gridRows) {
  const int body = gridRows - 1;
  return body <= 0 ? 0 : (body + kRowsPerPage - 1) / kRowsPerPage;
}

void PrintMonthlyLedger(const core::App& app, util::PrintDevice& device, const util::Grid& grid,
                        std::string_view title, std::string_view monthYear) {
  const int pages = MonthlyLedgerPages(grid.Rows());
  device.SetJobName("monthly " + std::string(monthYear));
  for (int page = 0; page < pages; ++page) {
    PrintPage(app, device, grid, title, monthYear, 1 + page * kRowsPerPage);
  }
}

}  // namespace reports
