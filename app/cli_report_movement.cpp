/*
 * Turns the arguments of the drug movement commands into report grids. Each handler checks its
 * arguments, loads the data folder through LoadForReport, fills a util::Grid with a reports
 * function, and then either writes the grid as CSV or hands it to a printing function. The exit
 * status is 2 for bad arguments, 1 when the data cannot be loaded and 0 otherwise.
 */
#include "app/cli_report_movement.h"

#include <charconv>
#include <ostream>

#include "core/tables.h"
#include "reports/form44.h"
#include "reports/form_one_drug_history.h"
#include "reports/form_panorama.h"
#include "util/dates.h"
#include "util/grid.h"

namespace app {
namespace {

// The name is looked up in ReportCommands and the result is dereferenced, so only names listed
// there are passed in.
int Usage(std::string_view name, std::ostream& err) {
  err << "usage: " << ReportSynopsis(*FindReport(name)) << "\n";
  return 2;
}

// A drug number argument: false when the text is not a whole number.
bool ParseDrug(const std::string& text, std::int32_t& drug) {
  // from_chars stops at the first non-digit, so "12a" leaves end short of the text and is refused;
  // empty text yields an error code; "-3" parses and is left to CheckDrug.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), drug);
  return ec == std::errc() && end == text.data() + text.size();
}

bool CheckDrug(std::int32_t drug, const std::string& text, std::ostream& err) {
  if (core::IsDrugNumber(drug)) return true;
  err << "not a drug number (1..1500): " << text << "\n";
  return false;
}

}  // namespace

int ReportPanorama(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
  std::int32_t drug = 0;
  // All four arguments are parsed before any is judged, so one usage message covers any malformed
  // one; only a well-formed number outside the drug range gets its own message at the next check.
  const bool isNumber = ParseDrug(args[0], drug);
  const util::OleDate from = ParseDay(args[1]);
  const util::OleDate to = ParseDay(args[2]);
  const std::string& kind = args[3];
  if (!isNumber || from == 0 || to == 0 || (kind != "dispensed" && kind != "received")) {
    return Usage("panorama", err);
  }
  if (!CheckDrug(drug, args[0], err)) return 2;
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  reports::FillPanorama(app, drug, from, to,
                        kind == "dispensed" ? reports::PanoramaListing::Dispensed
                                            : reports::PanoramaListing::Received,
                        grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportDrugHistory(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  std::int32_t drug = 0;
  if (!ParseDrug(args[0], drug)) return Usage("drug-history", err);
  if (!CheckDrug(drug, args[0], err)) return 2;
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx");
  reports::FillDrugHistory(app, drug, app.Now(), grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportForm44(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  const util::OleDate month = ParseMonth(args[0]);
  if (month == 0) return Usage("form44", err);
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("XXX");
  reports::FillForm44(app, month, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int PrintForm44(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                std::ostream& err) {
  const util::OleDate month = ParseMonth(args[0]);
  const std::string& orientation = args[1];
  if (month == 0 || (orientation != "portrait" && orientation != "landscape")) {
    err << "usage: " << PrintSynopsis(*FindPrintout("form44")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("XXX");
  reports::FillForm44(app, month, grid);
  // Both layouts print the same grid that report form44 writes as CSV; device() is reached only
  // after the arguments and the data have passed.
  if (orientation == "portrait") {
    reports::PrintForm44Portrait(device(), grid);
  } else {
    reports::PrintForm44Landscape(device(), grid);
  }
  return 0;
}

}  // namespace app
