/*
 * Parses the accounts and handover arguments and sends the result either to out as CSV (report) or
 * to a device as a printout (print). Accounts take FROM, TO and a classification label. Both
 * accounts forms fill the same grid through reports::FillAccounts, then write it or print a
 * statement. Handover computes one day's balances, turns them into a list, and either places the
 * list in a grid or prints the minutes in one or two columns. Bad arguments give the matching
 * usage with status 2.
 */
#include "app/cli_report_accounts.h"

#include <ostream>

#include "dispensing/patients.h"
#include "reports/accounts.h"
#include "reports/handover.h"
#include "util/grid.h"
#include "util/numbers.h"

namespace app {
namespace {

// FROM TO General|Kidny: the range (two real days in order) and the
// category's label and number.
struct AccountsArguments {
  // Zero days mean unparsed; ParseAccounts accepts only positive days.
  util::OleDate from = 0;
  util::OleDate to = 0;
  std::string label;
  std::int32_t classification = 0;
};

// Reads args[0..2] directly, so the caller supplies three words. Both days must parse and FROM
// must not come after TO; a reversed range is refused like a malformed one.
bool ParseAccounts(const std::vector<std::string>& args, AccountsArguments& parsed) {
  parsed.from = ParseDay(args[0]);
  parsed.to = ParseDay(args[1]);
  parsed.label = args[2];
  // Only the two classification labels are accepted, compared exactly.
  if (parsed.label != dispensing::kClassificationGeneral &&
      parsed.label != dispensing::kClassificationKidney) {
    return false;
  }
  // The category number comes from the text tied to the label, through SafeLong.
  parsed.classification = util::SafeLong(dispensing::ClassificationText(parsed.label));
  return parsed.from > 0 && parsed.to > 0 && parsed.from <= parsed.to;
}

int PrintHandover(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                  std::ostream& err, reports::HandoverForm form) {
  const util::OleDate day = ParseDay(args[0]);
  if (day <= 0) {
    // Picks the printout whose usage matches the form asked for.
    const char* name = form == reports::HandoverForm::OneColumn ? "handover-1" : "handover-2";
    err << "usage: " << PrintSynopsis(*FindPrintout(name)) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  // The balances are computed for the chosen day first, and the list is built from them.
  const auto list = reports::BuildHandoverList(app, reports::ComputeHandoverBalances(app, day));
  if (form == reports::HandoverForm::OneColumn) {
    reports::PrintHandoverOneColumn(app, device(), list, day);
  } else {
    reports::PrintHandoverTwoColumns(app, device(), list, day);
  }
  return 0;
}

}  // namespace

int ReportAccounts(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
  AccountsArguments parsed;
  if (!ParseAccounts(args, parsed)) {
    err << "usage: " << ReportSynopsis(*FindReport("accounts")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  // Same grid shape as PrintAccounts, so the CSV and the statement hold the same rows.
  util::Grid grid("Xxx", 1, 6);
  reports::FillAccounts(app, parsed.classification, parsed.from, parsed.to, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportHandover(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
  const util::OleDate day = ParseDay(args[0]);
  if (day <= 0) {
    err << "usage: " << ReportSynopsis(*FindReport("handover")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("handover", 1, 5);
  reports::FillHandoverGrid(
      reports::BuildHandoverList(app, reports::ComputeHandoverBalances(app, day)), grid);
  WriteGridCsv(grid, out);
  return 0;
}

int PrintAccounts(core::App& app, const std::vector<std::string>& args,
                  const DeviceSource& device, std::ostream& err) {
  AccountsArguments parsed;
  if (!ParseAccounts(args, parsed)) {
    err << "usage: " << PrintSynopsis(*FindPrintout("accounts")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("Xxx", 1, 6);
  reports::FillAccounts(app, parsed.classification, parsed.from, parsed.to, grid);
  // The label and the first day go to the statement along with the filled grid.
  reports::PrintAccountsStatement(app, device(), grid, parsed.label, parsed.from);
  return 0;
}

// Thin entry that fixes the one-column form for the shared handover path.
int PrintHandoverOneColumn(core::App& app, const std::vector<std::string>& args,
                           const DeviceSource& device, std::ostream& err) {
  return PrintHandover(app, args, device, err, reports::HandoverForm::OneColumn);
}

// Thin entry that fixes the two-column form for the shared handover path.
int PrintHandoverTwoColumns(core::App& app, const std::vector<std::string>& args,
                            const DeviceSource& device, std::ostream& err) {
  return PrintHandover(app, args, device, err, reports::HandoverForm::TwoColumns);
}

}  // namespace app
