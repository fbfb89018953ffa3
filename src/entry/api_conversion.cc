/*
 * Turns a host's options into one conversion and keeps what came of it in a result object the host
 * frees. ConvertWithOptions allocates the result, and Convert refuses incomplete options, has
 * RequestFor translate the rest and runs the core through a ServedPlatform, which reaches input
 * and output that are not files. The outcome is then copied into the result, its message composed
 * from the status, and a finished memory output moved over. TakeOutput and FreeResult serve the
 * host afterwards.
 */
#include "entry/api_conversion.h"

#include <cstdio>
#include <new>
#include <optional>

#include "entry/cell_sink.h"
#include "entry/conversion_core.h"
#include "entry/format_selector.h"
#include "entry/served_platform.h"
#include "formats/registry/format_registry.h"

namespace vorelkaw {
namespace {

// The object is built inside a MemAlloc block, so plain delete would not match; FreeResult undoes
// both steps.
struct ResultDeleter {
  void operator()(VorelkawResult* result) const { FreeResult(result); }
};
using ResultPtr = std::unique_ptr<VorelkawResult, ResultDeleter>;

ResultPtr NewResult(Platform& platform) {
  void* block = MemAlloc(platform, sizeof(VorelkawResult));
  // The constructor runs only on a block that was really had; a null one gives an empty ResultPtr,
  // which ConvertWithOptions answers with ST_OUT_OF_MEMORY.
  return ResultPtr(block == nullptr ? nullptr : ::new (block) VorelkawResult());
}

// snprintf cuts a longer text to the 512-byte array: at most 511 characters and the terminating
// null.
template <typename... Arguments>
void SetMessage(VorelkawResult& result, const char* format, Arguments... arguments) {
  (void)std::snprintf(result.message.data(), result.message.size(), format, arguments...);
}

// The message of a status: for the limits, the format and what a document may hold in it.
void DescribeStatus(VorelkawResult& result, const OutputFormatRow& format) {
  const auto status = static_cast<StatusCode>(result.status);
  const FormatLimits& limits = format.limits;
  const char* limited = nullptr;
  long long most = 0;
  switch (status) {
    case ST_TOO_MANY_ROWS:
      limited = "rows";
      most = DocumentRowsAllowed(limits);
      break;
    case ST_TOO_MANY_COLUMNS:
      limited = "columns";
      most = limits.maxColumns;
      break;
    case ST_TOO_MANY_CELLS:
      limited = "cells";
      most = limits.maxCells;
      break;
    // Every other status, ST_OK included, takes its general text and names no format.
    default:
      SetMessage(result, "%s", StatusMessage(status));
      return;
  }
  // The name is printed by its length, which %.*s expects as an int.
  SetMessage(result, "Too many %s for %.*s (at most %lld)", limited,
             static_cast<int>(format.name.size()), format.name.data(), most);
}

// An option missing for the call: the message names what is missing.
StatusCode MissingOption(VorelkawResult& result, const char* what) {
  result.status = ST_BAD_OPTION;
  SetMessage(result, "%s: %s", StatusMessage(ST_BAD_OPTION), what);
  return ST_BAD_OPTION;
}

// The input the options name, served where it is no file.
struct ServedParts {
  // RequestFor fills at most one of the two inputs and one of the three outputs. The request and
  // the ServedPlatform point into this object, so it must stay where it is until RunConversion
  // returns.
  std::optional<MemoryInput> memoryInput;
  std::optional<CallbackInput> callbackInput;
  std::optional<MemoryOutput> memoryOutput;
  std::optional<CallbackOutput> callbackOutput;
  std::optional<CellSink> cellSink;

