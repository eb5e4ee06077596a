// The drug movement reports on the full-size folder: one drug's panorama of
// a year, its two-year history, and the register of health form 44.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/loaded_full_folder.h"
#include "reports/form44.h"
#include "reports/form_one_drug_history.h"
#include "reports/form_panorama.h"
#include "util/dates.h"
#include "util/grid.h"

namespace {

// A drug the pharmacy dispenses: the first line of the last ticket.
std::int32_t BusyDrug(const core::App& app) {
  // The ticket count serves as the index of the last ticket, the records being numbered from 1.
  const std::int32_t last = app.settings().ticketCount();
  const std::int16_t drug = app.tickets()[static_cast<std::size_t>(last)].drugIndex(1);
  // An empty first line (index 0 or less) falls back to drug 1, so every benchmark has a drug.
  return drug > 0 ? drug : 1;
}

void BM_Report_Panorama(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  // DateOnly drops the time, so the range covers whole days: today 45800 gives 45435 to 45800.
  const util::OleDate today = util::DateOnly(full.clock.Now());
  const std::int32_t drug = BusyDrug(*full.app);
  util::Grid grid("Xxx", 1, 4);
  for (auto _ : state) {
    // The listing is set to Dispensed for the panorama.
    reports::FillPanorama(*full.app, drug, today - 365, today, reports::PanoramaListing::Dispensed,
                          grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_Panorama)->Unit(benchmark::kMillisecond);

void BM_Report_DrugHistory(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const std::int32_t drug = BusyDrug(*full.app);
  util::Grid grid("Xxx", 25, 6);
  for (auto _ : state) {
    // The clock's moment goes in unchanged, time of day included.
    reports::FillDrugHistory(*full.app, drug, full.clock.Now(), grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
}
BENCHMARK(BM_Report_DrugHistory)->Unit(benchmark::kMillisecond);

void BM_Report_Form44(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  // The clock's moment is passed as it is, time of day included.
  const util::OleDate month = full.clock.Now();
  util::Grid grid("XXX", 1, reports::kForm44Cols);
  for (auto _ : state) {
    reports::FillForm44(*full.app, month, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  // The first row is left out of the drug count.
  state.counters["drugs"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_Form44)->Unit(benchmark::kMillisecond);

}  // namespace
