#pragma once
// The command-line companion: loads the data folder as the program does and
// runs one non-interactive command.
//
//   tormo-cli [--program-folder DIR] check
//   tormo-cli [--program-folder DIR] dump settings
//   tormo-cli [--program-folder DIR] import-drugs FILE
//   tormo-cli [--program-folder DIR] print ticket N --layout CODE --pdf FILE
//   tormo-cli --help                   (every command's usage)
//
// "print" needs Qt's GUI module for its PDF writer. tormo-cli itself links
// no GUI library: it hands "print" to tormo-cli-print, the same command
// line with the PDF writer, which lies beside it.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "util/clock.h"
#include "util/print_device.h"

namespace app {

// The printer device writing the printouts of "print" to a PDF file; none
// where tormo-cli is built without one.
using PdfDeviceFactory =
    std::function<std::unique_ptr<util::PrintDevice>(const std::filesystem::path& file)>;

// Runs the command line (arguments without the program name). Output goes to
// out, a one-line error to err (for an unknown command, the usage follows);
// returns the exit status: 0 done, 1 failed, 2 a wrong command line.
int RunCli(const std::vector<std::string>& args, const std::filesystem::path& defaultProgramFolder,
           util::Clock& clock, std::ostream& out, std::ostream& err,
           const PdfDeviceFactory& pdfDevice = {});

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The command word of a command line ("" for none): the first argument that
// is neither --program-folder nor its folder.
std::string CommandOf(const std::vector<std::string>& args);

// The program that runs "print", beside tormo-cli.
inline constexpr const char* kPrintProgram = "tormo-cli-print";
// Replaces this process by kPrintProgram with the same arguments (argv as
// main received it); returns only when it cannot be started, with the exit
// status after a one-line error.
int StartPrintProgram(char** argv, std::ostream& err);

// The text on one line: line breaks become spaces.
std::string OneLine(std::string text);

}  // namespace app
