/*
 * Builds the options object in a block of its platform and records in it what the host sets. An
 * input or output setter checks its arguments and makes its copy first, then clears the earlier
 * choice and stores the new one, so a refused call leaves the earlier choice in force and the last
 * accepted call wins, whatever its kind. Paths and the sheet's name are copied, but memory input,
 * callbacks and user pointers are kept as given and must stay valid for as long as a conversion
 * uses them.
 */
#include "entry/api_options.h"

#include <cstring>
#include <new>
#include <string_view>

#include "entry/format_catalogue.h"
#include "entry/workbook_options.h"

namespace vorelkaw {
namespace {

constexpr std::string_view kFormatOption = "format";
constexpr std::string_view kCharsetOption = "charset";
constexpr std::string_view kRemoveInputOption = "remove_input";
constexpr std::string_view kPageTextsOption = "pagetexts";
constexpr std::string_view kCsvFormulasOption = "csv_formulas";

// A block holding a copy of `text`, NUL included; null when none can be had.
BlockPtr<char> CopyText(Platform& platform, const char* text) {
  // The size takes in the NUL: "abc" needs 4 bytes and an empty text 1, so a block of size zero is
  // not asked for.
  const size_t size = std::strlen(text) + 1;
  // Tested while the size is still a size_t; cast first, a huge length could be cut to a small
  // block that the memcpy overruns.
  if (size > kMaxBlockSize) return nullptr;
  BlockPtr<char> copy(static_cast<char*>(MemAlloc(platform, static_cast<uint32_t>(size))));
  if (copy != nullptr) std::memcpy(copy.get(), text, size);
  return copy;
}

// The input kind is left as it was, so a caller must set it right after. Resetting the path frees
// its block.
void ForgetInput(VorelkawOptions& options) {
  options.inputPath.reset();
  options.inputData = nullptr;
  options.inputSize = 0;
  options.read = nullptr;
  options.seek = nullptr;
  options.inputUser = nullptr;
}

// As with ForgetInput, the kind is the caller's to set. outputUser serves both the write callback
// and the cell sink, so it must not carry over from one to the other.
void ForgetOutput(VorelkawOptions& options) {
  options.outputPath.reset();
  options.write = nullptr;
  options.cell = nullptr;
  options.outputUser = nullptr;
}

}  // namespace

VorelkawOptions* NewOptions(Platform& platform) {
  void* block = MemAlloc(platform, sizeof(VorelkawOptions));
  // The object keeps a reference to the platform for its later copies, so the platform must
  // outlive it.
  return block == nullptr ? nullptr : ::new (block) VorelkawOptions(platform);
}

void FreeOptions(VorelkawOptions* options) {
  if (options == nullptr) return;
  // The destructor gives back the copied paths and the sheet's name; freeing the block alone would
  // leak them.
  options->~VorelkawOptions();
  MemFree(options);
}

StatusCode SetInputFile(VorelkawOptions* options, const char* path) {
  if (options == nullptr || path == nullptr) return ST_BAD_OPTION;
  // Copied before the earlier input is forgotten, so that running out of memory here loses
  // nothing.
  BlockPtr<char> copy = CopyText(options->platform, path);
  if (copy == nullptr) return ST_OUT_OF_MEMORY;
  ForgetInput(*options);
  options->input = InputKind::kFile;
  options->inputPath = std::move(copy);
  return ST_OK;
}

StatusCode SetInputMemory(VorelkawOptions* options, const void* data, size_t size) {
  // An empty document may come without an address.
  if (options == nullptr || (data == nullptr && size != 0)) return ST_BAD_OPTION;
  ForgetInput(*options);
  options->input = InputKind::kMemory;
  options->inputData = data;
  options->inputSize = size;
  return ST_OK;
}

StatusCode SetInputCallbacks(VorelkawOptions* options, VorelkawReadFn read, VorelkawSeekFn seek,
                             void* user) {
  if (options == nullptr || read == nullptr || seek == nullptr) return ST_BAD_OPTION;
  ForgetInput(*options);
  options->input = InputKind::kCallbacks;
  options->read = read;
  options->seek = seek;
  options->inputUser = user;
  return ST_OK;
}

StatusCode SetOutputFile(VorelkawOptions* options, const char* path) {
  if (options == nullptr || path == nullptr) return ST_BAD_OPTION;
  BlockPtr<char> copy = CopyText(options->platform, path);
  if (copy == nullptr) return ST_OUT_OF_MEMORY;
  ForgetOutput(*options);
  options->output = OutputKind::kFile;
  options->outputPath = std::move(copy);
  return ST_OK;
}

StatusCode SetOutputMemory(VorelkawOptions* options) {
  if (options == nullptr) return ST_BAD_OPTION;
  ForgetOutput(*options);
  options->output = OutputKind::kMemory;
  return ST_OK;
}

StatusCode SetOutputCallbacks(VorelkawOptions* options, VorelkawWriteFn write, void* user) {
  if (options == nullptr || write == nullptr) return ST_BAD_OPTION;
  ForgetOutput(*options);
  options->output = OutputKind::kCallbacks;
  options->write = write;
  options->outputUser = user;
  return ST_OK;
}

StatusCode SetCellSink(VorelkawOptions* options, VorelkawCellFn cell, void* user) {
  if (options == nullptr || cell == nullptr) return ST_BAD_OPTION;
  ForgetOutput(*options);
  options->output = OutputKind::kCells;
  options->cell = cell;
  options->outputUser = user;
  return ST_OK;
}

StatusCode SetProgress(VorelkawOptions* options, VorelkawProgressFn progress, void* user) {
  if (options == nullptr) return ST_BAD_OPTION;
  options->progress = progress;
  // A null callback is allowed and turns progress reports off; its user pointer is dropped with
  // it.
  options->progressUser = progress != nullptr ? user : nullptr;
  return ST_OK;
}

StatusCode SetNamedOption(VorelkawOptions* options, const char* name, const char* value) {
  if (options == nullptr || name == nullptr || value == nullptr) return ST_BAD_OPTION;
  const std::string_view option(name);
  if (option == kFormatOption) {
    const HostFormat* format = HostFormatNamed(value);
    if (format == nullptr) return ST_BAD_OPTION;
    options->outputFormat = format->row->number;
    return ST_OK;
  }
  if (option == kCharsetOption) {
    const std::optional<Charset> charset = CharsetByName(value);
    if (!charset.has_value()) return ST_BAD_OPTION;
    options->charset = *charset;
    return ST_OK;
  }
  if (option == kCsvFormulasOption) {
    const std::string_view kept(value);
    // The words must match exactly, so "Keep" is refused. The test comes before the assignment,
    // which would otherwise take an unknown word for "guard".
    if (kept != "keep" && kept != "guard") return ST_BAD_OPTION;
    options->keepFormulas = kept == "keep";
    return ST_OK;
  }
  if (option == kRemoveInputOption) {
    const std::string_view flag(value);
    if (flag != "0" && flag != "1") return ST_BAD_OPTION;
    options->removeInput = flag == "1";
    return ST_OK;
  }
  if (option == kPageTextsOption) {
    const std::string_view records(value);
    if (records != "fitted" && records != "fixed") return ST_BAD_OPTION;
    options->fixedPageTexts = records == "fixed";
    return ST_OK;
  }
  // A name not matched above is tried as a workbook option, and one unknown there too is refused.
  const std::optional<WorkbookOption> workbook = WorkbookOptionNamed(option);
  if (!workbook.has_value()) return ST_BAD_OPTION;
  // The sheet's name is kept in a copy of the host's, which need not outlive the call.
  BlockPtr<char> copy = CopyText(options->platform, value);
  if (copy == nullptr) return ST_OUT_OF_MEMORY;
  // The value is read into a copy of the settings, so one refused halfway leaves the options
  // unchanged.
  WorkbookSettings settings = options->workbook;
  if (!ReadWorkbookOption(*workbook, copy.get(), settings)) return ST_BAD_OPTION;
  // Moving the pointer leaves the text where it is, so the name that `settings` points to stays
  // valid. The earlier name is freed here, so options->workbook must be replaced at once. For
  // other options sheetName stays and the copy is freed on return.
  if (*workbook == WorkbookOption::kSheet) options->sheetName = std::move(copy);
  options->workbook = settings;
  return ST_OK;
}

}  // namespace vorelkaw
