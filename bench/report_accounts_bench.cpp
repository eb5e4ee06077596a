// The accounts list of one month (General, the month of the middle ticket
// of the full-size folder) and the handover balances with their list, each
// against the plain pass over the ticket lines.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/loaded_full_folder.h"
#include "reports/accounts.h"
#include "reports/handover.h"
#include "util/dates.h"
#include "util/grid.h"

namespace {

void BM_Report_Accounts(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const core::App& app = *full.app;
  const auto middle = static_cast<std::size_t>(app.settings().ticketCount() / 2);
  const util::OleDate from = util::MonthFirstDay(util::DateOnly(app.tickets()[middle].ticketDate()));
  const util::OleDate to = util::MonthLastDay(from);
  util::Grid grid("Xxx", 1, 6);
  for (auto _ : state) {
    reports::FillAccounts(app, 0, from, to, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_Accounts)->Unit(benchmark::kMillisecond);

void BM_Report_Handover(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const core::App& app = *full.app;
  const auto middle = static_cast<std::size_t>(app.settings().ticketCount() / 2);
  const util::OleDate day = util::DateOnly(app.tickets()[middle].ticketDate());
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto list = reports::BuildHandoverList(app, reports::ComputeHandoverBalances(app, day));
    entries = list.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["drugs"] = static_cast<double>(entries);
}
BENCHMARK(BM_Report_Handover)->Unit(benchmark::kMillisecond);

}  // namespace
