// The daily report and the day table of the busiest day of the full-size
// folder (the day with the most ticket lines).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "bench/loaded_full_folder.h"
#include "reports/form_patient_drugs.h"
#include "reports/form_yaomy.h"
#include "reports/ticket_lines.h"
#include "util/grid.h"

namespace {

util::OleDate BusiestDay() {
  // Found once, on the first call, by one pass over every ticket line; both benchmarks reuse the
  // day.
  static const util::OleDate day = [] {
    std::map<double, std::int64_t> lines;
    reports::ForEachTicketLine(*bench_data::Loaded().app, [&lines](const reports::TicketLine& l) {
      // trunc drops the time of day, so 45800.2 and 45800.75 both count under day 45800.
      ++lines[std::trunc(l.record->ticketDate())];
    });
    double best = 0;
    std::int64_t most = -1;
    // The map runs in day order and the strict > keeps the earlier day on a tie; with no lines the
    // day stays 0.
    for (const auto& [d, count] : lines) {
      if (count > most) {
        best = d;
        most = count;
      }
    }
    return best;
  }();
  return day;
}

void BM_Report_Daily(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const util::OleDate day = BusiestDay();
  util::Grid grid("xxx");
  for (auto _ : state) {
    reports::FillDailyReport(*full.app, day, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  // The first row is left out of the count.
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_Daily)->Unit(benchmark::kMillisecond);

void BM_Report_DayTable(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const util::OleDate day = BusiestDay();
  util::Grid grid("Xxx");
  int recipients = 0, drugs = 0;
  for (auto _ : state) {
    // The table is rebuilt each time, so the timing covers building it and placing it in the grid.
    const reports::DayTable table = reports::BuildDayTable(*full.app, day);
    reports::PlaceDayTable(table, grid, reports::FormPatientDrugs::kGridRows,
                           reports::FormPatientDrugs::kGridCols);
    // The first row and the first column are left out of these counts.
    recipients = table.Rows() - 1;
    drugs = table.Cols() - 1;
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["recipients"] = recipients;
  state.counters["drugs"] = drugs;
}
BENCHMARK(BM_Report_DayTable)->Unit(benchmark::kMillisecond);

}  // namespace
