// Cell records: one INTEGER, NUMBER or LABEL record per non-empty cell text, chosen by numeric
// recognition. Each record goes to the output in a single buffered write.
#pragma once

#include <cstdint>
#include <optional>

#include "charset/charset.h"
#include "formats/wk1/record_output.h"
#include "sheet/sheet_cell.h"
#include "support/status.h"

namespace vorelkaw {

// Longest label text a LABEL record carries; longer texts are cut to their first 238 bytes.
inline constexpr int16_t kMaxLabelText = 238;

// Writes the record of `cell` at its column and row (written unchanged in 16 bits) to `sink`: an
// INTEGER or NUMBER record for a recognised number, else a LABEL record holding the cell's text
// (the prefix chosen from its kind and width, the bytes in the worksheet's set as
// WriteLabelCell says for `textCharset`). ST_OK or ST_WRITE_ERROR.
// Requires: the cell's row and column fit 16 bits.
StatusCode WriteCell(const RecordSink& sink, const SheetCell& cell,
                     std::optional<Charset> textCharset = std::nullopt);

// LABEL: format 0xFF, the prefix of the alignment ChooseLabelAlignment gives, then a blank, the
// first kMaxLabelText bytes of `text` and a NUL. The cut and the prefix are taken from those
// bytes; then, when `textCharset` names a set other than raw, they are written translated into
// code page 437 (see WorksheetText), which may make the record shorter. ST_OK or ST_WRITE_ERROR.
// Requires: `text` is NUL-terminated.
StatusCode WriteLabelCell(const RecordSink& sink, const char* text, int16_t column, int16_t row,
                          int16_t kind, int16_t width,
                          std::optional<Charset> textCharset = std::nullopt);

// INTEGER with its 16-bit value. ST_OK or ST_WRITE_ERROR.
StatusCode WriteIntegerCell(const RecordSink& sink, int16_t value, int16_t column, int16_t row,
                            uint8_t format);

// NUMBER with its value as a binary64 double. ST_OK or ST_WRITE_ERROR.
StatusCode WriteNumberCell(const RecordSink& sink, double value, int16_t column, int16_t row,
                           uint8_t format);

}  // namespace vorelkaw
