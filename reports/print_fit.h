#pragma once
// Texts kept inside their cells on the printed pages: a name wider than the
// room it has is printed in a smaller size, whole, and cut at its end only
// when even the smallest size does not hold it.

#include <string_view>

#include "util/print_device.h"

namespace reports {

// The smallest size a fitted text is printed in, points.
inline constexpr double kSmallestFittedSize = 6;

// Prints the text right-aligned in (boxLeft, boxWidth), as PrintRightAligned,
// in the current font when it reaches no further left than leftLimit;
// otherwise in the largest size (by half points, not below
// kSmallestFittedSize) that keeps it there. The font size is restored
// afterwards.
void PrintRightAlignedFitted(util::PrintDevice& device, std::string_view text, double boxWidth,
                             double boxLeft, double top, double leftLimit);

}  // namespace reports
