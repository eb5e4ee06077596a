// The archive of the full-size data folder against `zip -6 -r` of the same
// folder, side by side, and the backups of a close on that folder (daily
// copy, archive with its check, twin).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bench/loaded_full_folder.h"
#include "core/app.h"
#include "maintenance/form_end.h"
#include "maintenance/zip_archive.h"
#include "tests/support/fakes.h"

namespace {

namespace fs = std::filesystem;

// The full folder, not loaded: the backups read its files.
struct FullFolder : bench_data::LoadedFullFolder {
  FullFolder() : LoadedFullFolder(/*load=*/false) {}
  fs::path Archive(const char* name) const { return folder.path() / name; }
};

FullFolder& Full() {
  static FullFolder full;
  return full;
}

void BM_ZipDataFolder(benchmark::State& state) {
  auto& full = Full();
  const fs::path archive = full.Archive("tormo.zip");
  for (auto _ : state) {
    if (!maintenance::ZipFolder(full.app->DataFolder(), archive)) {
      state.SkipWithError("the archive failed");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
}
BENCHMARK(BM_ZipDataFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Info-ZIP's zip at the same level, in the data folder, into a new archive
// each time (an existing one would be updated instead).
void BM_InfoZipDataFolder(benchmark::State& state) {
  if (std::system("command -v zip >/dev/null 2>&1") != 0) {
    state.SkipWithError("zip is not installed");
    return;
  }
  auto& full = Full();
  const fs::path archive = full.Archive("infozip.zip");
  const std::string command =
      "cd '" + full.app->DataFolder().string() + "' && zip -6 -r -q '" + archive.string() + "' .";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(archive);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("zip failed");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(archive));
}
BENCHMARK(BM_InfoZipDataFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CheckArchive(benchmark::State& state) {
  auto& full = Full();
  const fs::path archive = full.Archive("tormo.zip");
  if (!fs::exists(archive) && !maintenance::ZipFolder(full.app->DataFolder(), archive)) {
    state.SkipWithError("the archive failed");
    return;
  }
  for (auto _ : state) {
    if (!maintenance::CheckArchive(archive).ok()) state.SkipWithError("the check failed");
  }
}
BENCHMARK(BM_CheckArchive)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The backups of a close after a long run: the daily copy of the program
// folder, the archive written and checked, its twin.
void BM_CloseBackups(benchmark::State& state) {
  auto& full = Full();
  for (auto _ : state) {
    full.app->startTime = full.clock.Now() - 1.0;
    maintenance::FormEnd form(*full.app);
    form.RunCloseSequence();
    for (const auto& step : form.steps()) {
      if (step.kind == maintenance::StepOutcome::Kind::Failed) state.SkipWithError(step.line.c_str());
    }
  }
}
BENCHMARK(BM_CloseBackups)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
