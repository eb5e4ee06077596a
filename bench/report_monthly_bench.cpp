// The monthly ledger on the full-size folder: the month movement of every
// drug and the ledger grid filled from it.

#include <benchmark/benchmark.h>

#include "bench/loaded_full_folder.h"
#include "reports/form_shahry.h"
#include "reports/month_movement.h"
#include "util/dates.h"
#include "util/grid.h"

namespace {

void BM_Report_Monthly(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  // The month of the folder's clock.
  const util::OleDate monthEnd = util::MonthLastDay(full.clock.Now());
  util::Grid grid("xxx", 2, reports::FormShahry::kCols);
  reports::SetLedgerColumns(grid);
  for (auto _ : state) {
    const reports::MonthMovement movement = reports::ComputeMonthMovement(*full.app, monthEnd);
    reports::FillMonthlyLedger(*full.app, movement, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
}
BENCHMARK(BM_Report_Monthly)->Unit(benchmark::kMillisecond);

}  // namespace
