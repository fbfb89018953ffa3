#include "convert_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "batch_runner.h"
#include "conversion_plan.h"
#include "exit_codes.h"
#include "interrupt.h"
#include "vorelkaw/vorelkaw.h"

namespace vorelkaw::cli {
namespace {

// The library reserves a temporary name beside each output and tries 27 names per directory;
// staying well below that leaves room for names left behind by a run that was killed.
constexpr unsigned kMaxParallelConversions = 16;

void PrintError(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "vorelkaw: %s: %s\n", file.c_str(), message.c_str());
}

// The library removes each input it has read unless W4WSAV is set: right for a host's temporary
// file, wrong for a user's document. Set before any thread starts, so no conversion races it.
void ChooseInputRemoval(bool removeInput) {
  if (removeInput) {
    unsetenv("W4WSAV");
  } else {
    setenv("W4WSAV", "1", 1);
  }
}

bool EnterOutputDirectory(const ConversionPlan& plan) {
  if (plan.outputDirectory.empty()) return true;
  if (plan.directoryGiven) {
    std::error_code error;
    std::filesystem::create_directories(plan.outputDirectory, error);
    if (error) {
      PrintError(plan.outputDirectory, "Can't create output directory (" + error.message() + ")");
      return false;
    }
  }
  if (chdir(plan.outputDirectory.c_str()) != 0) {
    PrintError(plan.directoryGiven ? plan.outputDirectory : plan.jobs.front().output,
               std::string("Can't create output file (") + std::strerror(errno) + ")");
    return false;
  }
  return true;
}

unsigned ThreadCount(unsigned asked) {
  const unsigned threads = asked != 0 ? asked : std::max(1u, std::thread::hardware_concurrency());
  return std::min(threads, kMaxParallelConversions);
}

}  // namespace

int RunConvert(const ConvertOptions& options) {
  ConversionPlan plan;
  std::string error;
  if (!PlanConversions(options.files, options.outputDirectory, plan, error)) {
    std::fprintf(stderr, "vorelkaw: convert: %s\n", error.c_str());
    return kUsageError;
  }
  ChooseInputRemoval(options.removeInput);
  if (!EnterOutputDirectory(plan)) return W4W_FILE_ERROR;
  InstallInterruptHandler();
  const bool showProgress = !options.quiet && isatty(STDERR_FILENO) == 1;
  return RunConversions(plan, ThreadCount(options.jobs), showProgress);
}

}  // namespace vorelkaw::cli
