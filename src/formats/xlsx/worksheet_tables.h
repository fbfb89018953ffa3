// The document's tables as worksheet tables: a range with a name (Table1, Table2, ...) whose
// header row names its columns, so that spreadsheet programs and data libraries find each table
// by name and read it with its header.
#pragma once

#include <xlsxwriter.h>

#include <cstdint>

#include "charset/charset.h"
#include "formats/xlsx/cell_formats.h"
#include "support/platform.h"
#include "table/table.h"

namespace vorelkaw {

// The most columns a worksheet table is made for; a wider region keeps its cells alone.
inline constexpr int16_t kMaxTableColumns = kTableColumns;

struct WorksheetTableSource {
  const Table& table;  // its cells already written from `firstRow` on; its first row the header
  int16_t firstRow;
  Charset charset;  // of the header texts
  bool autofilter;  // filter buttons in the header row
};

// Makes the worksheet table over `source`'s rows and the columns of its header row, the header
// cells written again as the column names in the header's own fonts and alignment. Returns ST_OK
// (also when the region is wider than kMaxTableColumns, or the workbook library declines the
// table, as it does for a range it cannot take: the cells stay as they are), or
// ST_OUT_OF_MEMORY. Requires: the workbook is not in constant-memory mode.
StatusCode AddWorksheetTable(Platform& platform, lxw_workbook* workbook, lxw_worksheet* sheet,
                             CellFormats& formats, const WorksheetTableSource& source);

}  // namespace vorelkaw
