/*
 * Runs the two legacy commands against a core::App. ImportLegacy maps the source word to a
 * LegacySource, runs the start-up sequence, then maintenance::ImportLegacy, and prints the counts
 * it collected one per line. ConvertEarlierTickets runs the ticket conversion alone and reports
 * its outcome. Both print results to out and one-line errors to err, and return RunCli's statuses:
 * 2 for a bad source word, 1 for a failure.
 */
#include "app/cli_legacy.h"

#include <ostream>

#include "app/cli.h"
#include "core/earlier_tickets.h"
#include "core/startup.h"
#include "maintenance/legacy_import.h"

namespace app {

// Reads args[0] and args[1] without a size check, so the caller must pass both words.
int ImportLegacy(core::App& app, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  maintenance::LegacySource source;
  if (args[0] == "kelo") {
    source = maintenance::LegacySource::Kelo;
  } else if (args[0] == "bru") {
    source = maintenance::LegacySource::Bru;
  } else if (args[0] == "store") {
    source = maintenance::LegacySource::Store;
  } else {
    err << "unknown source: " << OneLine(args[0]) << " (kelo, bru or store)\n";
    return 2;
  }
  // Appending an empty component adds a trailing separator, so "444/Files" becomes "444/Files/".
  const std::filesystem::path folder = std::filesystem::path(args[1]) / "";
  const maintenance::LegacySourceFiles& files = maintenance::FilesOf(source);

  // The data folder is loaded by the normal start-up before anything is imported into it.
  auto status = core::RunStartupSequence(app);
  if (!status) {
    err << OneLine(status.message()) << "\n";
    return 1;
  }
  // The start-up converted the ticket file and loaded nothing: run again.
  if (app.ExitRequested()) return 1;

  maintenance::LegacyImport done;
  core::Result result = maintenance::ImportLegacy(app, source, folder, &done);
  // Any refusal other than the working-copy one is reported as a missing ticket file. The
  // working-copy refusal is not done, so the next check prints its own message.
  if (result.refused() && result.message() != maintenance::kWorkingCopy) {
    err << "no " << files.ticketFile << " in " << folder.string() << "\n";
    return 1;
  }
  if (!result.done()) {
    err << OneLine(result.message()) << "\n";
    return 1;
  }
  out << "imported: " << files.name << " from " << folder.string() << "\n";
  out << "tickets: " << done.tickets << "\n";
  for (const std::string& copy : done.copied) out << "copied: " << copy << "\n";
  // Only sources whose file set carries hospital names print that count.
  if (files.hospitalNames) out << "hospital-names: " << done.hospitalNames << "\n";
  out << "program-type: " << done.programType << "\n";
  return 0;
}

int ConvertEarlierTickets(core::App& app, std::ostream& out, std::ostream& err) {
  const core::EarlierTickets converted = core::ConvertEarlierTickets(app);
  // NotNeeded is a success with status 0, Failed gives status 1, and only Converted goes on to
  // print the count.
  switch (converted.outcome) {
    case core::EarlierTickets::Outcome::NotNeeded:
      out << "nothing converted: " << converted.message << "\n";
      return 0;
    case core::EarlierTickets::Outcome::Failed:
      err << OneLine(converted.message) << "\n";
      return 1;
    case core::EarlierTickets::Outcome::Converted:
      break;
  }
  out << "tickets-converted: " << converted.tickets << "\n";
  // A message that comes with a successful conversion still goes to err, while the status stays 0.
  if (!converted.message.empty()) err << OneLine(converted.message) << "\n";
  return 0;
}

}  // namespace app
