/*
 * Prints a text right-aligned in a box so that it reaches no further left than leftLimit. A text
 * that fits is printed as it is. Otherwise the font is shrunk by half points down to
 * kSmallestFittedSize. If it still does not fit, whole characters and trailing spaces are cut from
 * its end. The font size in force is put back afterwards.
 */
#include "reports/print_fit.h"

#include <string>

#include "util/print_helpers.h"

namespace reports {

void PrintRightAlignedFitted(util::PrintDevice& device, std::string_view text, double boxWidth,
                             double boxLeft, double top, double leftLimit) {
  const double room = boxLeft + boxWidth - leftLimit;
  const double size = device.FontSize();
  if (text.empty() || device.TextWidth(text) <= room) {
    util::PrintRightAligned(device, text, boxWidth, boxLeft, top);
    return;
  }
  double fitted = size;
  while (fitted - 0.5 >= kSmallestFittedSize && device.TextWidth(text) > room) {
    fitted -= 0.5;
    device.SetFontSize(fitted);
  }
  std::string shown(text);
  while (!shown.empty() && device.TextWidth(shown) > room) {
    // The cut steps back over UTF-8 continuation bytes (10xxxxxx), so only whole characters are
    // dropped.
    std::size_t cut = shown.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown.erase(cut);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  }
  util::PrintRightAligned(device, shown, boxWidth, boxLeft, top);
  device.SetFontSize(size);
}

}  // namespace reports
