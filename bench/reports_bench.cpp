// The reports on the full-size folder, each against the plain pass over
// every ticket line measured in the same run (BM_PlainTicketLinePass).
// Each report's benchmark is named BM_Report_<name>; scripts/bench.sh
// prints its ratio to the plain pass.

#include <benchmark/benchmark.h>

#include "bench/loaded_full_folder.h"
#include "reports/ticket_lines.h"

namespace {

void BM_PlainTicketLinePass(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  for (auto _ : state) {
    benchmark::DoNotOptimize(reports::SumOfTicketLineQuantities(*full.app));
  }
}
BENCHMARK(BM_PlainTicketLinePass)->Unit(benchmark::kMillisecond);

}  // namespace
