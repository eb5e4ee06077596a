// The built programs, run as a user runs them: tormo-cli loads no GUI
// library for a command that does not print, hands "print" to
// tormo-cli-print beside it, and ends with an exit status, never a signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "storage/data_files.h"
#include "storage/drug_record.h"
#include "storage/record_file.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"

// The test process's environment, copied into each spawned program except where Run replaces an
// entry.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Output of one spawned program, read back from files after it has ended.
struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program ended otherwise
  std::string out;
  std::string err;
};

// Whole file as bytes; a file that does not exist reads as empty.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliProgram : public ::testing::Test {
 protected:
  // HOME points here in each run, so the folder must exist before the first spawn.
  CliProgram() { fs::create_directories(temp / "home"); }

  fs::path ProgramFolder() const { return temp / "pharmacy"; }

  // Runs the program with the environment of this test, changed by env;
  // every place of the user lies in the temporary folder.
  ProgramRun Run(const std::vector<std::string>& args,
                 std::map<std::string, std::string> env = {}) const {
    // emplace keeps any value the caller already put in env, so a test can override these
    // defaults.
    env.emplace("HOME", (temp / "home").string());
    env.emplace("XDG_DATA_HOME", (temp / "home" / "data").string());
    env.emplace("XDG_RUNTIME_DIR", (temp / "home" / "runtime").string());
    // Qt's offscreen platform, so a program that does load Qt needs no display.
    env.emplace("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> environment;
    // Entries whose name (the text before '=') is also in env are dropped, so each variable
    // appears once and with the test's value.
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (!env.contains(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : env) environment.push_back(name + "=" + value);

    // TORMO_CLI is both argv[0] and the path spawned; posix_spawn does not search PATH, so it has
    // to be a path to the built program.
    std::vector<std::string> argv = {TORMO_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    const fs::path out = temp / "out.txt";
    const fs::path err = temp / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout and stderr go to files that are truncated at each start, so a run reads only its own
    // output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Builds the null-terminated char* arrays posix_spawn takes; they point into argv and
    // environment, which stay alive until the spawn returns.
    const auto pointers = [](std::vector<std::string>& texts) {
      std::vector<char*> p;
      for (auto& t : texts) p.push_back(t.data());
      p.push_back(nullptr);
      return p;
    };
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(environment);
    pid_t pid = 0;
    ProgramRun run;
    // posix_spawn returns an error number rather than setting errno, so anything nonzero is a
    // failed start.
    const int started = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0) << argv[0];
    // If the start failed, status stays -1 and out and err stay empty.
    if (started != 0) return run;
    int wait = 0;
    EXPECT_EQ(::waitpid(pid, &wait, 0), pid);
    // A program ended by a signal fails here and keeps status -1.
    EXPECT_TRUE(WIFEXITED(wait)) << "ended by signal " << WTERMSIG(wait);
    if (WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
    // The files are read only after waitpid, once the program can no longer write to them.
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }

  testing_support::TempFolder temp;
};

// Each command is run with a program folder that was never created.
TEST_F(CliProgram, CommandsThatDoNotPrintLoadNoGuiLibrary) {
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"check"}, {"dump", "drugs"}, {"--help"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> args = {"--program-folder", ProgramFolder().string()};
    args.insert(args.end(), command.begin(), command.end());
    // The dynamic loader names every library it loads.
    ProgramRun run = Run(args, {{"LD_DEBUG", "libs"}});
    // Finding libc.so shows the trace was produced, so the missing libQt6 actually counts for
    // something.
    EXPECT_NE(run.err.find("libc.so"), std::string::npos);
    EXPECT_EQ(run.err.find("libQt6"), std::string::npos);
  }
}

TEST_F(CliProgram, ABadProgramFolderEndsWithOneLineAndAStatus) {
  // Two links that point at each other, so any path through loop-a cannot be resolved.
  fs::create_symlink(temp / "loop-b", temp / "loop-a");
  fs::create_symlink(temp / "loop-a", temp / "loop-b");
  // The second folder has a 300-character name, longer than the 255-byte limit for one name on
  // common Linux file systems.
  for (const fs::path& folder : {temp / "loop-a" / "pharmacy", temp / std::string(300, 'n')}) {
    ProgramRun run = Run({"--program-folder", folder.string(), "check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

#ifdef TORMO_CLI_PRINTS
// Built only when TORMO_CLI_PRINTS is defined; this runs the real PDF writer through the spawned
// program and not a recording device.
TEST_F(CliProgram, PrintIsHandedToThePdfWriterBesideIt) {
  const fs::path data = ProgramFolder() / "Files" / "DBI";
  fs::create_directories(data);
  storage::DrugRecord drug;
  drug.setDrugName("Panadol");
  ASSERT_TRUE(storage::WriteRecord(data / storage::kDrugFile, storage::DrugRecord::kLength, 1,
                                   drug.bytes()));
  storage::TicketRecord ticket;
  ticket.setDrugIndex(1, 1);
  ticket.setQuantity(1, 2);
  ticket.setTicketDate(46000);
  ASSERT_TRUE(storage::WriteRecord(data / storage::kTicketFile, storage::TicketRecord::kLength, 3,
                                   ticket.bytes()));
  const fs::path pdf = temp / "ticket.pdf";

  ProgramRun run = Run({"--program-folder", ProgramFolder().string(), "print", "ticket", "3",
                        "--layout", "4003", "--pdf", pdf.string()});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "printed: " + pdf.string() + "\n");
  // The file written must begin with "%PDF".
  EXPECT_EQ(ReadAll(pdf).rfind("%PDF", 0), 0u);

  // A refused print also goes through the spawned program, with the same status 2 and message as
  // when RunCli is called directly.
  ProgramRun refused = Run({"--program-folder", ProgramFolder().string(), "print", "ticket", "0",
                            "--layout", "4003", "--pdf", pdf.string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "not a ticket number (1..500000): 0\n");
}
#endif

}  // namespace
