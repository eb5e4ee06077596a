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

}  // namespace golden
