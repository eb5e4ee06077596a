// tormo-cli tafqit against its committed reference: the amounts of every
// rule of the words, one command each, the arguments and the line printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/golden.h"
#include "tests/support/fakes.h"

namespace {

// Builds one text from every run of tafqit and compares it once to the reference tafqit.txt, so
// any change to any run fails this one test.
TEST(TafqitGolden, TheCommandLineMatchesItsReference) {
  // Each run is an amount, optionally followed by the names of the main and fractional units; the
  // last run gives an empty main unit.
  const std::vector<std::vector<std::string>> runs = {
      {"0"},         {"1"},           {"12"},         {"19"},       {"20"},     {"21"},
      {"42"},        {"52"},          {"99"},         {"100"},      {"105"},    {"250"},
      {"999"},       {"1000"},        {"1001"},       {"1236"},     {"2000"},   {"3500"},
      {"10000"},     {"11000"},       {"12000"},      {"15346"},    {"42042"},  {"70000"},
      {"71000"},     {"85432"},       {"99999"},      {"100000"},   {"250000"}, {"-5"},
      {"-1236"},     {"12.5", "جنيه", "قرش"},         {"12.05", "جنيه", "قرش"},
      {"3.456", "جنيه", "قرش"},       {"0.75", "جنيه", "قرش"},     {"1236.5", "جنيه", "قرش"},
      {"250000", "جنيه", "قرش"},      {"99999.5", "جنيه", "قرش"},  {"-12.5", "جنيه", "قرش"},
      {"7.25", "", "قرش"},
  };
  testing_support::TempFolder root;
  testing_support::FakeClock clock;
  std::string all;
  for (const auto& args : runs) {
    std::vector<std::string> command = {"tafqit"};
    command.insert(command.end(), args.begin(), args.end());
    // The program folder is a path under root that is never created; each run must still end with
    // status 0.
    const golden::CliRun run = golden::RunCli(root.path() / "absent", clock, command);
    ASSERT_EQ(run.status, 0) << args[0] << ": " << run.err;
    std::string line;
    // Each argument is bracketed, so an empty one still shows: {"7.25", "", "قرش"} becomes "[7.25]
    // [] [قرش]".
    for (const std::string& a : args) line += (line.empty() ? "" : " ") + ("[" + a + "]");
    // The printed output is appended as it is, with no separator added after it.
    all += line + " => " + run.out;
  }
  golden::ExpectMatches("tafqit.txt", all);
}

}  // namespace
