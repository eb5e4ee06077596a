// tormo-cli-print: the command line of tormo-cli with the PDF writer of
// "print ... --pdf FILE". tormo-cli starts it for that command in its own
// place (same arguments, same program folder), so that only printing loads
// Qt's GUI module.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/pdf_file_device.h"
#include "storage/record_file.h"
#include "util/clock.h"

int main(int argc, char** argv) {
  storage::IgnoreFileSizeSignal();
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    util::SystemClock clock;
    const app::PdfDeviceFactory pdfDevice =
        [](const std::filesystem::path& file) -> std::unique_ptr<util::PrintDevice> {
      return std::make_unique<app::PdfFileDevice>(file);
    };
    return app::RunCli(args, app::ExecutableFolder(), clock, std::cout, std::cerr, pdfDevice);
  } catch (const std::exception& e) {
    std::cerr << "tormo-cli: " << app::OneLine(e.what()) << "\n";
    return 1;
  }
}
