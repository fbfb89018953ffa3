// The state of one conversion. Each W4WT call owns one ConversionState and hands it down by
// reference; nothing about a conversion lives anywhere else, so conversions on different threads
// are independent. Each stage owns its part: the readers their ReaderState, the conversion what
// the measuring pass found, the format its writer in the writer slot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "charset/charset.h"
#include "reader/reader_state.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_writer.h"
#include "sheet/workbook_settings.h"
#include "support/buffered_file.h"
#include "support/platform.h"
#include "support/warnings.h"

namespace vorelkaw {

inline constexpr int kDocumentColumns = kMeasuredColumns;

// What the measuring pass found. Rows are counted in 32 bits, as far as a format may hold them
// (they saturate at INT32_MAX); columns, widths and kinds keep the 16 bits the worksheet's rules
// need.
struct MeasuredLayout {
  int32_t totalRows = 0;
  int32_t countedRows = 0;  // the document's rows as counted, without the spare row
  int16_t maxColumns = 0;
  std::array<int16_t, kDocumentColumns> columnWidths{};
  std::array<int16_t, kDocumentColumns> columnKinds{};
  // The table regions with a header row (HasHeaderRow), counted while the host asks for
  // worksheet tables.
  int32_t headedTables = 0;
  // The first and the last table region (counted from 1; 0 for none) whose number conventions
  // changed after its first row opened. Its cells are recognised under the conventions its end
  // leaves, so the writing pass holds the rows of these regions, and of those between, whole.
  int32_t firstRegionHeld = 0;
  int32_t lastRegionHeld = 0;
};

struct ConversionState {
  explicit ConversionState(Platform& system)
      : platform(system), files(system), reader(system, files) {}
  ConversionState(const ConversionState&) = delete;
  ConversionState& operator=(const ConversionState&) = delete;

  Platform& platform;
  FileLayer files;  // the input's and the output's
  ReaderState reader;

  int16_t outputFormat = 0;
  // The character set the document's texts are written in, as the format selector names it;
  // nullopt when it names none.
  std::optional<Charset> textCharset;
  // What the texts of pass 1 say about their set, for a textCharset of kAuto, which the
  // conversion settles before pass 2 writes any text.
  Utf8Evidence textEvidence;
  // The worksheet's HEADER and FOOTER in records of Lotus 1-2-3's fixed length, as the format
  // selector asks.
  bool fixedPageTexts = false;
  // What the host asked of a workbook; only the XLSX writer reads it.
  WorkbookSettings workbook;
  // CSV writes labels that would run as formulas as they are, not behind a "'".
  bool keepFormulas = false;
  // The platform handle of the reserved temporary file, which the entry point owns and the
  // writer writes through; -1 when the output is to be created by name.
  int reservedOutput = -1;

  // Whether the conversion got past the checks of the output and the format: its passes began.
  bool started = false;
  MeasuredLayout measured;
  // What the output could not hold in full, for the host.
  Warnings warnings;
  // The format's writer, made when the conversion starts; it ends before the files do.
  WriterSlot writer;
};

}  // namespace vorelkaw
