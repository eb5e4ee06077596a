#pragma once
// The reports and printouts tormo-cli reaches by name: "report NAME ARGS"
// writes the rows and columns of that screen's grid as CSV on stdout;
// "print NAME ARGS --pdf FILE" draws that printout into a PDF file. Each
// report or printout is one entry of the tables below.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/grid.h"
#include "util/print_device.h"

namespace app {

// Loads the data folder as the program does (the record files mapped, for
// a run that changes nothing); false, with the message on err, when it
// cannot be loaded.
// Loads the data folder as the program's start-up does; false (with the
// reason on err) when it cannot, or when it still holds the earlier ticket
// file that waits for its conversion.
bool LoadDataFolder(core::App& app, std::ostream& err);
bool LoadForReport(core::App& app, std::ostream& err);

// The grid's rows, the caption row first, as CSV lines (UTF-8).
void WriteGridCsv(const util::Grid& grid, std::ostream& out);

// A "YYYY-MM-DD" argument as a date; 0 when it is not a real day.
util::OleDate ParseDay(std::string_view text);
// A "YYYY-MM" argument as the first day of that month; 0 when it is not one.
util::OleDate ParseMonth(std::string_view text);

struct ReportCommand {
  std::string_view name;
  std::string_view arguments;  // their usage
  std::size_t minArgs, maxArgs;
  // Checks the arguments (2 and the usage for wrong ones), loads with
  // LoadForReport and writes the CSV; the exit status.
  std::function<int(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err)>
      run;
};

// The device a printout draws on: made only once the arguments were checked
// and the data loaded, so that nothing is written for a refused command.
using DeviceSource = std::function<util::PrintDevice&()>;

struct PrintCommand {
  std::string_view name;
  std::string_view arguments;  // their usage, without "--pdf FILE"
  std::size_t minArgs, maxArgs;
  // Checks the arguments (2 for wrong ones), loads with LoadForReport and
  // draws on device(); the exit status.
  std::function<int(core::App& app, const std::vector<std::string>& args,
                    const DeviceSource& device, std::ostream& err)>
      run;
};

const std::vector<ReportCommand>& ReportCommands();
const std::vector<PrintCommand>& PrintCommands();
// The entry of that name; null for none.
const ReportCommand* FindReport(std::string_view name);
const PrintCommand* FindPrintout(std::string_view name);
// "tormo-cli [--program-folder DIR] report NAME ARGUMENTS" and
// "... print NAME ARGUMENTS --pdf FILE".
std::string ReportSynopsis(const ReportCommand& report);
std::string PrintSynopsis(const PrintCommand& printout);
// Every report's (printout's) usage, one a line, the first after "usage: ".
void WriteReportUsage(std::ostream& stream);
void WritePrintUsage(std::ostream& stream);

}  // namespace app
