// The options object of VorelkawConvert: what to read, where to write, in which format and
// character set. Hosts reach it only through the functions of vorelkaw_api.h; the library reads
// it here. Its texts are copied into blocks of the platform it was made with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "charset/charset.h"
#include "sheet/workbook_settings.h"
#include "support/memory_blocks.h"
#include "support/platform.h"
#include "support/status.h"
#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

enum class InputKind : uint8_t { kNone, kFile, kMemory, kCallbacks };
enum class OutputKind : uint8_t { kNone, kFile, kMemory, kCallbacks, kCells };

}  // namespace vorelkaw

struct VorelkawOptions {
  explicit VorelkawOptions(vorelkaw::Platform& system) : platform(system) {}

  vorelkaw::Platform& platform;  // where its texts live

  vorelkaw::InputKind input = vorelkaw::InputKind::kNone;
  vorelkaw::BlockPtr<char> inputPath;
  const void* inputData = nullptr;
  size_t inputSize = 0;
  VorelkawReadFn read = nullptr;
  VorelkawSeekFn seek = nullptr;
  void* inputUser = nullptr;

  vorelkaw::OutputKind output = vorelkaw::OutputKind::kNone;
  vorelkaw::BlockPtr<char> outputPath;
  VorelkawWriteFn write = nullptr;
  VorelkawCellFn cell = nullptr;
  void* outputUser = nullptr;

  VorelkawProgressFn progress = nullptr;
  void* progressUser = nullptr;

  int16_t outputFormat = 1;                              // the worksheet
  vorelkaw::Charset charset = vorelkaw::Charset::kAuto;  // the document's character set
  bool removeInput = false;
  bool fixedPageTexts = false;  // WK1: HEADER and FOOTER in Lotus 1-2-3's fixed 242-byte records
  // XLSX: tables, filter buttons, the sheet's name (pointing into sheetName) and the time.
  vorelkaw::WorkbookSettings workbook;
  vorelkaw::BlockPtr<char> sheetName;
  bool keepFormulas = false;  // CSV labels that would run as formulas go out as they are
};

namespace vorelkaw {

// A new options object with the defaults in blocks of `platform`; null when out of memory.
VorelkawOptions* NewOptions(Platform& platform);
// Null is allowed.
void FreeOptions(VorelkawOptions* options);

// The setters of vorelkaw_api.h, with their answers: ST_OK, ST_BAD_OPTION for a null argument
// (the options stay as they were), ST_OUT_OF_MEMORY when a text cannot be copied.
StatusCode SetInputFile(VorelkawOptions* options, const char* path);
StatusCode SetInputMemory(VorelkawOptions* options, const void* data, size_t size);
StatusCode SetInputCallbacks(VorelkawOptions* options, VorelkawReadFn read, VorelkawSeekFn seek,
                             void* user);
StatusCode SetOutputFile(VorelkawOptions* options, const char* path);
StatusCode SetOutputMemory(VorelkawOptions* options);
StatusCode SetOutputCallbacks(VorelkawOptions* options, VorelkawWriteFn write, void* user);
StatusCode SetCellSink(VorelkawOptions* options, VorelkawCellFn cell, void* user);
StatusCode SetProgress(VorelkawOptions* options, VorelkawProgressFn progress, void* user);

// A named option: "format", "charset", "remove_input", "pagetexts", "csv_formulas" or one of
// the workbook's (WorkbookOptionNamed) with the values vorelkaw_api.h lists.
// ST_BAD_OPTION for a null argument or an unknown name or value, the options as they were.
StatusCode SetNamedOption(VorelkawOptions* options, const char* name, const char* value);

}  // namespace vorelkaw
