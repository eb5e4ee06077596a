#pragma once
// The repair of documents dated later than now, run at each activation of
// the main window for the tickets and for the receipts.

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/app.h"
#include "core/result.h"

namespace core {

// More documents than this to move in one table at one activation means
// the computer's clock is behind, not the documents.
inline constexpr std::size_t kLargestDateRepair = 50;

inline constexpr std::string_view kClockBehindMessage =
    "يبدو ان تاريخ الجهاز متأخر عن تواريخ المستندات المسجلة عليه، لذلك لم تعدل تواريخ "
    "المستندات. راجع تاريخ الجهاز وساعته";

// Documents 1..last, `date` giving each one's date: every document dated
// later than now takes the date of the one before it, or the repair time
// (now) when that one is undated or itself later than now; `write` stores
// the new date of one document. No date becomes 0. When more than
// kLargestDateRepair documents would move, none does and the user is told
// once per run (kClockBehindMessage). Goes on after a failed write; the
// first failure is returned.
Result RepairFutureDates(App& app, std::size_t last, const std::function<double(std::size_t)>& date,
                         const std::function<Result(std::size_t, double)>& write);

}  // namespace core
