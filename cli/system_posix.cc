#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "interrupt.h"
#include "system.h"

namespace vorelkaw::cli {

void OpenMissingStandardDescriptors() {
  // A missing standard input or output is taken by /dev/null opened the other way round, so that
  // no file the tool opens lands on its number and yet reading "-" from a closed standard input
  // or writing "-" to a closed standard output fails as it would have, instead of converting
  // nothing or writing into nothing and reporting success. Messages to a closed standard error
  // are dropped.
  constexpr int kOpenedAs[] = {O_WRONLY, O_RDONLY, O_RDWR};
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the one that is missing.
    (void)open("/dev/null", kOpenedAs[descriptor]);
  }
}

void UseBinaryStandardStreams() {}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

int MakePrivateDirectory(std::string& path) {
  const char* configured = std::getenv("TMPDIR");
  std::filesystem::path parent = configured != nullptr && *configured != '\0' ? configured : "/tmp";
  std::string pattern = (std::filesystem::absolute(parent) / "vorelkaw-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return errno;  // mode 0700
  path = pattern;
  return 0;
}

// The stop signals are installed with SA_RESTART, which restarts a blocked read but never a
// poll, so Ctrl-C ends the wait.
int WaitForInput() {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, -1) < 0) {
    if (errno != EINTR) return errno;
    if (ReceivedStopSignal() != 0) return EINTR;
  }
  return 0;
}

int WaitForOutput() {
  pollfd output = {STDOUT_FILENO, POLLOUT, 0};
  while (poll(&output, 1, -1) < 0) {
    if (errno != EINTR) return errno;
    if (ReceivedStopSignal() != 0) return EINTR;
  }
  return ReceivedStopSignal() != 0 ? EINTR : 0;
}

namespace {

bool IsWithin(const std::filesystem::path& directory, const char* tree) {
  const std::filesystem::path root(tree);
  return std::mismatch(root.begin(), root.end(), directory.begin(), directory.end()).first ==
         root.end();
}

}  // namespace

bool InSystemFileTree(const std::string& path) {
  std::error_code unknown;
  const std::filesystem::path absolute = std::filesystem::absolute(path, unknown);
  const std::filesystem::path directory =
      std::filesystem::weakly_canonical(absolute.parent_path(), unknown);
  // /dev/shm is a file system for ordinary files, where nothing but files can be replaced, and
  // often the only one in memory.
  if (IsWithin(directory, "/dev/shm")) return false;
  return IsWithin(directory, "/dev") || IsWithin(directory, "/proc");
}

bool DenoteOneFile(const std::string& first, const std::string& second) {
  struct stat firstStatus = {};
  struct stat secondStatus = {};
  // The second first: the plan asks of an input and its output, and a new output's missing name
  // answers at once.
  if (stat(second.c_str(), &secondStatus) != 0 || stat(first.c_str(), &firstStatus) != 0) {
    return false;
  }
  // std::filesystem counts a device, a FIFO or a socket as no file it can compare.
  const auto comparable = [](const struct stat& status) {
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
  };
  return comparable(firstStatus) && comparable(secondStatus) &&
         firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

int DirectoryAccessError(const std::string& directory) {
  return access(directory.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace vorelkaw::cli
