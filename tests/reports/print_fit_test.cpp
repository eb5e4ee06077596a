// A printed name keeps inside its room: whole in the current size when it
// fits, whole in a smaller size when that fits, cut at its end only below
// the smallest size; the size in force afterwards is the one before.

#include "reports/print_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "util/recording_print_device.h"

namespace {

TEST(PrintFit, ShrinksThenCutsAndRestoresTheSize) {
  // The recording metric: 0.2 mm per point per character. The room is
  // (80 + 20) - 81 = 19 mm.
  struct Case {
    std::string text;
    std::string printed;
    double size;
  };
  const Case cases[] = {
      {"abcdefghi", "abcdefghi", 10},                // 18 mm at 10 points
      {"abcdefghijkl", "abcdefghijkl", 7.5},         // 24 mm at 10, 18 at 7.5
      {"abcdefghijklmno", "abcdefghijklmno", 6},     // 18 mm at 6
      {"abcdefghijklmnopq", "abcdefghijklmno", 6},   // cut to 15 characters at 6
      {"abcdefghijklmn pq", "abcdefghijklmn", 6},    // a cut name ends on no blank
      {"", "", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    util::RecordingPrintDevice device;
    device.SetFontSize(10);
    reports::PrintRightAlignedFitted(device, c.text, 20, 80, 40, 81);
    EXPECT_EQ(device.FontSize(), 10);
    if (c.printed.empty()) continue;
    ASSERT_EQ(device.page().texts.size(), 1u);
    const util::PrintedText& t = device.page().texts[0];
    EXPECT_EQ(t.text, c.printed);
    EXPECT_EQ(t.fontSize, c.size);
    EXPECT_NEAR(t.x + 0.2 * c.size * static_cast<double>(c.printed.size()), 100, 1e-9);
    EXPECT_GE(t.x, 81 - 1e-9);
    EXPECT_EQ(t.y, 40);
  }
}

}  // namespace
