// The worksheet prologue: the fixed run of records in front of the cells, which sizes the sheet,
// sets its calculation, window, column widths, print layout and the empty named ranges, and
// carries the document's header and footer texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "charset/charset.h"
#include "formats/wk1/record_output.h"
#include "support/status.h"

namespace vorelkaw {

// Writes the whole prologue for `columns` columns and `rows` rows to `sink`, in file order, with
// the widths of `widths` and the texts `footerText` (FOOTER) and `headerText` (HEADER), each left
// out when empty and written in the worksheet's set for `textCharset` as a label's text is (see
// WorksheetText): a record as long as its text and NUL, or with `fixedPageTexts` the fixed 242
// bytes of Lotus 1-2-3's own files, NULs after the text. Returns ST_OK, or ST_WRITE_ERROR at the
// first write that fails; nothing is written after it.
// Requires: columns >= 1, rows >= 1 (as the conversion measures them); `widths` holds one width per
// column below 40; each text is shorter than 240 bytes and holds no NUL. Columns from 40 on,
// which have no measured width, get the default width 9.
StatusCode WritePrologue(const RecordSink& sink, int16_t columns, int16_t rows,
                         const int16_t* widths, std::string_view headerText,
                         std::string_view footerText,
                         std::optional<Charset> textCharset = std::nullopt,
                         bool fixedPageTexts = false);

// The number of columns the window shows for these widths, as stored in WINDOW1: the widths are
// summed from column 0; when the sum reaches 72 at column j the answer is j - 2, otherwise it is
// columns + (80 - sum) / 9 - 1. Same width rule for columns from 40 on as WritePrologue.
int16_t ColumnsOnScreen(const int16_t* widths, int16_t columns);

}  // namespace vorelkaw
