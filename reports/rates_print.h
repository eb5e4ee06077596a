#pragma once
// The printout "الارصدة ومعدلات الصرف": for every named drug its current
// balance, its average monthly dispensing since the first ticket and the
// months the balance lasts at that rate, 119 drugs a page. It reads the
// ticket and drug tables and writes no file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/print_device.h"

namespace reports {

// One drug of the list, with the texts the page prints.
struct RateEntry {
  std::int32_t drug = 0;
  std::string name;  // cleaned, trimmed, never empty
  std::int32_t balance = 0;
  std::string rate;   // whole units a month, "0.01" for a drug never dispensed, "-" without months
  std::string cover;  // months of cover, "-" without months
};

struct RatesList {
  // Whole months (30 days) from the day of ticket 1 to today; below 1 no
  // rate can be told.
  std::int64_t months = 0;
  std::vector<RateEntry> entries;  // drug-number order
};

// The whole days from the day of ticket 1 to today, integer-divided by 30.
std::int64_t RateMonths(const core::App& app);

// Every drug with a name, in drug-number order. dispensed: the quantities of
// every line of every ticket of the table (whatever their state or date);
// rate: dispensed / months to a whole number (halves to even), 0.01 for 0;
// cover: balance / rate to one decimal, and to a whole number when that is
// above 4. With months below 1 the rate and the cover are "-".
RatesList BuildRatesList(const core::App& app);

// The list as a grid (the command line's report): number, name, balance,
// rate, cover under their captions.
void FillRatesGrid(const RatesList& list, util::Grid& grid);

inline constexpr int kRateEntriesPerPage = 119;
inline constexpr std::string_view kStartPrinting = "انقر موافق لبدأ عملية الطباعة";

// The pages: headings, title and date, the ruled table of two blocks (59
// entries on the right, 60 on the left) and the signatures, as many pages
// as the list needs (one for an empty list). The column titles and the
// entries are printed in the font size the device had before, at most 8
// points (what a 4 mm row holds); a text wider than its cell is printed
// smaller. The device keeps its font size.
void PrintBalancesAndRates(util::PrintDevice& device, const RatesList& list, util::OleDate today);

// The main window's entry: the message, then the pages through the print
// preview on the active printer (no offsets, no copies).
void PrintBalancesAndRates(core::App& app);

// A number as the reports show it: whole numbers without a point, others as
// their shortest decimal.
std::string NumberText(double value);

}  // namespace reports
