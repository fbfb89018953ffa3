#include "entry/conversion_core.h"

#include <array>
#include <cerrno>

#include "convert/conversion_driver.h"
#include "entry/cell_sink.h"
#include "entry/reserved_output.h"
#include "entry/served_platform.h"
#include "entry/temp_output.h"
#include "formats/registry/format_registry.h"
#include "reader/separators.h"
#include "support/output_sink.h"

namespace vorelkaw {
namespace {

// Room for the platform's temporary directory: as long as a path may be.
constexpr size_t kTemporaryDirectorySize = 4096;

// The statuses a failing system call can stand behind.
bool HasSystemReason(StatusCode status) {
  switch (status) {
    case ST_NO_OUTPUT_NAME:
    case ST_CANT_CREATE_OUTPUT:
    case ST_CANT_FIND_INPUT:
    case ST_READ_ERROR:
    case ST_WRITE_ERROR:
    case ST_OUT_OF_MEMORY:
      return true;
    default:
      return false;
  }
}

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

// Reserves the temporary file: beside `outputName`, or in the platform's temporary directory
// for a null one. The system's reason for a refusal goes to the file layer.
StatusCode ReserveTemporaryFile(ConversionState& state, ReservedOutput& temp,
                                const char* outputName, TempNaming naming) {
  std::array<char, kTemporaryDirectorySize> directory;
  if (outputName == nullptr) {
    if (state.platform.TemporaryDirectory(directory.data(), directory.size()) == 0) {
      return ST_CANT_CREATE_OUTPUT;
    }
    // The directory part of a name that ends in its separator is all of it.
    outputName = directory.data();
  }
  const StatusCode status = temp.Reserve(outputName, naming);
  if (status != ST_OK) state.files.SetSystemError(state.platform.ErrorIndicator());
  return status;
}

// Reserves the temporary file (beside `besideName`, or in the platform's temporary directory for
// a null one) and runs both passes into it; `temp` holds the file afterwards, whatever the status.
StatusCode ConvertIntoTemporaryFile(ConversionState& state, const ConversionRequest& request,
                                    ReservedOutput& temp, const char* besideName) {
  if (StatusCode status = ReserveTemporaryFile(state, temp, besideName, request.tempNaming);
      status != ST_OK) {
    return status;
  }
  state.reservedOutput = temp.handle();
  const StatusCode status =
      ConvertDocument(state, request.inputName, state.outputFormat, temp.name());
  state.reservedOutput = -1;
  return status;
}

StatusCode ConvertToFile(ConversionState& state, const ConversionRequest& request) {
  const char* outputName = request.outputName;
  if (outputName == nullptr) return ST_NO_OUTPUT_NAME;
  FileAttributes attributes;
  if (StatusCode status = CheckOutput(state.platform, request.inputName, outputName, attributes);
      status != ST_OK) {
    return status;
  }
  // Refused before the temporary file is reserved, which creates it: a conversion refused for
  // its format touches no file, wherever the output was to go.
  if (request.formatStatus != ST_OK) return request.formatStatus;
  ReservedOutput temp(state.platform);
  StatusCode status = ConvertIntoTemporaryFile(state, request, temp, outputName);
  if (status == ST_OK)
    status = temp.PutInPlace(state.files, outputName, attributes);
  else
    temp.Discard();
  return status;
}

// Copies the finished file open as `handle` into the served output.
StatusCode CopyToServedOutput(ConversionState& state, int handle) {
  FileLayer& files = state.files;
  const BufferedFile from = files.BufAttach(handle);
  if (from < 0) return ST_OUT_OF_MEMORY;
  StatusCode status = files.BufSeek(from, 0, 0) == 0 ? ST_OK : ST_READ_ERROR;
  BufferedFile to = -1;
  if (status == ST_OK) status = OpenOutputFile(files, ServedPlatform::kOutputName, -1, to);
  std::array<char, kFileBufferSize> piece;
  while (status == ST_OK) {
    char* buffered = nullptr;
    int16_t count = files.BufPeek(from, buffered);
    if (count == 0) {
      count = files.BufRead(from, piece.data(), 1);
      buffered = piece.data();
      if (count < 0) status = ST_READ_ERROR;
      if (count <= 0) break;
    } else {
      files.BufDeliverPeeked(from, count);
    }
    if (files.BufWrite(to, buffered, count) != count) status = ST_WRITE_ERROR;
  }
  const StatusCode closed = CloseOutputFile(files, to);
  (void)files.BufClose(from);  // the handle stays the reserved file's
  return status != ST_OK ? status : closed;
}

// A served output. A format whose writer makes its file by name writes a temporary file in the
// platform's temporary directory, which is copied to the host once it is complete.
StatusCode ConvertToServedOutput(ConversionState& state, const ConversionRequest& request) {
  const OutputFormatRow* format = FormatNumbered(state.outputFormat);
  if (format == nullptr || !format->writesByName) {
    return ConvertDocument(state, request.inputName, state.outputFormat,
                           ServedPlatform::kOutputName);
  }
  ReservedOutput temp(state.platform);
  StatusCode status = ConvertIntoTemporaryFile(state, request, temp, nullptr);
  if (status == ST_OK) status = CopyToServedOutput(state, temp.handle());
  temp.Discard();
  return status;
}

StatusCode ConvertToCells(ConversionState& state, const ConversionRequest& request) {
  return ConvertWithWriter(state, *request.cellWriter, kCellSinkLimits, request.inputName, nullptr);
}

StatusCode Convert(ConversionState& state, const ConversionRequest& request) {
  switch (request.placement) {
    case OutputPlacement::kReplaceFile:
      return ConvertToFile(state, request);
    case OutputPlacement::kServed:
      return ConvertToServedOutput(state, request);
    case OutputPlacement::kCellWriter:
      return ConvertToCells(state, request);
  }
  return ST_BAD_OPTION;
}

bool RemovesInput(Platform& platform, InputRemoval removal, StatusCode status) {
  switch (removal) {
    case InputRemoval::kNever:
      return false;
    case InputRemoval::kAfterSuccess:
      return status == ST_OK;
    case InputRemoval::kUnlessSaved:
      return !platform.IsEnvironmentVariableSet("W4WSAV");
  }
  return false;
}

// Whether the conversion got far enough for its input to be removed: past the checks of the
// output and the format.
bool ConversionRan(const ConversionState& state) { return state.started; }

}  // namespace

ConversionOutcome RunConversion(Platform& platform, const ConversionRequest& request) {
  ConversionState state(platform);
  state.reader.progress.progressCallback = request.progress;
  state.reader.progress.progressUser = request.progressUser;
  state.outputFormat = request.outputFormat;
  state.textCharset = request.charset;
  state.fixedPageTexts = request.fixedPageTexts;
  state.workbook = request.workbook;
  state.keepFormulas = request.keepFormulas;
  ConversionOutcome outcome;
  outcome.status = Convert(state, request);
  // Only a file is removed: a FIFO or a device at the input's name is no document of ours, and
  // a served input is the host's.
  FileAttributes inputAttributes;
  if (ConversionRan(state) && RemovesInput(platform, request.inputRemoval, outcome.status) &&
      request.inputName != nullptr &&
      platform.ExamineName(request.inputName, inputAttributes) != NameKind::kOther) {
    (void)RemoveFile(platform, request.inputName);
  }
  ReleaseSeparators(state.reader.separators);
  const ReadingPosition& reading = state.reader.reading;
  if (StatusHasInputPosition(outcome.status) && reading.failedLine > 0) {
    outcome.inputOffset = reading.itemOffset;
    outcome.line = reading.failedLine;
  }
  if (HasSystemReason(outcome.status)) outcome.systemError = state.files.SystemError();
  // An output held in memory fails to take bytes only when no larger block can be had.
  if (request.placement == OutputPlacement::kServed && outcome.status == ST_WRITE_ERROR &&
      outcome.systemError == ENOMEM) {
    outcome.status = ST_OUT_OF_MEMORY;
  }
  outcome.warnings = state.warnings;
  if (outcome.status == ST_OK) {
    outcome.rows = state.measured.countedRows;
    outcome.columns = state.measured.maxColumns;
  }
  return outcome;
}

}  // namespace vorelkaw
