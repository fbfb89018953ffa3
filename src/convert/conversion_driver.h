// The two-pass conversion: pass 1 reads the document through the measuring sink, pass 2 reads
// it again through the writing sink into the format's writer.
#pragma once

#include <array>
#include <cstdint>

#include "convert/conversion_state.h"
#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"
#include "support/status.h"

namespace vorelkaw {

// Converts `inputName` into the file `tempName` with the writer of format `format`, made in
// state.writer. ST_BAD_FORMAT for a format number without a writer in this build; else returns
// what ConvertWithWriter returns.
StatusCode ConvertDocument(ConversionState& state, const char* inputName, int16_t format,
                           const char* tempName);

// The same with a writer of the caller's choosing and the limits to hold the document to.
// Returns ST_OK, ST_CANCELLED (the host asked to stop) or the first failure; whatever it opened
// is closed and the current table's rows are freed on every path. Requires: a fresh `state`.
StatusCode ConvertWithWriter(ConversionState& state, SheetWriter& writer,
                             const FormatLimits& limits, const char* inputName,
                             const char* tempName);

// Sets up the separator defaults "," "." "$" (symbol in front). ST_OUT_OF_MEMORY when a string
// cannot be copied.
StatusCode InitConversion(ConversionState& state);

// Pass 2 starts with plain, 10-point text; everything else carries over from pass 1.
void ResetForSecondPass(ReaderState& reader);

// The threshold above which text counts as large: 12 points when 12- and 13-point text is one
// of the two size classes with the most characters, else 11. Consumes the histogram.
int16_t ChooseSizeThreshold(std::array<int16_t, kSizeClasses>& histogram);

// Index of the largest of the first `n` counts, the lowest on ties; 0 when none is above 0.
int16_t IndexOfLargest(const int16_t* counts, int16_t n);

// The table region's widths from its texts, and its kinds shifted one column to the right
// with the first column marked 5.
void MeasureTable(Table& table);

// Adds a measured table to the document-wide rows, columns, widths and kinds.
void MergeTable(MeasuredLayout& measured, const Table& table);

// ST_NO_INPUT_NAME for a null name, ST_CANT_FIND_INPUT when it cannot be opened.
StatusCode OpenInput(ConversionState& state, const char* name, BufferedFile& input);
void CloseInput(ConversionState& state, BufferedFile input);

}  // namespace vorelkaw
