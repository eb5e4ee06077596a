/*
 * Backs the stock commands: each one loads the data folder, has a reports function fill a grid and
 * writes it as CSV. PrintRates instead builds the same rates list as report rates and prints it
 * with the current time. Only consumption, shortages and expiry read their arguments.
 */
#include "app/cli_report_rates.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "reports/form_needs.h"
#include "reports/form_rates.h"
#include "reports/rates_print.h"
#include "util/grid.h"

namespace app {
namespace {

int Usage(std::string_view name, std::ostream& err) {
  err << "usage: " << ReportSynopsis(*FindReport(name)) << "\n";
  return 2;
}

}  // namespace

int ReportRates(core::App& app, const std::vector<std::string>&, std::ostream& out,
                std::ostream& err) {
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("rates");
  reports::FillRatesGrid(reports::BuildRatesList(app), grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportConsumption(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  const util::OleDate from = ParseDay(args[0]);
  const util::OleDate to = ParseDay(args[1]);
  // A day that does not parse yields 0 and the generic usage; a well-formed but reversed range
  // gets its own message below, and equal days pass.
  if (from == 0 || to == 0) return Usage("consumption", err);
  if (to < from) {
    err << "the range ends before it starts: " << args[0] << " " << args[1] << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("xxx");
  reports::FillConsumption(app, from, to, grid);
  // The rows of drugs without a name are empty on the screen; they are left out.
  std::vector<util::GridRowCells> named;
  // Moves the rows out of the grid, keeps those whose first cell has text in their order, and
  // appends them back; the empty() test keeps row[0] from being read on a row without cells.
  for (util::GridRowCells& row : grid.TakeBody()) {
    if (!row.empty() && !row[0].text.empty()) named.push_back(std::move(row));
  }
  grid.AppendRows(std::move(named));
  WriteGridCsv(grid, out);
  return 0;
}

int ReportShortages(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  std::optional<std::int32_t> store;
  // With no argument, store stays empty and FillShortages is given no store.
  if (!args.empty()) {
    std::int32_t n = 0;
    // text is empty unless exactly two arguments were given, so a lone --store or an extra word
    // falls to the usage check; "--store 3" sets store to 3.
    const std::string& text = args.size() == 2 ? args[1] : std::string();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (args.size() != 2 || args[0] != "--store" || text.empty() || ec != std::errc() ||
        end != text.data() + text.size()) {
      return Usage("shortages", err);
    }
    store = n;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("xxx");
  reports::FillShortages(app, store, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportStagnant(core::App& app, const std::vector<std::string>&, std::ostream& out,
                   std::ostream& err) {
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("xxx");
  reports::FillStagnant(app, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportExpiry(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  const util::OleDate day = ParseDay(args[0]);
  if (day == 0) return Usage("expiry", err);
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("xxx");
  reports::FillExpiry(app, day, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int PrintRates(core::App& app, const std::vector<std::string>&, const DeviceSource& device,
               std::ostream& err) {
  if (!LoadForReport(app, err)) return 1;
  const reports::RatesList list = reports::BuildRatesList(app);
  reports::PrintBalancesAndRates(device(), list, app.Now());
  return 0;
}

}  // namespace app
