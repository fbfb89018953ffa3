// Runs programs for the tests of the tool and of the spreadsheet readers: arguments in, exit
// status and output out, never through a shell.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "testing/locales.h"

namespace vorelkaw::cli::testing {

struct ProcessResult {
  int exitCode = -1;  // the exit status, or 128 plus the signal that ended the process
  std::string out;    // standard output (in a terminal: everything the terminal showed)
  std::string err;    // standard error
};

struct ProcessOptions {
  std::string workingDirectory;             // empty: the test's own
  std::vector<std::string> environment;     // "NAME=value" entries added to the test's environment
  std::vector<std::string> unset;           // names removed from it
  std::string standardInput = "/dev/null";  // the file the program reads as standard input
  std::string standardOutput;  // the file it writes as standard output; empty: `out` captures it
};

// The full path of `program` found on PATH, or "" when it is not installed.
std::string FindProgram(const std::string& program);

using vorelkaw::testing::RunningInCi;

// Runs `command` (program and arguments; a program without a slash is looked up on PATH) with
// the standard input and output of `options` and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& command,
                         const ProcessOptions& options = {});

// The same, with a new pseudo-terminal as standard input, output and error, so that the program
// sees a terminal `columns` wide (0: one that does not tell); `out` holds everything it wrote
// there.
ProcessResult RunInTerminal(const std::vector<std::string>& command, int columns = 0);

// A process that runs while the test goes on, for signals sent mid-run.
class RunningProcess {
 public:
  RunningProcess(const std::vector<std::string>& command, const ProcessOptions& options = {});
  ~RunningProcess();  // kills the process if Wait() was not called
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  void Signal(int signal) const;
  ProcessResult Wait();

 private:
  pid_t pid_ = -1;
  std::string outPath_;
  std::string errPath_;
};

}  // namespace vorelkaw::cli::testing

// Skips the current test when `program` is not installed, or fails it in CI, which installs it.
#define REQUIRE_PROGRAM(program)                                                          \
  do {                                                                                    \
    if (::vorelkaw::cli::testing::FindProgram(program).empty()) {                         \
      if (::vorelkaw::cli::testing::RunningInCi()) FAIL() << program " is not installed"; \
      GTEST_SKIP() << program " is not installed";                                        \
    }                                                                                     \
  } while (false)
