// The printed pages of health form 44 in portrait and landscape.

#include <algorithm>
#include <string>
#include <string_view>

#include "reports/form44.h"
#include "storage/helpers.h"
#include "util/numbers.h"
#include "util/print_helpers.h"

namespace reports {
namespace {

constexpr int kDays = 31;
// The characters of a drug's name a page has room for.
constexpr std::size_t kNameCharacters = 20;

// The first n characters (code points) of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < n; ++count) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(text.substr(0, at));
}

void Text(util::PrintDevice& device, double x, double y, std::string_view text) {
  device.SetCurrentX(x);
  device.SetCurrentY(y);
  device.Print(text);
}

// Centred in its cell; an empty cell prints nothing.
void Cell(util::PrintDevice& device, std::string_view text, double left, double width, double top) {
  if (text.empty()) return;
  util::PrintCentered(device, text, width, left, top);
}

// The smallest size a name or number is brought down to so that it stays
// between the rules of its column.
constexpr double kSmallestSize = 4;
// The room kept free on each side of a fitted text, mm.
constexpr double kRuleMargin = 0.3;
constexpr double kMmPerPoint = 25.4 / 72;

// Centred in its cell in `size` points, or in the largest smaller size (by
// half points, down to kSmallestSize) that keeps it between the rules at
// ruleLeft and ruleRight: a long name or a four-digit number never runs
// over a rule into the next column.
void FittedCell(util::PrintDevice& device, std::string_view text, double left, double width,
                double top, double size, double ruleLeft, double ruleRight) {
  if (text.empty()) return;
  const double centre = left + width / 2;
  const double room = 2 * std::min(centre - ruleLeft, ruleRight - centre) - 2 * kRuleMargin;
  device.SetFontSize(size);
  while (device.FontSize() > kSmallestSize && device.TextWidth(text) > room) {
    device.SetFontSize(device.FontSize() - 0.5);
  }
  // A smaller text keeps to the middle of the row's height.
  const double lower = (size - device.FontSize()) * kMmPerPoint / 2;
  util::PrintCentered(device, text, width, left, top + lower);
  device.SetFontSize(size);
}

struct Heading {
  double x;
  std::string_view text;
};

void StartPage(util::PrintDevice& device, int orientation) {
  device.SetOrientation(orientation);
  device.SetScaleModeMillimetres();
  device.SetFontBold(true);
  device.SetDrawWidth(2);
}

int PageCount(const util::Grid& grid, int rowsPerPage) {
  const int drugs = grid.Rows() - 1;
  return drugs <= 0 ? 1 : (drugs + rowsPerPage - 1) / rowsPerPage;
}

}  // namespace

void PrintForm44PortraitPage(util::PrintDevice& device, const util::Grid& grid, int first) {
  StartPage(device, util::PrintDevice::kPortrait);
  device.SetFontSize(10);
  for (const Heading& h : {Heading{170, "مديرية الشئون الصحية"}, Heading{135, "مستشفي"},
                           Heading{100, "صيدلية"}, Heading{50, "منصرف شهر"},
                           Heading{14, "دفتر صحة"}, Heading{10, "44"}}) {
    Text(device, h.x, 10, h.text);
  }
  for (const Heading& h : {Heading{14, "مدير المستشفي"}, Heading{90, "رئيس القسم"},
                           Heading{160, "مسئولو العهدة"}}) {
    Text(device, h.x, 270, h.text);
  }

  device.SetFontSize(6);
  for (int k = 0; k <= kForm44PortraitRows + 1; ++k) {
    const double y = 15.2 + 2.5 * k;
    device.Line(5, y, 199.5, y);
  }
  const double bottom = 15.2 + 2.5 * (kForm44PortraitRows + 1);
  device.Line(5, 15.2, 5, bottom);
  device.Line(10, 15.2, 10, bottom);
  for (int j = 1; j <= kDays + 1; ++j) {
    const double x = 30 + 5.3 * j;
    device.Line(x, 15.2, x, bottom);
  }

  for (int d = 1; d <= kDays; ++d) Cell(device, std::to_string(d), 29.8 + 5.3 * d, 5.3, 15.4);
  for (int i = 1; i <= kForm44PortraitRows; ++i) {
    const int row = first + i;
    if (row >= grid.Rows()) break;
    FittedCell(device, FirstCharacters(storage::CleanText(grid.Text(row, 0)), kNameCharacters),
               10.5, 20, 15 + 2.5 * i, 6, 10, 30 + 5.3);
    FittedCell(device, grid.Text(row, kForm44NumberCol), 5.5, 4, 15 + 2.5 * i, 6, 5, 10);
    device.SetFontSize(5);
    for (int d = 1; d <= kDays; ++d) {
      Cell(device, grid.Text(row, d), 30 + 5.3 * d, 5.3, 15.4 + 2.5 * i);
    }
  }
  device.EndDoc();
}