  ServedInput* input() {
    if (memoryInput.has_value()) return &*memoryInput;
    if (callbackInput.has_value()) return &*callbackInput;
    return nullptr;
  }
  // Null for a file and also for the cell sink, which the core reaches through request.cellWriter
  // instead.
  ServedOutput* output() {
    if (memoryOutput.has_value()) return &*memoryOutput;
    if (callbackOutput.has_value()) return &*callbackOutput;
    return nullptr;
  }
};

// Paths are borrowed from `options`, which must therefore outlive the request.
ConversionRequest RequestFor(const VorelkawOptions& options, ServedParts& parts,
                             Platform& platform) {
  ConversionRequest request;
  request.outputFormat = options.outputFormat;
  request.charset = options.charset;
  request.fixedPageTexts = options.fixedPageTexts;
  request.workbook = options.workbook;
  request.keepFormulas = options.keepFormulas;
  request.progress = options.progress;
  request.progressUser = options.progressUser;
  // A host of this interface may convert on many threads at once, as the tool's batch does.
  request.tempNaming = TempNaming::kThreadsOwn;
  switch (options.input) {
    case InputKind::kFile:
      request.inputName = options.inputPath.get();
      // Removal is asked for only with a file input; with memory or callbacks removeInput has no
      // effect.
      if (options.removeInput) request.inputRemoval = InputRemoval::kAfterSuccess;
      break;
    case InputKind::kMemory:
      parts.memoryInput.emplace(options.inputData, options.inputSize);
      request.inputName = ServedPlatform::kInputName;
      break;
    case InputKind::kCallbacks:
      parts.callbackInput.emplace(options.read, options.seek, options.inputUser);
      request.inputName = ServedPlatform::kInputName;
      break;
    // Convert refuses kNone for input and output before it comes here.
    case InputKind::kNone:
      break;
  }
  switch (options.output) {
    case OutputKind::kFile:
      request.outputName = options.outputPath.get();
      break;
    case OutputKind::kMemory:
      parts.memoryOutput.emplace(platform);
      request.placement = OutputPlacement::kServed;
      break;
    case OutputKind::kCallbacks:
      parts.callbackOutput.emplace(options.write, options.outputUser);
      request.placement = OutputPlacement::kServed;
      break;
    case OutputKind::kCells:
      parts.cellSink.emplace(platform, options.cell, options.outputUser);
      request.placement = OutputPlacement::kCellWriter;
      request.cellWriter = &*parts.cellSink;
      break;
    case OutputKind::kNone:
      break;
  }
  return request;
}

StatusCode Convert(Platform& platform, const VorelkawOptions* options, VorelkawResult& result) {
  if (options == nullptr) return MissingOption(result, "no options");
  const OutputFormatRow* format = FormatNumbered(options->outputFormat);
  // Set ahead of the refusals below, so that their results name the format too; only the pointer
  // is kept.
  result.format = format->name.data();
  if (options->input == InputKind::kNone) return MissingOption(result, "no input");
  if (options->output == OutputKind::kNone) return MissingOption(result, "no output");
  // Options are set in any order, so a format that has no such records is refused here.
  if (options->fixedPageTexts && options->outputFormat != kWorksheetFormat) {
    return MissingOption(result, "fixed page texts are for the WK1 format only");
  }
  ServedParts parts;
  // Must come before the next line: parts.input() and parts.output() are null until RequestFor has
  // filled `parts`.
  const ConversionRequest request = RequestFor(*options, parts, platform);
  ServedPlatform served(platform, parts.input(), parts.output());
  const ConversionOutcome outcome = RunConversion(served, request);
  result.status = outcome.status;
  result.systemError = outcome.systemError;
  result.offset = outcome.inputOffset;
  result.line = outcome.line;
  result.rows = outcome.rows;
  result.columns = outcome.columns;
  result.warnings = outcome.warnings;
  // Reads result.status, so it follows the copying above.
  DescribeStatus(result, *format);
  // After a failure holdsOutput stays false, and TakeOutput hands out nothing.
  if (outcome.status == ST_OK && parts.memoryOutput.has_value()) {
    result.output = parts.memoryOutput->Take(result.outputSize);
    result.holdsOutput = true;
  }
  return outcome.status;
}

}  // namespace

StatusCode ConvertWithOptions(Platform& platform, const VorelkawOptions* options,
                              VorelkawResult** result) {
  // Cleared first, so the caller holds null if the allocation below fails.
  if (result != nullptr) *result = nullptr;
  ResultPtr made = NewResult(platform);
  if (made == nullptr) return ST_OUT_OF_MEMORY;
  const StatusCode status = Convert(platform, options, *made);
  // Ownership passes to the caller; without a `result` to fill, the object is freed on return.
  if (result != nullptr) *result = made.release();
  return status;
}

StatusCode TakeOutput(VorelkawResult* result, void** data, size_t* size) {
  *data = nullptr;
  *size = 0;
  // The flag decides, not the pointer: an empty output is null and still a success with size 0.
  if (result == nullptr || !result->holdsOutput) return ST_BAD_OPTION;
  *data = result->output.release();
  *size = result->outputSize;
  result->outputSize = 0;
  // The block is now the caller's, so a second call gets ST_BAD_OPTION.
  result->holdsOutput = false;
  return ST_OK;
}

void FreeResult(VorelkawResult* result) {
  if (result == nullptr) return;
  // The destructor comes first: it releases an output never taken, which MemFree alone would leak.
  result->~VorelkawResult();
  MemFree(result);
}

}  // namespace vorelkaw
