#pragma once
// The full-size data folder written into a temporary program folder and
// loaded as the program loads it, once per benchmark binary.

#include <cstdlib>
#include <iostream>
#include <memory>

#include "bench/full_data.h"
#include "core/app.h"
#include "core/startup.h"
#include "tests/support/fakes.h"

namespace bench_data {

struct LoadedFullFolder {
  testing_support::TempFolder folder;
  testing_support::FakePlatform platform{folder.path()};
  testing_support::FakeClock clock{45800.5};
  testing_support::ScriptedInteraction ui;
  std::unique_ptr<core::App> app;

  explicit LoadedFullFolder(bool load = true) {
    auto status = WriteFullDataFolder(platform.programFolder);
    if (!status) {
      std::cerr << status.message() << "\n";
      std::abort();
    }
    app = std::make_unique<core::App>(clock, platform, ui);
    if (load && !core::RunStartupSequence(*app)) std::abort();
  }
};

// The folder of this binary's benchmarks, made on first use.
inline LoadedFullFolder& Loaded() {
  static LoadedFullFolder folder;
  return folder;
}

}  // namespace bench_data