void PrintForm44LandscapePage(util::PrintDevice& device, const util::Grid& grid, int first) {
  StartPage(device, util::PrintDevice::kLandscape);
  device.SetFontSize(10);
  for (const Heading& h : {Heading{250, "مديرية الشئون الصحية"}, Heading{190, "مستشفي"},
                           Heading{130, "صيدلية"}, Heading{80, "منصرف شهر"},
                           Heading{25, "دفتر صحة"}, Heading{15, "44"}}) {
    Text(device, h.x, 5, h.text);
  }
  for (const Heading& h : {Heading{200, "مسئول العهدة"}, Heading{100, "رئيس الفسم"},
                           Heading{30, "مدير المستشفي"}}) {
    Text(device, h.x, 185.4, h.text);
  }

  device.SetFontSize(8);
  for (int k = 0; k <= kForm44LandscapeRows + 1; ++k) {
    const double y = 10.2 + 3.4 * k;
    device.Line(5, y, 286, y);
  }
  const double bottom = 183.4;
  device.Line(5, 10.2, 5, bottom);
  device.Line(10, 10.2, 10, bottom);
  for (int j = 1; j <= kDays + 1; ++j) {
    const double x = 30 + 8.0 * j;
    device.Line(x, 10.2, x, bottom);
  }

  for (int d = 1; d <= kDays; ++d) Cell(device, std::to_string(d), 29.6 + 8.0 * d, 8, 10.4);
  for (int i = 1; i <= kForm44LandscapeRows; ++i) {
    const int row = first + i;
    if (row >= grid.Rows()) break;
    FittedCell(device, FirstCharacters(storage::CleanText(grid.Text(row, 0)), kNameCharacters),
               10.5, 25, 10 + 3.4 * i, 8, 10, 30 + 8.0);
    const std::string& number = grid.Text(row, kForm44NumberCol);
    if (util::SafeLong(std::string_view(number)) > 0) {
      FittedCell(device, number, 5.5, 4, 10 + 3.4 * i, 8, 5, 10);
    }
    device.SetFontSize(7);
    for (int d = 1; d <= kDays; ++d) {
      Cell(device, grid.Text(row, d), 30 + 8.0 * d, 8, 10.4 + 3.4 * i);
    }
  }
  device.EndDoc();
}

void PrintForm44Portrait(util::PrintDevice& device, const util::Grid& grid) {
  device.SetJobName("Form44");
  const int pages = PageCount(grid, kForm44PortraitRows);
  for (int p = 0; p < pages; ++p) PrintForm44PortraitPage(device, grid, p * kForm44PortraitRows);
}

void PrintForm44Landscape(util::PrintDevice& device, const util::Grid& grid) {
  device.SetJobName("Form44");
  const int pages = PageCount(grid, kForm44LandscapeRows);
  for (int p = 0; p < pages; ++p) PrintForm44LandscapePage(device, grid, p * kForm44LandscapeRows);
}

}  // namespace reports
