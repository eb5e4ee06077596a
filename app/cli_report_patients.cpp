/*
 * Runs the patient commands: it parses a recipient number and a FROM to TO day range, loads the
 * data and checks that the recipient has a named record. It then fills a grid with that patient's
 * withdrawals or drugs, or with every patient's statistics, and either writes it as CSV or prints
 * a statement. The general and kidney statements share PrintStatement and differ only in their
 * printing function and usage name. The A4 drugs statement also passes the patient's name and the
 * two days as text.
 */
#include "app/cli_report_patients.h"

#include <charconv>
#include <cstdint>
#include <ostream>

#include "core/tables.h"
#include "reports/form_marid_drugs.h"
#include "reports/form_marid_q2.h"
#include "reports/patient_statements.h"
#include "storage/helpers.h"
#include "util/dates.h"
#include "util/grid.h"

namespace app {
namespace {

// Holds the parsed arguments; patient stays 0 for the command that takes only a period.
struct PeriodArguments {
  std::int32_t patient = 0;
  util::OleDate from = 0;
  util::OleDate to = 0;
};

bool ParsePeriod(const std::string& from, const std::string& to, PeriodArguments& parsed) {
  parsed.from = ParseDay(from);
  parsed.to = ParseDay(to);
  // ParseDay returns 0 for a malformed day, so both days must be positive; FROM equal to TO is a
  // one-day period, while 2024-03-05 to 2024-03-01 is refused.
  return parsed.from > 0 && parsed.to > 0 && parsed.from <= parsed.to;
}

// RECIPIENT FROM TO.
bool ParsePatientPeriod(const std::vector<std::string>& args, PeriodArguments& parsed) {
  const std::string& text = args[0];
  std::int32_t patient = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), patient);
  // The whole text must be a number inside the patient range; only then is patient stored and the
  // period parsed from the next two arguments.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !core::IsPatientNumber(patient)) {
    return false;
  }
  parsed.patient = patient;
  return ParsePeriod(args[1], args[2], parsed);
}

// The cleaned name of a named patient record; empty (with the message on
// err) for a record without a name.
std::string NamedPatient(const core::App& app, std::int32_t patient, std::ostream& err) {
  std::string name;
  // Contains is checked before indexing; a record outside the table and one whose cleaned name is
  // empty both end with the same message.
  if (app.patients().Contains(static_cast<std::size_t>(patient))) {
    name = storage::CleanText(app.patients()[static_cast<std::size_t>(patient)].name());
  }
  if (name.empty()) err << "no such recipient: " << patient << "\n";
  return name;
}

enum class Statement { General, Kidney };

int PrintStatement(core::App& app, const std::vector<std::string>& args, const DeviceSource& device,
                   std::ostream& err, Statement statement) {
  PeriodArguments parsed;
  if (!ParsePatientPeriod(args, parsed)) {
    // The usage line names the command that was run, so each statement shows its own synopsis.
    const char* name = statement == Statement::General ? "patient-statement" : "kidney";
    err << "usage: " << PrintSynopsis(*FindPrintout(name)) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  if (NamedPatient(app, parsed.patient, err).empty()) return 1;
  util::Grid grid("XXX2", 1, 8);
  const reports::WithdrawalTotals totals =
      reports::FillPatientWithdrawals(app, parsed.patient, parsed.from, parsed.to, grid);
  // The three totals are turned into text before printing, so both statement layouts receive the
  // same strings.
  const reports::StatementTotals shown{reports::ShortFloatText(totals.internal),
                                       reports::ShortFloatText(totals.external),
                                       reports::ShortFloatText(totals.difference)};
  if (statement == Statement::General) {
    reports::PrintPatientStatement(app, device(), parsed.patient, grid, shown);
  } else {
    reports::PrintKidneyStatement(app, device(), parsed.patient, grid, shown);
  }
  return 0;
}

}  // namespace

int ReportPatientStats(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
  PeriodArguments parsed;
  if (!ParsePeriod(args[0], args[1], parsed)) {
    err << "usage: " << ReportSynopsis(*FindReport("patient-stats")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  util::Grid grid("XXX", 1, 7);
  reports::FillPatientStatistics(app, parsed.from, parsed.to, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int ReportPatientDrugs(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
  PeriodArguments parsed;
  if (!ParsePatientPeriod(args, parsed)) {
    err << "usage: " << ReportSynopsis(*FindReport("patient-drugs")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  // The name itself is not used here; the call only refuses a recipient without a named record.
  if (NamedPatient(app, parsed.patient, err).empty()) return 1;
  util::Grid grid("Xxx", 1, 7);
  reports::FillPatientDrugs(app, parsed.patient, parsed.from, parsed.to, grid);
  WriteGridCsv(grid, out);
  return 0;
}

int PrintPatientStatementCommand(core::App& app, const std::vector<std::string>& args,
                                 const DeviceSource& device, std::ostream& err) {
  return PrintStatement(app, args, device, err, Statement::General);
}

int PrintKidneyStatementCommand(core::App& app, const std::vector<std::string>& args,
                                const DeviceSource& device, std::ostream& err) {
  return PrintStatement(app, args, device, err, Statement::Kidney);
}

int PrintPatientDrugsCommand(core::App& app, const std::vector<std::string>& args,
                             const DeviceSource& device, std::ostream& err) {
  PeriodArguments parsed;
  if (!ParsePatientPeriod(args, parsed)) {
    err << "usage: " << PrintSynopsis(*FindPrintout("patient-drugs")) << "\n";
    return 2;
  }
  if (!LoadForReport(app, err)) return 1;
  const std::string name = NamedPatient(app, parsed.patient, err);
  if (name.empty()) return 1;
  util::Grid grid("Xxx", 1, 7);
  // The same fill as report patient-drugs, but here its totals are kept and formatted with
  // CellNumberText for the printed statement.
  const reports::PatientDrugsTotals totals =
      reports::FillPatientDrugs(app, parsed.patient, parsed.from, parsed.to, grid);
  const reports::A4StatementTotals shown{
      reports::CellNumberText(totals.tender), reports::CellNumberText(totals.fee),
      reports::CellNumberText(totals.seven), reports::CellNumberText(totals.total)};
  reports::PrintPatientDrugsStatement(app, device(), name, util::DateToYmdText(parsed.from),
                                      util::DateToYmdText(parsed.to), grid, shown);
  return 0;
}

}  // namespace app
