#include "entry/host_conversion.h"

#include <cstdlib>

#include "driver/conversion_driver.h"
#include "entry/format_selector.h"
#include "entry/temp_output.h"
#include "reader/separators.h"
#include "support/memory_blocks.h"

namespace vorelkaw {
namespace {

bool KeepInput() { return std::getenv("W4WSAV") != nullptr; }

// Puts the finished worksheet in place, or discards it after a failure.
StatusCode ReplaceOutput(ConversionState& state, StatusCode status, const char* tempName,
                         const char* outputName) {
  if (status == ST_OK && RenameFile(state.platform, state.files, tempName, outputName) == 0) {
    return ST_OK;
  }
  (void)RemoveFile(state.platform, tempName);
  return status == ST_OK ? ST_NO_OUTPUT_NAME : status;
}

StatusCode Convert(ConversionState& state, const char* inputName, const char* outputName,
                   const char* formatSelector) {
  BlockPtr<char> tempName(static_cast<char*>(MemAlloc(state.platform, kTempNameSize)));
  if (tempName == nullptr) return ST_OUT_OF_MEMORY;
  if (StatusCode status = MakeTempName(state.platform, tempName.get(), outputName);
      status != ST_OK) {
    return status;
  }
  FormatSelection selection;
  if (StatusCode status = ParseFormatSelector(formatSelector, selection); status != ST_OK) {
    (void)RemoveFile(state.platform, tempName.get());  // the name was reserved by creating it
    return status;
  }
  state.outputFormat = selection.outputFormat;
  state.textCharset = selection.charset;
  StatusCode status = ConvertDocument(state, inputName, state.outputFormat, tempName.get());
  status = ReplaceOutput(state, status, tempName.get(), outputName);
  if (!KeepInput() && inputName != nullptr) (void)RemoveFile(state.platform, inputName);
  ReleaseSeparators(state.separators);
  return status;
}

}  // namespace

HostResult ConvertForHost(Platform& platform, const char* inputName, const char* outputName,
                          const char* formatSelector, ProgressCallback progress) {
  ConversionState state(platform);
  state.progress.progressCallback = progress;
  return StatusToReturnCode(Convert(state, inputName, outputName, formatSelector));
}

}  // namespace vorelkaw
