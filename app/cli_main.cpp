#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "storage/record_file.h"
#include "util/clock.h"

int main(int argc, char** argv) {
  storage::IgnoreFileSizeSignal();
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
#ifdef TORMO_CLI_PRINT_PROGRAM
    // The PDF writer and its GUI module live in a program of their own, so
    // that no other command loads them.
    if (app::CommandOf(args) == "print") return app::StartPrintProgram(argv, std::cerr);
#endif
    util::SystemClock clock;
    return app::RunCli(args, app::ExecutableFolder(), clock, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "tormo-cli: " << app::OneLine(e.what()) << "\n";
    return 1;
  }
}
