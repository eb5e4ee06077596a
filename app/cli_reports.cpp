/*
 * Holds the pieces shared by the report and print commands, along with their two command tables.
 * These pieces are the parsers for days and months, the CSV writer for a grid, the synopsis and
 * usage writers, and LoadForReport, which handlers call before reading any data. ReportCommands
 * and PrintCommands map each command name to its argument synopsis, two argument counts and
 * handler, and FindReport and FindPrintout search them by name. Two handlers live here: the
 * recipient history and the ticket printout.
 */
#include "app/cli_reports.h"

#include <charconv>
#include <cstdint>
#include <ostream>

#include "app/cli.h"
#include "app/cli_report_monthly.h"
#include "app/cli_report_accounts.h"
#include "app/cli_report_daily.h"
#include "app/cli_report_patients.h"
#include "app/cli_report_movement.h"
#include "app/cli_report_rates.h"
#include "app/cli_print_permit.h"
#include "app/cli_report_store.h"
#include "app/dump.h"
#include "core/earlier_tickets.h"
#include "core/app.h"
#include "core/startup.h"
#include "core/tables.h"
#include "dispensing/form_marid.h"
#include "dispensing/ticket_print.h"
#include "util/numbers.h"
#include "storage/data_files.h"
#include "util/dates.h"

namespace app {
namespace {

bool ParseNumber(std::string_view text, int& value) {
  // Empty text fails because from_chars reports an error, and trailing characters fail because end
  // stops short; a leading minus sign is accepted.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// report recipient-history N: the ticket grid of the recipient history.
int ReportRecipientHistory(core::App& app, const std::vector<std::string>& args,
                           std::ostream& out, std::ostream& err) {
  int patient = 0;
  // One message covers both text that is not a number and a number outside the recipient range.
  if (!ParseNumber(args[0], patient) || !core::IsPatientNumber(patient)) {
    err << "not a recipient number (1..30000): " << args[0] << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  dispensing::FillRecipientHistory(app, patient, grid);
  WriteGridCsv(grid, out);
  return 0;
}

bool IsTicketLayout(const std::string& code) {
  for (const char* layout : {"4001", "4002", "4003", "4005", "4006", "30"}) {
    if (code == layout) return true;
  }
  return false;
}

// print ticket N --layout CODE: the layouts of the ticket screen's print
// menu by their codes ("30" for the 30-item sheet); N is the ticket, the
// first of the ten for 4005. The layout's code is stored as the menu entry
// stores it. N is a ticket of the loaded ticket file, as the ticket screen
// shows them.
int PrintTicket(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                std::ostream& err) {
  // Only the exact shape N --layout CODE is accepted; otherwise number and layout stay empty and
  // the check below prints the usage.
  const bool options = args.size() == 3 && args[1] == "--layout";
  const std::string layout = options ? args[2] : std::string();
  const std::string number = options ? args[0] : std::string();
  // The number is parsed as 64 bits so that a long number is still read and reaches the range
  // message; one too large even for that fails from_chars and gets the usage.
  std::int64_t ticket = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), ticket);
  if (!options || !IsTicketLayout(layout) || number.empty() || ec != std::errc() ||
      end != number.data() + number.size()) {
    err << "usage: " << PrintSynopsis(*FindPrintout("ticket")) << "\n";
    return 2;
  }
  // The range is first checked against the fixed maximum, before loading; after loading, the
  // ticket must also exist and must not exceed the file's own ticket count.
  if (ticket < 1 || ticket > static_cast<std::int64_t>(storage::kMaxTickets)) {
    err << "not a ticket number (1.." << storage::kMaxTickets << "): " << number << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  const auto n = static_cast<std::int32_t>(ticket);
  if (!core::IsTicketNumber(n) || !app.tickets().Contains(static_cast<std::size_t>(n)) ||
      n > app.settings().ticketCount()) {
    err << "no ticket " << n << ": the ticket file holds tickets 1.."
        << app.settings().ticketCount() << "\n";
    return 1;
  }

  if (layout == "30") {
    dispensing::PrintThirtyItemSheet(app, device(), n);
  } else if (layout == "4005") {
    // A failure of this layout is reported on err as one line, but the command still returns 0.
    core::Result stored = dispensing::PrintTenTicketSheetFrom(app, device(), n);
    if (stored.failed()) err << OneLine(stored.message()) << "\n";
  } else {
    // The other four codes are passed on as numbers, so "4002" becomes 4002.
    dispensing::PrintTicketLayout(app, device(), util::SafeLong(std::string_view(layout)), n);
  }
  return 0;
}

}  // namespace

bool LoadDataFolder(core::App& app, std::ostream& err) {
  // The conversion of the 20-line ticket file is the program's first start or
  // convert-earlier-tickets, never a side effect of a command that reads;
  // and no command may create the ticket file before it.
  if (core::HasEarlierTickets(app)) {
    err << "the data folder still holds the earlier ticket file qzd-a-oot.vlk: convert it first "
           "with `tormo-cli convert-earlier-tickets` (or start the program)\n";
    return false;
  }
  auto status = core::RunStartupSequence(app);
  if (!status) err << OneLine(status.message()) << "\n";
  // A startup sequence that succeeds but asks the program to exit still counts as a failed load.
  return status.ok() && !app.ExitRequested();
}

bool LoadForReport(core::App& app, std::ostream& err) {
  // Runs before LoadDataFolder so that it is in effect when the startup sequence loads the tables.
  app.MapTablesOnLoad();
  return LoadDataFolder(app, err);
}

void WriteGridCsv(const util::Grid& grid, std::ostream& out) {
  // Every row is written, row 0 included, with a comma only between fields, and each field goes
  // through CsvField.
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      out << (col == 0 ? "" : ",") << CsvField(grid.Text(row, col));
    }
    out << "\n";
  }
}

