// Whole conversions of arbitrary bytes through the options call, from memory into memory or
// into a cell sink: no file is read or written but a workbook's temporary file, which must not
// be left behind.
//
// Every call must end with a status its input can cause (success, malformed input, too large or
// too complex for the format, or a stop the host asked for), hand over an output only after a
// success, and that output must be what its format's readers expect: a structurally valid
// worksheet, CSV lines that all end, a ZIP archive. Cells arrive in order, inside the rows and
// columns the result reports, with their text as NUL-terminated UTF-8 of the length given. The
// input's last byte picks the format, the character set and the output; every seventh input
// length also stops the conversion at a percentage chosen by the length.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "charset/charset.h"
#include "conversion_workspace.h"
#include "entry/api_conversion.h"
#include "entry/api_options.h"
#include "wk1_reading/structure_check.h"

namespace {

using vorelkaw::fuzzing::Require;

constexpr const char* kFormats[] = {"wk1", "csv", "xlsx"};
constexpr const char* kCharsets[] = {"auto", "cp1252", "utf-8", "cp437", "raw"};

int stopAt = -1;

int StopAt(void* /*user*/, int percent) { return percent == stopAt ? 1 : 0; }

struct CellCheck {
  int64_t lastRow = -1;
  int32_t lastColumn = -1;
  int32_t largestRow = -1;
  int32_t largestColumn = -1;
};

int CheckCell(void* user, const VorelkawCell* cell) {
  auto& check = *static_cast<CellCheck*>(user);
  Require(cell->size == sizeof(VorelkawCell), "a cell of another size");
  Require(
      cell->row > check.lastRow || (cell->row == check.lastRow && cell->column > check.lastColumn),
      "cells out of order");
  Require(cell->type == VORELKAW_CELL_LABEL || cell->type == VORELKAW_CELL_NUMBER, "a cell type");
  Require(cell->text != nullptr && std::strlen(cell->text) == cell->textLength,
          "a cell text whose length is not its own");
  Require(cell->displayFormat != nullptr &&
              (cell->type == VORELKAW_CELL_NUMBER) == (cell->displayFormat[0] != '\0'),
          "a display format for a label, or none for a number");
  Require(cell->region >= 0 && cell->attributes < 16, "a region or attributes out of range");
  // Valid UTF-8: decoding as UTF-8 meets no replacement the text did not hold.
  const std::string_view text(cell->text, cell->textLength);
  for (size_t at = 0; at < text.size();) {
    const auto decoded = vorelkaw::DecodeCharacter(
        vorelkaw::Charset::kUtf8,
        {reinterpret_cast<const uint8_t*>(text.data()) + at, text.size() - at});
    Require(decoded.codePoint != vorelkaw::kReplacementCharacter ||
                text.substr(at, 3) == "\xEF\xBF\xBD",
            "a cell text that is not UTF-8");
    at += decoded.length;
  }
  check.lastRow = cell->row;
  check.lastColumn = cell->column;
  check.largestRow = std::max(check.largestRow, cell->row);
  check.largestColumn = std::max(check.largestColumn, cell->column);
  return 0;
}

std::string Directory(const vorelkaw::fuzzing::Workspace& workspace) {
  return std::filesystem::path(workspace.input()).parent_path().string();
}

bool ContentStatus(vorelkaw::StatusCode status) {
  switch (status) {
    case vorelkaw::ST_OK:
    case vorelkaw::ST_CANCELLED:
    case vorelkaw::ST_BAD_ESCAPE:
    case vorelkaw::ST_BAD_NTB_HEX:
    case vorelkaw::ST_TOO_COMPLEX:
    case vorelkaw::ST_TOO_MANY_ROWS:
    case vorelkaw::ST_TOO_MANY_COLUMNS:
    case vorelkaw::ST_TOO_MANY_CELLS:
      return true;
    default:
      return false;
  }
}

void CheckOutput(const char* format, std::string_view output) {
  if (std::strcmp(format, "wk1") == 0) {
    const std::string problem = vorelkaw::wk1_reading::Wk1StructureError(std::string(output));
    Require(problem.empty(), "the worksheet in memory: " + problem);
  } else if (std::strcmp(format, "csv") == 0) {
    Require(output.empty() || output.ends_with("\r\n"), "a CSV line that does not end");
  } else {
    Require(output.starts_with("PK\x03\x04"), "a workbook that is no ZIP archive");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The workbook's temporary file goes to this process's directory, which must stay empty.
  static const vorelkaw::fuzzing::Workspace workspace;
  static const bool temporaryDirectorySet = setenv("TMPDIR", Directory(workspace).c_str(), 1) == 0;
  Require(temporaryDirectorySet, "TMPDIR cannot be set");
  const uint8_t choice = size == 0 ? 0 : data[size - 1];
  const char* format = kFormats[choice % std::size(kFormats)];
  const char* charset = kCharsets[(choice / 3) % std::size(kCharsets)];
  const bool toCells = (choice / 15) % 2 == 1;
  stopAt = size % 7 == 6 ? static_cast<int>(size % 101) : -1;

  vorelkaw::Platform& platform = vorelkaw::SystemPlatform();
  VorelkawOptions* options = vorelkaw::NewOptions(platform);
  Require(vorelkaw::SetInputMemory(options, data, size) == vorelkaw::ST_OK, "memory input");
  const bool formatBuilt = vorelkaw::SetNamedOption(options, "format", format) == vorelkaw::ST_OK;
  Require(formatBuilt || (std::strcmp(format, "xlsx") == 0 && !VORELKAW_WITH_XLSX),
          std::string("the format ") + format + " refused");
  Require(vorelkaw::SetNamedOption(options, "charset", charset) == vorelkaw::ST_OK, "a charset");
  Require(vorelkaw::SetProgress(options, StopAt, nullptr) == vorelkaw::ST_OK, "progress");
  CellCheck cells;
  if (toCells) {
    Require(vorelkaw::SetCellSink(options, CheckCell, &cells) == vorelkaw::ST_OK, "a cell sink");
  } else {
    Require(vorelkaw::SetOutputMemory(options) == vorelkaw::ST_OK, "memory output");
  }

  VorelkawResult* result = nullptr;
  const vorelkaw::StatusCode status = vorelkaw::ConvertWithOptions(platform, options, &result);
  Require(result != nullptr, "no result");
  Require(ContentStatus(status), std::string("status ") + vorelkaw::StatusName(status) + " (" +
                                     result->message.data() + ")");
  void* output = nullptr;
  size_t outputSize = 0;
  const bool handedOver = vorelkaw::TakeOutput(result, &output, &outputSize) == vorelkaw::ST_OK;
  Require(handedOver == (status == vorelkaw::ST_OK && !toCells),
          "an output after a failure, or none after a success");
  if (handedOver) {
    const char* written = formatBuilt ? format : "wk1";
    CheckOutput(written, std::string_view(static_cast<const char*>(output), outputSize));
  }
  if (status == vorelkaw::ST_OK && toCells) {
    Require(cells.largestRow < result->rows + 1 && cells.largestColumn < result->columns,
            "a cell outside the rows and columns reported");
  }
  vorelkaw::MemFree(output);
  vorelkaw::FreeResult(result);
  vorelkaw::FreeOptions(options);
  // Nothing was ever written to the workspace, so anything in it is a file the call left.
  for (const auto& entry : std::filesystem::directory_iterator(Directory(workspace))) {
    Require(false, "a temporary file left: " + entry.path().filename().string());
  }
  return 0;
}
