// The state of one conversion. Each W4WT call owns one ConversionState and hands it down by
// reference; nothing about a conversion lives anywhere else, so conversions on different threads
// are independent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "cells/separator_settings.h"
#include "charset/charset.h"
#include "reader/progress.h"
#include "sheet/sheet_writer.h"
#include "sheet/workbook_settings.h"
#include "support/buffered_file.h"
#include "support/memory_blocks.h"
#include "support/platform.h"
#include "support/warnings.h"
#include "table/table.h"

namespace vorelkaw {

inline constexpr int kTextBufferSize = 240;  // a line or cell: 236 characters plus padding
inline constexpr int kEscapeBodySize = 218;  // GS through RS
inline constexpr int kMaxParameters = 66;
inline constexpr int kSizeClasses = 16;
inline constexpr int kDocumentColumns = 40;

// The two passes over the input: the first measures the document, the second writes it.
inline constexpr int16_t kMeasuringPass = 1;
inline constexpr int16_t kWritingPass = 2;

// Where the reading of the input stands, so that a failure can say where it arose. Kept cheap:
// one store for each escape sequence, and the rest only when a reader fails.
struct ReadingPosition {
  // The input offset of the escape sequence just read (its ESC), or of the text run being read
  // when reading the run failed.
  int64_t itemOffset = -1;
  // Added to the progress figure, gives the input offset: the bytes skipped without a progress
  // report, less the bytes reported in the first pass.
  int64_t progressToOffset = 0;
  // The line, from 1, of the worksheet row being built when a reader failed; 0 when none did.
  int32_t failedLine = 0;
};

struct ConversionState {
  explicit ConversionState(Platform& system)
      : platform(system), files(system), currentTable(system) {}
  ConversionState(const ConversionState&) = delete;
  ConversionState& operator=(const ConversionState&) = delete;
  // Releases the separator strings that are still held.
  ~ConversionState() {
    MemFree(separators.decimalSeparator);
    MemFree(separators.thousandsSeparator);
    MemFree(separators.currencySymbol);
  }

  Platform& platform;
  FileLayer files;
  ProgressState progress;
  ReadingPosition reading;

  int16_t outputFormat = 0;
  // The character set the document's texts are written in, as the format selector names it;
  // nullopt when it names none. The drivers translate texts from it into their format's set.
  std::optional<Charset> textCharset;
  // What the texts of pass 1 say about their set, for a textCharset of kAuto, which the driver
  // settles before pass 2 writes any text.
  Utf8Evidence textEvidence;
  // The worksheet's HEADER and FOOTER in records of Lotus 1-2-3's fixed length, as the format
  // selector asks.
  bool fixedPageTexts = false;
  // What the host asked of a workbook; only the XLSX driver reads it.
  WorkbookSettings workbook;
  // The table regions pass 1 found with a header row (HasHeaderRow), counted while
  // workbook.tables asks for worksheet tables.
  int32_t headedTables = 0;
  // CSV writes labels that would run as formulas as they are, not behind a "'".
  bool keepFormulas = false;
  OutputDriver* driver = nullptr;   // the driver outputFormat selects
  BufferedFile output = -1;         // the driver's open output file
  OutputSessionSlot outputSession;  // what the driver keeps while it writes
  // The platform handle of the reserved temporary file, which the entry point owns and the
  // output driver writes through; -1 when the output is to be created by name.
  int reservedOutput = -1;

  // Attribute flags and sizes, shared by both readers.
  int16_t bold = 0;
  int16_t italic = 0;
  int16_t underline = 0;
  int16_t currentSize = 10;
  std::array<int16_t, kSizeClasses> sizeHistogram{};
  int16_t largeSizeThreshold = 11;

  // Measurements of pass 1 and the writing position of pass 2.
  int16_t totalRows = 0;
  int16_t countedRows = 0;  // the document's rows as pass 1 counted them, without the spare row
  int16_t maxColumns = 0;
  std::array<int16_t, kDocumentColumns> columnWidths{};
  std::array<int16_t, kDocumentColumns> columnKinds{};
  int16_t outputRow = 0;
  // Pass 2: the number, from 1, of the table region whose cells are being written; 0 while
  // running text is. `tableRegions` counts the regions written so far.
  int32_t tableRegion = 0;
  int32_t tableRegions = 0;
  Table currentTable;

  std::array<char, kTextBufferSize> textBuffer{};
  std::array<char, kEscapeBodySize> escapeBody{};
  std::array<char, kTextBufferSize> headerText{};
  std::array<char, kTextBufferSize> footerText{};

  SeparatorSettings separators;
  // What the output could not hold in full, for the host.
  Warnings warnings;
};

}  // namespace vorelkaw
