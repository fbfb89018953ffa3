#include "entry/host_conversion.h"

#include "convert/conversion_driver.h"
#include "entry/format_selector.h"
#include "entry/reserved_output.h"
#include "entry/temp_output.h"
#include "reader/separators.h"

namespace vorelkaw {
namespace {

bool KeepInput(Platform& platform) { return platform.IsEnvironmentVariableSet("W4WSAV"); }

// Refuses an output that would destroy something: the input itself under any of its names (the
// worksheet would be renamed over it and the input removed after), or anything but a regular
// file or a symbolic link (a device, a FIFO, a directory). A symbolic link is replaced by the
// new file, never followed. `attributes` receives what the new output is to be given: those of
// the file it replaces, or those of a new file.
StatusCode CheckOutput(Platform& platform, const char* inputName, const char* outputName,
                       FileAttributes& attributes) {
  if (inputName != nullptr && platform.SameFile(inputName, outputName)) {
    return ST_CANT_CREATE_OUTPUT;
  }
  switch (platform.ExamineName(outputName, attributes)) {
    case NameKind::kRegularFile:
      return ST_OK;
    case NameKind::kOther:
      return ST_CANT_CREATE_OUTPUT;
    case NameKind::kMissing:
    case NameKind::kSymbolicLink:
      attributes = platform.NewFileAttributes();
      return ST_OK;
  }
  return ST_CANT_CREATE_OUTPUT;
}

StatusCode Convert(ConversionState& state, const char* inputName, const char* outputName,
                   const char* formatSelector) {
  if (outputName == nullptr) return ST_NO_OUTPUT_NAME;
  FileAttributes attributes;
  if (StatusCode status = CheckOutput(state.platform, inputName, outputName, attributes);
      status != ST_OK) {
    return status;
  }
  ReservedOutput temp(state.platform);
  if (StatusCode status = temp.Reserve(outputName); status != ST_OK) return status;
  FormatSelection selection;
  if (StatusCode status = ParseFormatSelector(formatSelector, selection); status != ST_OK) {
    return status;  // the reserved name goes with `temp`
  }
  state.outputFormat = selection.outputFormat;
  state.textCharset = selection.charset;
  state.keepFormulas = selection.keepFormulas;
  state.reservedOutput = temp.handle();
  StatusCode status = ConvertDocument(state, inputName, state.outputFormat, temp.name());
  state.reservedOutput = -1;
  if (status == ST_OK)
    status = temp.PutInPlace(state.files, outputName, attributes);
  else
    temp.Discard();
  // Only a file is removed: a FIFO or a device at the input's name is no document of ours.
  FileAttributes inputAttributes;
  if (!KeepInput(state.platform) && inputName != nullptr &&
      state.platform.ExamineName(inputName, inputAttributes) != NameKind::kOther) {
    (void)RemoveFile(state.platform, inputName);
  }
  ReleaseSeparators(state.separators);
  return status;
}

}  // namespace

HostResult ConvertForHost(Platform& platform, const char* inputName, const char* outputName,
                          const char* formatSelector, ProgressCallback progress) {
  ConversionState state(platform);
  state.progress.progressCallback = progress;
  const StatusCode status = Convert(state, inputName, outputName, formatSelector);
  HostResult result = StatusToReturnCode(status);
  if (StatusHasInputPosition(status) && state.reading.failedLine > 0) {
    result.inputOffset = state.reading.itemOffset;
    result.line = state.reading.failedLine;
  }
  return result;
}

}  // namespace vorelkaw
