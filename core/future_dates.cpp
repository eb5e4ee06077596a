#include "core/future_dates.h"

#include <vector>

namespace core {

Result RepairFutureDates(App& app, std::size_t last, const std::function<double(std::size_t)>& date,
                         const std::function<Result(std::size_t, double)>& write) {
  const double now = app.Now();
  // Written as "later than now" so that a damaged date (not a number) is left
  // alone.
  auto future = [now](double d) { return d > now; };
  std::vector<std::size_t> moving;
  for (std::size_t n = 1; n <= last; ++n) {
    if (!future(date(n))) continue;
    moving.push_back(n);
    if (moving.size() > kLargestDateRepair) {
      if (!app.clockBehindWarned) {
        app.clockBehindWarned = true;
        app.interaction().ShowMessage(kClockBehindMessage, util::MessageIcon::Warning);
      }
      return Result::Done();
    }
  }
  Result first = Result::Done();
  // The dates before the repair decide: a run of future documents all take
  // the repair time.
  std::vector<double> before;
  before.reserve(moving.size());
  for (std::size_t n : moving) before.push_back(n > 1 ? date(n - 1) : 0.0);
  for (std::size_t i = 0; i < moving.size(); ++i) {
    const double previous = before[i];
    const double repaired = previous > 0 && !future(previous) ? previous : now;
    Result written = write(moving[i], repaired);
    if (written.failed() && first.done()) first = written;
  }
  return first;
}

}  // namespace core
