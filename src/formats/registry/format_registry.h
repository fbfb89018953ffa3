// The output formats, one row each: the only place that knows every format. The entry finds the
// format a selector names here, and the conversion its writer and its limits.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

struct OutputFormatRow {
  int16_t number;         // the format number a conversion is asked for
  char selector;          // the selector's first character; '\0' for a format no selector names
  std::string_view name;  // as the tool's --format spells it
  std::string_view extension;  // of the files it writes, with its dot
  std::string_view mediaType;
  FormatLimits limits;
  // Finds the factory of the format's writer: null for a format this build leaves out (XLSX
  // without the workbook library); the factory it gives is null when the writer cannot be had
  // after all (the XLSX module of the shared library missing or not loading).
  WriterFactory (*findWriter)();
  // The writer creates its file by name itself (the workbook library does), so an output that
  // is no file of the host's goes through a temporary file first.
  bool writesByName = false;
};

// Every format in format-number order: 1 the worksheet, 2 the null format (accepts everything,
// writes nothing; no selector names it), 3 the XLSX workbook, 4 CSV.
std::span<const OutputFormatRow> OutputFormats();

// The row of a format number, or null for a number no format has.
const OutputFormatRow* FormatNumbered(int16_t number);

// The row a selector's first character names, or null for a character no format has.
const OutputFormatRow* FormatSelectedBy(char selector);

}  // namespace vorelkaw
