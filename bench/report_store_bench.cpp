// The store's drug pick dialog on the full-size folder: choosing a drug
// lists the recipient's earlier orders of it (one pass over the orders),
// then shows the balance and the recipient's average monthly use.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/loaded_full_folder.h"
#include "storage/helpers.h"
#include "store/fff_ds_idara.h"

namespace {

void BM_Report_StoreOrdersOfDrug(benchmark::State& state) {
  auto& full = bench_data::Loaded();
  core::App& app = *full.app;
  // The recipient and the first drug of the first order.
  const storage::TicketRecord& first = app.tickets()[1];
  const auto recipient = static_cast<std::int32_t>(first.patientIndex());
  const std::int32_t drug = first.drugIndex(1);
  const std::string name = storage::CleanText(app.drugs()[static_cast<std::size_t>(drug)].drugName());
  store::FFFDSIdara dialog(app, recipient);
  for (auto _ : state) {
    dialog.ChooseName(name);
    benchmark::DoNotOptimize(dialog.Xxx().Rows());
  }
  state.counters["orders"] = static_cast<double>(dialog.Xxx().Rows() - store::FFFDSIdara::kBlankRows);
}
BENCHMARK(BM_Report_StoreOrdersOfDrug)->Unit(benchmark::kMillisecond);

}  // namespace
