#include "single_conversion.h"

#include <cerrno>
#include <cstdio>

#include "interrupt.h"
#include "vorelkaw/vorelkaw.h"

namespace vorelkaw::cli {
namespace {

// The progress procedure receives nothing but the percentage, so the conversion that runs on
// this thread is found here.
struct RunningConversion {
  ProgressBar* bar;
  size_t index;
  bool stopRequested;
};
thread_local RunningConversion* running = nullptr;

int16_t ReportProgress(int16_t percent) {
  running->bar->SetPercent(running->index, percent);
  if (ReceivedStopSignal() == 0) return 0;
  running->stopRequested = true;
  return 1;
}

}  // namespace

ConversionResult ConvertFile(const ConversionJob& job, const std::string& formatSelector,
                             bool removeInput, ProgressBar& bar, size_t index) {
  RunningConversion conversion{&bar, index, false};
  running = &conversion;
  bar.Begin(index);
  ConversionResult result;
  result.returnCode = W4WT(job.inputPath.c_str(), job.outputPath.c_str(), formatSelector.c_str(), 0,
                           ReportProgress);
  result.message = W4WLastMessage();
  result.inputOffset = W4WLastOffset();
  result.line = W4WLastLine();
  running = nullptr;
  // A stop asked for at 100 percent discards a finished worksheet too, with the same answer.
  result.cancelled = conversion.stopRequested && result.returnCode == W4W_OK;
  if (removeInput && result.returnCode == W4W_OK && !result.cancelled &&
      std::remove(job.inputPath.c_str()) != 0) {
    result.removeError = errno;
  }
  bar.Finish(index);
  return result;
}

}  // namespace vorelkaw::cli
