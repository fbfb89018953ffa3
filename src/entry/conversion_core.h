// One conversion as any entry asks for it, W4WT and the options call alike: the checks of the
// output, its temporary file or the host's served output, the two passes, the replacement of
// the output, the removal of the input, and what the caller learns of the outcome.
#pragma once

#include <cstdint>
#include <optional>

#include "charset/charset.h"
#include "entry/temp_output.h"
#include "reader/progress.h"
#include "sheet/sheet_writer.h"
#include "sheet/workbook_settings.h"
#include "support/platform.h"
#include "support/status.h"
#include "support/warnings.h"

namespace vorelkaw {

// When the input file is removed after its conversion (a served input never is).
enum class InputRemoval : uint8_t {
  kNever,
  kAfterSuccess,
  // Once the conversion has run, whatever its outcome, unless W4WSAV is set in the environment
  // at that moment: W4WT's rule, kept for the hosts written against it.
  kUnlessSaved,
};

// Where the output goes.
enum class OutputPlacement : uint8_t {
  kReplaceFile,  // outputName, replaced in one atomic step once the conversion has succeeded
  kServed,       // the platform's ServedPlatform::kOutputName, written as it is produced
  kCellWriter,   // no file: every cell goes to `cellWriter`
};

struct ConversionRequest {
  // A file name, or ServedPlatform::kInputName for an input the platform serves.
  const char* inputName = nullptr;
  OutputPlacement placement = OutputPlacement::kReplaceFile;
  const char* outputName = nullptr;   // kReplaceFile
  SheetWriter* cellWriter = nullptr;  // kCellWriter
  // A refusal of the format, reported once the output's name has passed its checks and before
  // any file is created; ST_OK to convert.
  StatusCode formatStatus = ST_OK;
  int16_t outputFormat = 1;
  // The document's character set (kAuto: told from its texts); nullopt lets each format keep
  // its default.
  std::optional<Charset> charset;
  // The worksheet's HEADER and FOOTER in Lotus 1-2-3's fixed 242-byte records.
  bool fixedPageTexts = false;
  // What is asked of a workbook; only the XLSX writer reads it.
  WorkbookSettings workbook;
  // CSV labels that would run as formulas are written as they are, not behind a "'".
  bool keepFormulas = false;
  ProgressFunction progress = nullptr;
  void* progressUser = nullptr;
  InputRemoval inputRemoval = InputRemoval::kNever;
  // The names tried first for a temporary file.
  TempNaming tempNaming = TempNaming::kProcessNumberFirst;
};

struct ConversionOutcome {
  StatusCode status = ST_OK;
  // The system's reason (an errno value) behind a file failure; 0 when it gave none.
  int systemError = 0;
  // Where in the input the failure arose: the offset of the escape sequence or text run being
  // read, and the line, from 1, of the sheet row being built; -1 and 0 when it has none.
  int64_t inputOffset = -1;
  int32_t line = 0;
  // The document's rows and columns as the first pass measured them; 0 when it did not end.
  int64_t rows = 0;
  int32_t columns = 0;
  Warnings warnings;
};

// Converts as `request` says on `platform`. On success a file output has been replaced in one
// atomic step; on any failure, cancellation included, it is left as it was and no temporary
// file remains (a served output has then received part of an output). Every block is released
// before return. Requires: a served input or output is served by `platform`.
ConversionOutcome RunConversion(Platform& platform, const ConversionRequest& request);

}  // namespace vorelkaw
