// Lays a worksheet out as text: a grid with column letters and row numbers.
#pragma once

#include <string>

#include "charset/charset.h"
#include "wk1_reading/worksheet.h"

namespace vorelkaw::cli {

using wk1_reading::Cell;
using wk1_reading::CellKind;
using wk1_reading::Worksheet;

// "A", "B", ... "Z", "AA", ... "IV" for columns 0 to 255.
std::string ColumnLetters(int column);

// The worksheet as lines of text: "Header: ..." when it has one, a line of column letters, one
// line per row from row 1 to the last row holding a cell, then "Footer: ...". Each column is as
// wide as its stored width, widened to show every number and every right-aligned or centred label
// in full. Labels are placed by their prefix (' left, " right, ^ centred, \ repeated to fill the
// column). A left-aligned label runs on over the empty cells to its right, as in a spreadsheet,
// and is cut where the next occupied cell begins; one whose right neighbour is occupied widens
// its column instead. Numbers show their display format and stand right.
// Labels, header and footer are read as written in `labelCharset` (the readers of WK1 files take
// code page 437) and shown in UTF-8, control characters as '?' (PrintableText); widths count
// characters. A worksheet without cells gives "(no cells)" in place of the grid.
std::string RenderWorksheet(const Worksheet& sheet, Charset labelCharset = Charset::kCp437);

}  // namespace vorelkaw::cli
