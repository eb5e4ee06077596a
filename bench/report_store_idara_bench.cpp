// The administration store reports on the full-size folder: the use by
// pharmacological class over the last year, the documents dated after
// today, the three-year history of one item, and form 118 of the month
// before now for one drug (its month movement and both lists).

#include <benchmark/benchmark.h>

#include "bench/loaded_full_folder.h"
#include "reports/form118_idara.h"
#include "reports/form_report_idara_store.h"
#include "reports/month_movement.h"
#include "util/dates.h"
#include "util/grid.h"

namespace {

constexpr std::int32_t kDrug = 1;

void BM_Report_StoreA(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const util::OleDate today = util::DateOnly(full.app->Now());
  util::Grid grid("Xxx");
  for (auto _ : state) {
    reports::FillUseByClass(*full.app, today - 365, today, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_StoreA)->Unit(benchmark::kMillisecond);

void BM_Report_StoreB(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  util::Grid grid("Xxx");
  for (auto _ : state) {
    reports::FillFutureDated(*full.app, full.app->Now(), grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_StoreB)->Unit(benchmark::kMillisecond);

void BM_Report_StoreC(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  util::Grid grid("Xxx");
  for (auto _ : state) {
    reports::FillItemHistory(*full.app, kDrug, full.app->Now(), grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_StoreC)->Unit(benchmark::kMillisecond);

void BM_Report_Form118(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const util::OleDate month = util::AddMonths(full.app->Now(), -1);
  util::Grid receipts("Xxx1");
  util::Grid dispensed("Xxx2");
  for (auto _ : state) {
    const reports::MonthMovement movement =
        reports::ComputeMonthMovement(*full.app, util::MonthLastDay(month));
    reports::FillForm118Lists(*full.app, kDrug, month, receipts, dispensed);
    benchmark::DoNotOptimize(movement[kDrug].closing);
    benchmark::DoNotOptimize(dispensed.Rows());
  }
  state.counters["receipt_rows"] = receipts.Rows() - 1;
  state.counters["dispensed_rows"] = dispensed.Rows() - 1;
}
BENCHMARK(BM_Report_Form118)->Unit(benchmark::kMillisecond);

}  // namespace
