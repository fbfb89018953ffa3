#include "failure_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "system.h"

namespace vorelkaw::cli {
namespace {

// The library's messages for the file failures it raises.
constexpr std::string_view kCantFindInput = "Can't find input file";
constexpr std::string_view kCantCreateOutput = "Can't create output file";
constexpr std::string_view kRenameFailed = "No output file name specified";

std::string Reason(int error) { return error == 0 ? "" : std::strerror(error); }

// Non-blocking, as the library opens it: a FIFO without a writer would hold the tool here.
int OpenError(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | kNonBlockingDescriptorFlags);
  if (descriptor < 0) return errno;
  struct stat status;
  const bool directory = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
  close(descriptor);
  return directory ? EISDIR : 0;
}

// The library creates its temporary file in the output's directory and renames it over the
// output, so that directory must let the user add and replace names.
int DirectoryError(const std::string& output) {
  std::string directory = std::filesystem::path(output).parent_path().string();
  if (directory.empty()) directory = ".";
  struct stat status;
  if (stat(directory.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) return ENOTDIR;
  return DirectoryAccessError(directory);
}

int OutputError(const std::string& output) {
  struct stat status;
  if (stat(output.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return EISDIR;
  return DirectoryError(output);
}

}  // namespace

std::string SystemReason(const ConversionJob& job, const ConversionResult& result) {
  if (result.message == kCantFindInput) return Reason(OpenError(job.inputPath));
  if (result.message == kCantCreateOutput || result.message == kRenameFailed) {
    return Reason(OutputError(job.outputPath));
  }
  return "";
}

}  // namespace vorelkaw::cli
