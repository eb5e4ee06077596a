// The stock reports on the full-size folder: the consumption of every drug
// over the last year of tickets, the stagnant-stock list and the list of
// the balances-and-rates printout.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/loaded_full_folder.h"
#include "reports/form_needs.h"
#include "reports/form_rates.h"
#include "reports/rates_print.h"
#include "reports/ticket_lines.h"
#include "util/grid.h"

namespace {

// The day of the latest ticket of the folder.
util::OleDate LastTicketDay() {
  static const util::OleDate day = [] {
    double last = 0;
    reports::ForEachTicketLine(*bench_data::Loaded().app, [&last](const reports::TicketLine& l) {
      last = std::max(last, std::trunc(l.record->ticketDate()));
    });
    return last;
  }();
  return day;
}

void BM_Report_ConsumptionYear(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const util::OleDate to = LastTicketDay();
  const util::OleDate from = to - 364;
  util::Grid grid("xxx");
  for (auto _ : state) {
    reports::FillConsumption(*full.app, from, to, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
}
BENCHMARK(BM_Report_ConsumptionYear)->Unit(benchmark::kMillisecond);

void BM_Report_Stagnant(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  util::Grid grid("xxx");
  for (auto _ : state) {
    reports::FillStagnant(*full.app, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_Stagnant)->Unit(benchmark::kMillisecond);

void BM_Report_RatesPrintout(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  std::size_t entries = 0;
  for (auto _ : state) {
    const reports::RatesList list = reports::BuildRatesList(*full.app);
    entries = list.entries.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["drugs"] = static_cast<double>(entries);
}
BENCHMARK(BM_Report_RatesPrintout)->Unit(benchmark::kMillisecond);

}  // namespace
