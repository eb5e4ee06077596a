#pragma once
// Reports checked against committed reference files: the output of
// `tormo-cli report ...` on a small folder built by the test is compared
// with tests/reports/golden/<name>. Run the tests with TORMO_UPDATE_GOLDEN=1
// to write the references anew after an intended change (then look at the
// diff before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/cli_reports.h"
#include "tests/support/fakes.h"
#include "util/recording_print_device.h"
#include "util/clock.h"

namespace golden {

inline std::filesystem::path File(const std::string& name) {
  return std::filesystem::path(TORMO_GOLDEN_DIR) / name;
}

inline void ExpectMatches(const std::string& name, const std::string& actual) {
  const std::filesystem::path file = File(name);
  const char* update = std::getenv("TORMO_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no reference " << file << " (run with TORMO_UPDATE_GOLDEN=1 to write it)";
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(actual, expected) << "the report differs from " << file;
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// tormo-cli on the program folder, in this process.
inline CliRun RunCli(const std::filesystem::path& programFolder, util::Clock& clock,
                     std::vector<std::string> args) {
  args.insert(args.begin(), {"--program-folder", programFolder.string()});
  std::ostringstream out, err;
  const int status = app::RunCli(args, programFolder, clock, out, err);
  return {status, out.str(), err.str()};
}

// A tormo-cli printout entry ({name, arguments...}) run on its own run of the
// program folder, printing onto a recording device.
struct PrintRun {
  int status = -1;
  std::string err;
  bool deviceMade = false;  // whether the entry asked for the printer
  std::vector<util::PrintedPage> pages;
};

inline PrintRun RunPrintout(const std::filesystem::path& programFolder, util::OleDate now,
                            const std::vector<std::string>& words) {
  PrintRun result;
  const app::PrintCommand* entry = app::FindPrintout(words.at(0));
  if (entry == nullptr) {
    ADD_FAILURE() << "no printout " << words[0];
    return result;
  }
  testing_support::FakeClock clock(now);
  testing_support::FakePlatform platform(programFolder);
  testing_support::ScriptedInteraction ui;
  util::RecordingPrintDevice device;
  core::App run(clock, platform, ui, &device);
  std::ostringstream err;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  result.status = entry->run(
      run, args,
      [&]() -> util::PrintDevice& {
        result.deviceMade = true;
        return device;
      },
      err);
  result.err = err.str();
  result.pages = device.jobs();
  return result;
}

}  // namespace golden
