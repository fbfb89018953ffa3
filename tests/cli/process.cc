/*
 * Runs programs for the tests and returns their exit code and output. The parent resolves the
 * program and builds its argument and environment arrays before forking; the child then only sets
 * up descriptors and executes. RunningProcess sends output to temporary files, so a program with
 * much to say never blocks on a full pipe, and Wait reads them once it has ended. RunInTerminal
 * gives the program a pseudoterminal instead and reads that while it runs.
 */
#include "process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "testing/files.h"

extern char** environ;

namespace vorelkaw::cli::testing {
namespace {

// Everything the child needs, prepared before fork: after it only async-signal-safe calls.
struct Launch {
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  // These pointers lead into the strings above, so neither vector may change once they are taken,
  // and a copied Launch would still point into the first one.
  std::vector<char*> argv;
  std::vector<char*> envp;

  Launch(const std::vector<std::string>& command, const ProcessOptions& options)
      : arguments(command) {
    if (arguments.empty()) throw std::invalid_argument("no program to run");
    // execve does not search PATH, so a bare name is looked up here; one with a slash is taken as
    // it stands.
    if (arguments[0].find('/') == std::string::npos) {
      const std::string found = FindProgram(arguments[0]);
      if (found.empty()) throw std::runtime_error(arguments[0] + " is not installed");
      arguments[0] = found;
    }
    // An inherited variable is left out when it is unset or given anew, so no name appears twice:
    // TMPDIR=/tmp gives way to an added TMPDIR=/x. Unsetting does not touch the added ones.
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string variable = *entry;
      const std::string name = variable.substr(0, variable.find('='));
      bool dropped = false;
      for (const std::string& removed : options.unset) dropped = dropped || name == removed;
      for (const std::string& added : options.environment) {
        dropped = dropped || added.substr(0, added.find('=')) == name;
      }
      if (!dropped) environment.push_back(variable);
    }
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
  }

  [[noreturn]] void Exec(const std::string& workingDirectory) {
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written twice.
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
};

// A signal gives 128 plus its number, as in a shell: SIGKILL, 9, becomes 137.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::string TempFileName(const char* role) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("vorelkaw-" + std::string(role) + "-XXXXXX"))
          .string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) throw std::runtime_error("mkstemp failed");
  close(descriptor);
  return pattern;
}

}  // namespace

std::string FindProgram(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= directories.size()) {
    // With "/a:/b", five characters long, the ends are 2 and then 5; start becomes 6 and the loop
    // stops.
    const size_t end = std::min(directories.find(':', start), directories.size());
    const std::string candidate = directories.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

RunningProcess::RunningProcess(const std::vector<std::string>& command,
                               const ProcessOptions& options)
    : outPath_(TempFileName("out")), errPath_(TempFileName("err")) {
  Launch launch(command, options);
  // With an output of the caller's choosing, outPath_ stays empty and so does the result's out.
  const std::string outputPath = options.standardOutput.empty() ? outPath_ : options.standardOutput;
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Opened before Exec changes directory, so relative paths count from the parent's working
    // directory.
    const int input = open(options.standardInput.c_str(), O_RDONLY);
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = open(errPath_.c_str(), O_WRONLY | O_TRUNC);
    if (input < 0 || output < 0 || error < 0) _exit(126);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    launch.Exec(options.workingDirectory);
  }
}

RunningProcess::~RunningProcess() {
  // Positive only while the child has not been waited for. A pid of -1 would make kill address
  // every process it may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::remove(outPath_.c_str());
  std::remove(errPath_.c_str());
}

// To be called before Wait, which sets pid_ to -1.
void RunningProcess::Signal(int signal) const { kill(pid_, signal); }

ProcessResult RunningProcess::Wait() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return {ExitCodeOf(status), vorelkaw::testing::ReadFile(outPath_),
          vorelkaw::testing::ReadFile(errPath_)};
}

ProcessResult RunProcess(const std::vector<std::string>& command, const ProcessOptions& options) {
  // The temporary lives until Wait has returned, so its files are read before the destructor
  // removes them.
  return RunningProcess(command, options).Wait();
}

// Both output streams go to the terminal, so all text lands in out and err stays empty. With
// `columns` 0 or less no window size is set.
ProcessResult RunInTerminal(const std::vector<std::string>& command, int columns) {
  Launch launch(command, {});
  int terminal = -1;
  winsize size = {};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, columns > 0 ? &size : nullptr);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) launch.Exec("");
  ProcessResult result;
  char buffer[4096];
  // Reading ends with EIO once the program has closed its side of the terminal.
  for (ssize_t count; (count = read(terminal, buffer, sizeof buffer)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    result.out.append(buffer, static_cast<size_t>(count));
  }
  close(terminal);
  int status = 0;
  // Waiting comes after the reading, since a program that had filled the terminal's buffer would
  // never end.
  waitpid(pid, &status, 0);
  result.exitCode = ExitCodeOf(status);
  return result;
}

}  // namespace vorelkaw::cli::testing