util::OleDate ParseDay(std::string_view text) {
  int year = 0, month = 0, day = 0;
  // The shape is checked first: ten characters with dashes at positions 4 and 7. "2024-02-30"
  // passes the shape but MakeValidDate refuses it, so 0 is returned, the value callers test for
  // failure.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ParseNumber(text.substr(0, 4), year) || !ParseNumber(text.substr(5, 2), month) ||
      !ParseNumber(text.substr(8, 2), day)) {
    return 0;
  }
  return util::MakeValidDate(year, month, day).value_or(0);
}

util::OleDate ParseMonth(std::string_view text) {
  int year = 0, month = 0;
  // Needs seven characters with a dash at position 4; "2024-03" gives the first of March 2024, and
  // a month of 13 gives 0.
  if (text.size() != 7 || text[4] != '-' || !ParseNumber(text.substr(0, 4), year) ||
      !ParseNumber(text.substr(5, 2), month)) {
    return 0;
  }
  return util::MakeValidDate(year, month, 1).value_or(0);
}

const ReportCommand* FindReport(std::string_view name) {
  for (const ReportCommand& report : ReportCommands()) {
    // Returns nullptr when no command has that name; callers dereference the result, so they pass
    // only names from these tables.
    if (report.name == name) return &report;
  }
  return nullptr;
}

const PrintCommand* FindPrintout(std::string_view name) {
  for (const PrintCommand& printout : PrintCommands()) {
    if (printout.name == name) return &printout;
  }
  return nullptr;
}

std::string ReportSynopsis(const ReportCommand& report) {
  std::string line = "tormo-cli [--program-folder DIR] report " + std::string(report.name);
  if (!report.arguments.empty()) line += " " + std::string(report.arguments);
  return line;
}

std::string PrintSynopsis(const PrintCommand& printout) {
  std::string line = "tormo-cli [--program-folder DIR] print " + std::string(printout.name);
  if (!printout.arguments.empty()) line += " " + std::string(printout.arguments);
  // A print synopsis always ends with the required --pdf FILE; an empty argument text adds
  // nothing, so rates reads "... print rates --pdf FILE".
  return line + " --pdf FILE";
}

