/*
 * Turns a host's arguments into a ConversionRequest, runs it and folds the outcome into a
 * HostResult. A refused selector causes no early return: its status travels in the request,
 * `selection` keeps its defaults, and RunConversion reports the refusal at its own point among the
 * checks.
 */
#include "entry/host_conversion.h"

#include "entry/conversion_core.h"
#include "entry/format_selector.h"
#include "entry/workbook_defaults.h"

namespace vorelkaw {
namespace {

// W4WT's procedure, called through the pointer the progress state hands back.
int ReportToHost(void* user, int percent) {
  const ProgressCallback progress = *static_cast<const ProgressCallback*>(user);
  return progress(static_cast<int16_t>(percent));
}

}  // namespace

HostResult ConvertForHost(Platform& platform, const char* inputName, const char* outputName,
                          const char* formatSelector, ProgressCallback progress) {
  FormatSelection selection;
  ConversionRequest request;
  request.inputName = inputName;
  request.outputName = outputName;
  request.formatStatus = ParseFormatSelector(formatSelector, selection);
  request.outputFormat = selection.outputFormat;
  request.charset = selection.charset;
  request.fixedPageTexts = selection.fixedPageTexts;
  request.workbook = selection.workbook;
  // Must follow the copy of selection.workbook, which would overwrite anything filled in here.
  CompleteWorkbookSettings(platform, inputName, outputName, request.workbook);
  request.keepFormulas = selection.keepFormulas;
  if (progress != nullptr) {
    request.progress = ReportToHost;
    // The address of this function's own parameter, valid because RunConversion returns before it
    // goes out of scope.
    request.progressUser = &progress;
  }
  request.inputRemoval = InputRemoval::kUnlessSaved;
  const ConversionOutcome outcome = RunConversion(platform, request);
  HostResult result = StatusToReturnCode(outcome.status);
  result.inputOffset = outcome.inputOffset;
  result.line = outcome.line;
  return result;
}

}  // namespace vorelkaw
