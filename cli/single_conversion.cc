/*
 * Runs one conversion through the library's C interface and copies its outcome into a
 * ConversionResult. SetOptions hands over the job and the settings, then VorelkawConvert does the
 * work, with ReportProgress as its callback for the bar and for stop requests. A refused option
 * skips the conversion, but the result is still filled in and the bar still finished.
 */
#include "single_conversion.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "interrupt.h"
#include "vorelkaw/vorelkaw_api.h"
#include "workbook_options.h"

namespace vorelkaw::cli {
namespace {

// The conversion a progress report belongs to, handed back by the library with each.
struct RunningConversion {
  ProgressBar* bar;
  size_t index;
};

// `user` is the address SetOptions registered, that of the local in ConvertFile. A nonzero return
// asks the library to stop, so a stop signal takes effect at the next report.
int ReportProgress(void* user, int percent) {
  const auto& conversion = *static_cast<const RunningConversion*>(user);
  conversion.bar->SetPercent(conversion.index, static_cast<int16_t>(percent));
  return ReceivedStopSignal() != 0 ? 1 : 0;
}

struct OptionsDeleter {
  void operator()(VorelkawOptions* options) const { VorelkawOptionsFree(options); }
};
struct ResultDeleter {
  void operator()(VorelkawResult* result) const { VorelkawResultFree(result); }
};

// The options of one conversion, or the status that refused them.
int SetOptions(VorelkawOptions* options, const ConversionJob& job,
               const ConversionSettings& settings, RunningConversion& conversion) {
  // ConvertFile passes on what VorelkawOptionsNew returned without a check, so a null is caught
  // here.
  if (options == nullptr) return VORELKAW_OUT_OF_MEMORY;
  int status = VorelkawOptionsSetInputFile(options, job.inputPath.c_str());
  if (status == VORELKAW_OK) status = VorelkawOptionsSetOutputFile(options, job.outputPath.c_str());
  if (status == VORELKAW_OK)
    status = VorelkawOptionsSet(options, "format", settings.format.c_str());
  if (status == VORELKAW_OK)
    status = VorelkawOptionsSet(options, "charset", settings.charset.c_str());
  if (status == VORELKAW_OK && settings.csvFormulas)
    status = VorelkawOptionsSet(options, "csv_formulas", "keep");
  if (status == VORELKAW_OK && settings.fixedPageTexts)
    status = VorelkawOptionsSet(options, "pagetexts", "fixed");
  if (settings.format == "xlsx") {
    for (const auto& [name, value] : WorkbookOptions(job, settings.tables, settings.autofilter)) {
      // Once a status is not VORELKAW_OK, the remaining pairs are passed over and the first
      // refusal is what the caller gets.
      if (status == VORELKAW_OK) status = VorelkawOptionsSet(options, name.c_str(), value.c_str());
    }
  }
  if (status == VORELKAW_OK)
    status = VorelkawOptionsSetProgress(options, ReportProgress, &conversion);
  return status;
}

}  // namespace

ConversionResult ConvertFile(const ConversionJob& job, const ConversionSettings& settings,
                             bool removeInput, ProgressBar& bar, size_t index) {
  // Declared before `options`, and so destroyed after it: the options hold this address for the
  // progress callback.
  RunningConversion conversion{&bar, index};
  bar.Begin(index);
  ConversionResult result;
  const std::unique_ptr<VorelkawOptions, OptionsDeleter> options(VorelkawOptionsNew());
  std::unique_ptr<VorelkawResult, ResultDeleter> outcome;
  result.status = SetOptions(options.get(), job, settings, conversion);
  if (result.status == VORELKAW_OK) {
    VorelkawResult* made = nullptr;
    result.status = VorelkawConvert(options.get(), &made);
    // Taken over whatever the status, so that a failed conversion's result can still give its
    // message and position, and is freed on return.
    outcome.reset(made);
  }
  result.returnCode = static_cast<int16_t>(VorelkawStatusReturnCode(result.status));
  // No result exists when an option was refused; the message then comes from the status alone, and
  // the offset, line and system error keep their defaults of -1, 0 and 0.
  result.message = outcome != nullptr ? VorelkawResultMessage(outcome.get())
                                      : VorelkawStatusMessage(result.status);
  if (outcome != nullptr) {
    result.inputOffset = VorelkawResultOffset(outcome.get());
    result.line = static_cast<long>(VorelkawResultLine(outcome.get()));
    result.systemError = VorelkawResultErrno(outcome.get());
  }
  // A stop asked for at 100 percent discards a finished worksheet too, with the same status.
  result.cancelled = result.status == VORELKAW_CANCELLED;
  // The order of the tests matters: std::remove runs only after a success that was asked to remove
  // its input. A failed removal leaves the status at VORELKAW_OK and shows only in removeError.
  if (removeInput && result.status == VORELKAW_OK && std::remove(job.inputPath.c_str()) != 0) {
    result.removeError = errno;
  }
  bar.Finish(index);
  return result;
}

}  // namespace vorelkaw::cli