void WriteReportUsage(std::ostream& stream) {
  bool first = true;
  for (const ReportCommand& report : ReportCommands()) {
    // The first line starts with "usage: " and the rest are indented by seven spaces so that the
    // synopses line up.
    stream << (first ? "usage: " : "       ") << ReportSynopsis(report) << "\n";
    first = false;
  }
}

void WritePrintUsage(std::ostream& stream) {
  bool first = true;
  for (const PrintCommand& printout : PrintCommands()) {
    stream << (first ? "usage: " : "       ") << PrintSynopsis(printout) << "\n";
    first = false;
  }
}

const std::vector<ReportCommand>& ReportCommands() {
  // Built once on the first call; the order here is the order of the usage lines. The two numbers
  // are the fewest and most arguments each synopsis allows: monthly, for example, takes 1
  // (YYYY-MM) up to 6 (adding --filter X, --order Y and --drop-zero).
  static const std::vector<ReportCommand> commands = {
      {"recipient-history", "N", 1, 1, ReportRecipientHistory},
      {"monthly", kMonthlyArguments, 1, 6, ReportMonthly},
      {"accounts", "FROM TO General|Kidny", 3, 3, ReportAccounts},
      {"handover", "YYYY-MM-DD", 1, 1, ReportHandover},
      {"daily", "YYYY-MM-DD", 1, 1, ReportDaily},
      {"day-table", "YYYY-MM-DD", 1, 1, ReportDayTable},
      {"track", "DRUG YYYY-MM-DD", 2, 2, ReportTrack},
      {"store-a", kStoreAArguments, 2, 2, ReportStoreA},
      {"store-b", kStoreBArguments, 0, 0, ReportStoreB},
      {"store-c", kStoreCArguments, 1, 1, ReportStoreC},
      {"form118", kForm118Arguments, 2, 2, ReportForm118},
      {"patient-stats", kPatientStatsArguments, 2, 2, ReportPatientStats},
      {"patient-drugs", kPatientPeriodArguments, 3, 3, ReportPatientDrugs},
      {"panorama", kPanoramaArguments, 4, 4, ReportPanorama},
      {"drug-history", "DRUG", 1, 1, ReportDrugHistory},
      {"form44", "YYYY-MM", 1, 1, ReportForm44},
      {"rates", "", 0, 0, ReportRates},
      {"consumption", "FROM TO", 2, 2, ReportConsumption},
      {"shortages", kShortagesArguments, 0, 2, ReportShortages},
      {"stagnant", "", 0, 0, ReportStagnant},
      {"expiry", "YYYY-MM-DD", 1, 1, ReportExpiry},
  };
  return commands;
}

const std::vector<PrintCommand>& PrintCommands() {
  // Printout names may repeat report names because the two tables are searched separately; ticket
  // needs exactly three words, N --layout CODE.
  static const std::vector<PrintCommand> commands = {
      {"ticket", "N --layout 4001|4002|4003|4005|4006|30", 3, 3, PrintTicket},
      {"monthly", kMonthlyArguments, 1, 6, PrintMonthly},
      {"accounts", "FROM TO General|Kidny", 3, 3, PrintAccounts},
      {"handover-1", "YYYY-MM-DD", 1, 1, PrintHandoverOneColumn},
      {"handover-2", "YYYY-MM-DD", 1, 1, PrintHandoverTwoColumns},
      {"daily", "YYYY-MM-DD", 1, 1, PrintDaily},
      {"permit", kPermitArguments, 3, 3, PrintPermitCommand},
      {"patient-statement", kPatientPeriodArguments, 3, 3, PrintPatientStatementCommand},
      {"kidney", kPatientPeriodArguments, 3, 3, PrintKidneyStatementCommand},
      {"patient-drugs", kPatientPeriodArguments, 3, 3, PrintPatientDrugsCommand},
      {"form44", kForm44PrintArguments, 2, 2, PrintForm44},
      {"rates", "", 0, 0, PrintRates},
  };
  return commands;
}

}  // namespace app
