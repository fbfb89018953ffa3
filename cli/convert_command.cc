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
#include "file_list.h"
#include "interrupt.h"
#include "messages.h"
#include "standard_streams.h"
#include "system.h"
#include "vorelkaw/vorelkaw.h"

namespace vorelkaw::cli {
namespace {

// Conversions are bound by the processor; more threads than this gain nothing.
constexpr unsigned kMaxParallelConversions = 16;

// The names of the stream copies inside their private directory.
constexpr char kSpooledInput[] = "input.rdo";
constexpr char kOutputForStandardOutput[] = "output";

// Called once to place the job's output and again to find it for copying, so its result must
// depend on nothing that changes between the two.
std::string SpooledOutputName(const ConversionPlan& plan) {
  return kOutputForStandardOutput + std::string(FormatExtension(plan.format));
}

// A directory named with -o is created when missing.
bool CreateOutputDirectory(const ConversionPlan& plan) {
  if (!plan.directoryGiven) return true;
  std::error_code error;
  std::filesystem::create_directories(plan.outputDirectory, error);
  // The error code is tested, not the return value, because create_directories also returns false
  // for a directory that already exists.
  if (error) {
    PrintFailure(plan.outputDirectory, "Can't create output directory", error.message());
    return false;
  }
  return true;
}

// Points the plan's one job at files of `streams`: the document read from standard input, and a
// worksheet that is copied to standard output once it is complete.
int PrepareStreams(ConversionPlan& plan, PrivateDirectory& streams) {
  // A plan with a standard stream holds exactly one job: PlanConversions refuses "-" as an input
  // among several or into a directory.
  ConversionJob& job = plan.jobs.front();
  if (const int error = streams.Create(); error != 0) {
    PrintFailure("convert", "Can't create a temporary directory", std::strerror(error));
    return W4W_FILE_ERROR;
  }
  if (plan.fromStandardInput) {
    job.input = kStandardInputName;
    job.inputPath = streams.File(kSpooledInput);
    if (const int error = SpoolStandardInput(job.inputPath); error == EINTR) {
      PrintFailure(job.input, "Not converted: stopped before it began");
      // The shell's convention for a death by signal: SIGINT, number 2, gives 130.
      return 128 + ReceivedStopSignal();
    } else if (error != 0) {
      PrintFailure(job.input, "Can't keep a copy of the document", std::strerror(error));
      return W4W_FILE_ERROR;
    }
  }
  if (plan.toStandardOutput) {
    job.output = kStandardOutputName;
    job.outputName = SpooledOutputName(plan);
    job.outputPath = streams.File(job.outputName);
  }
  return 0;
}

unsigned ThreadCount(unsigned asked) {
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. Asking for
  // 40 gives 16; asking for 0 on 8 cores gives 8.
  const unsigned threads = asked != 0 ? asked : std::max(1u, std::thread::hardware_concurrency());
  return std::min(threads, kMaxParallelConversions);
}

}  // namespace

int RunConvert(const ConvertOptions& options) {
  // The names on the command line are copied only to have a list's added after them.
  std::vector<std::string> listed;
  const std::vector<std::string>* files = &options.files;
  if (!options.filesFrom.empty()) {
    listed = options.files;
    files = &listed;
    if (const int listError = ReadFileList(options.filesFrom, options.listSeparator, listed);
        listError != 0) {
      const bool fromStandardInput = options.filesFrom == kStandardStream;
      PrintFailure(fromStandardInput ? kStandardInputName : options.filesFrom,
                   "Can't read the list of files", std::strerror(listError));
      return W4W_FILE_ERROR;
    }
  }
  ConversionPlan plan;
  std::string error;
  const size_t threads = ThreadCount(options.jobs);
  if (!PlanConversions(*files, options.outputDirectory, options.format, threads, plan, error)) {
    return ReportUsageError("convert: " + error);
  }
  if (!FormatBuiltIn(plan.format)) {
    return ReportUsageError("convert: " + std::string(FormatName(plan.format)) +
                            " output is not in this build");
  }
  if (options.fixedPageTexts && plan.format != OutputFormat::kWk1) {
    return ReportUsageError("convert: --fixed-page-texts is for WK1 output only");
  }
  if (plan.toStandardOutput && isatty(STDOUT_FILENO) == 1) {
    return ReportUsageError("convert: a worksheet is not written to a terminal");
  }
  if (plan.fromStandardInput && isatty(STDIN_FILENO) == 1) {
    return ReportUsageError("convert: a document is not read from a terminal");
  }
  InstallInterruptHandler();
  PrivateDirectory streams;
  // A reader that goes away would otherwise end the tool before it removes its private copies;
  // ignored, the broken pipe is a write error like any other.
  if (plan.toStandardOutput) IgnoreBrokenPipes();
  if (plan.fromStandardInput || plan.toStandardOutput) {
    if (const int status = PrepareStreams(plan, streams); status != 0) return status;
  }
  if (!CreateOutputDirectory(plan)) return W4W_FILE_ERROR;
  BatchOptions batch;
  batch.threadCount = threads;
  batch.showProgress = !options.quiet && isatty(STDERR_FILENO) == 1;
  batch.reportEach = !options.quiet && plan.outputsNamed;
  batch.removeInputs = options.removeInput && !plan.fromStandardInput;
  batch.settings.format = FormatName(plan.format);
  batch.settings.charset = options.charset;
  batch.settings.fixedPageTexts = options.fixedPageTexts;
  batch.settings.tables = options.tables;
  batch.settings.autofilter = options.autofilter;
  batch.settings.csvFormulas = options.csvFormulas;
  const int status = RunConversions(plan, batch);
  if (status != 0 || !plan.toStandardOutput) return status;
  if (const int copyError = CopyToStandardOutput(streams.File(SpooledOutputName(plan)));
      copyError == EINTR) {
    PrintFailure(kStandardOutputName, "Not written out: stopped");
    return 128 + ReceivedStopSignal();
  } else if (copyError != 0) {
    PrintFailure(kStandardOutputName, "Can't read the finished worksheet",
                 std::strerror(copyError));
    return W4W_READ_ERROR;
  }
  return 0;
}

}  // namespace vorelkaw::cli
