// Cell records: one INTEGER, NUMBER or LABEL record per non-empty cell text, chosen by numeric
// recognition. Each record goes to the output in a single buffered write.
#pragma once

#include <cstdint>
#include <optional>

#include "cells/separator_settings.h"
#include "charset/charset.h"
#include "support/platform.h"
#include "support/status.h"
#include "formats/wk1/record_output.h"

namespace vorelkaw {

// Longest label text a LABEL record carries; longer texts are cut to their first 238 bytes.
inline constexpr int16_t kMaxLabelText = 238;

// Writes the cell record for `text` at `column` and `row` (0-based, written unchanged) to `sink`.
// Returns ST_OK without writing for a null or empty text. Otherwise classifies a private copy of
// the text under `separators` and writes an INTEGER or NUMBER record, or a LABEL record holding the
// caller's text (the prefix chosen from `kind` and `width`, the bytes in the worksheet's set as
// WriteLabelCell says for `textCharset`). `text` is never modified.
// Returns ST_WRITE_ERROR when the write fails, or ST_OUT_OF_MEMORY when a text too long for the
// local copy (over 253 bytes; the readers never deliver one) cannot be copied into a block of
// `platform`.
StatusCode WriteCell(const RecordSink& sink, Platform& platform,
                     const SeparatorSettings& separators, const char* text, int16_t column,
                     int16_t row, int16_t kind, int16_t width,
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
