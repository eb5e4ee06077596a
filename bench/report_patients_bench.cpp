// The patient reports on the full-size folder, against the plain pass over
// the ticket lines: the detailed statistics of every patient for one year,
// and one patient's drugs over that year.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/loaded_full_folder.h"
#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "util/dates.h"
#include "util/grid.h"

namespace {

// The calendar year of the middle ticket.
struct Year {
  util::OleDate from = 0;
  util::OleDate to = 0;
};

Year MiddleYear(const core::App& app) {
  const auto middle = static_cast<std::size_t>(app.settings().ticketCount() / 2);
  const util::CivilDateTime day = util::ToCivil(util::DateOnly(app.tickets()[middle].ticketDate()));
  return {util::MakeDate(day.year, 1, 1), util::MakeDate(day.year, 12, 31)};
}

void BM_Report_PatientStats(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const core::App& app = *full.app;
  const Year year = MiddleYear(app);
  util::Grid grid("XXX", 1, 7);
  for (auto _ : state) {
    reports::FillPatientStatistics(app, year.from, year.to, grid);
    benchmark::DoNotOptimize(grid.Rows());
  }
  state.counters["patients"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_PatientStats)->Unit(benchmark::kMillisecond);

void BM_Report_PatientDrugs(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  const core::App& app = *full.app;
  const Year year = MiddleYear(app);
  const auto middle = static_cast<std::size_t>(app.settings().ticketCount() / 2);
  const auto patient = static_cast<std::int32_t>(app.tickets()[middle].patientIndex());
  util::Grid grid("Xxx", 1, 7);
  for (auto _ : state) {
    const reports::PatientDrugsTotals totals =
        reports::FillPatientDrugs(app, patient, year.from, year.to, grid);
    benchmark::DoNotOptimize(totals.total);
  }
  state.counters["drugs"] = grid.Rows() - 1;
}
BENCHMARK(BM_Report_PatientDrugs)->Unit(benchmark::kMillisecond);

}  // namespace
