#pragma once
// The handover minutes "محضر تسليم وتسلم": the book balance of every drug
// at the end of a chosen day, printed with columns for the counted
// quantity, shortage, surplus and notes, the statement of the books handed
// over and the places of the signatures; in one column (50 drugs a page)
// or in two columns (100 drugs a page).

#include <cstdint>
#include <string>
#include <vector>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/print_device.h"

namespace reports {

// The book balance of each drug number (element n for drug n, element 0
// unused) at the end of `day`: its opening balance, plus the quantities of
// every receipt line dated up to that day, less the quantities of every
// ticket line dated up to that day, whatever the state of the tickets or
// receipts. A document without a date (1 or less) does not count; a line
// naming no drug of the drug table is passed over. One pass over the
// tickets and one over the receipts; exact whole numbers.
std::vector<std::int64_t> ComputeHandoverBalances(const core::App& app, util::OleDate day);

struct HandoverEntry {
  std::int32_t drug = 0;
  std::string name;      // the drug's cleaned, trimmed name
  std::int64_t balance = 0;
  std::string balanceText;
};

// Every drug whose balance is not 0, in drug-number order.
std::vector<HandoverEntry> BuildHandoverList(const core::App& app,
                                             const std::vector<std::int64_t>& balances);

// The minutes' table as a grid: the caption row ("الصنف", "دفتري", "فعلي",
// "عجز", "زيادة"), then one row per entry: the name, the book balance, the
// same as the counted quantity, and "0" as shortage and surplus for a
// balance above 0 (empty cells otherwise).
void FillHandoverGrid(const std::vector<HandoverEntry>& list, util::Grid& grid);

// The pages of the two forms, each page a job of its own, as many as the
// list needs (one page for an empty list): 50 entries a page in one column,
// 100 in two. Drawn bold, at the paper's own origin (no offsets).
void PrintHandoverOneColumn(const core::App& app, util::PrintDevice& device,
                            const std::vector<HandoverEntry>& list, util::OleDate day);
void PrintHandoverTwoColumns(const core::App& app, util::PrintDevice& device,
                             const std::vector<HandoverEntry>& list, util::OleDate day);
int HandoverPages(std::size_t entries, std::size_t perPage);

enum class HandoverForm { OneColumn, TwoColumns };

inline constexpr std::string_view kHandoverDone = "ok";

// The main window's entries: the day dialog (cancelled, nothing more
// happens), the chosen day in a message, the balances and the list, "ok",
// then the pages through the print preview on the active printer.
void PrintHandoverMinutes(core::App& app, HandoverForm form);

}  // namespace reports
