/*
 * Lays a worksheet table over rows of the sheet, taking one column from each entry of the table's
 * first row. The loop gathers a converted name and a label format per column, and a single library
 * call then adds the table. Running out of memory is the one failure reported; otherwise the sheet
 * can end up without the table and the result is still ST_OK.
 */
#include "formats/xlsx/worksheet_tables.h"

#include <algorithm>
#include <array>

#include "cells/label_alignment.h"
#include "formats/xlsx/workbook_text.h"

namespace vorelkaw {

StatusCode AddWorksheetTable(Platform& platform, lxw_workbook* workbook, lxw_worksheet* sheet,
                             CellFormats& formats, const WorksheetTableSource& source) {
  const Table& table = source.table;
  // Written as the header cells' texts are, so that each column's name is its header's text.
  std::array<WorkbookText, kMaxTableColumns> names;
  std::array<lxw_table_column, kMaxTableColumns> columns{};
  // The library reads the columns up to a null pointer.
  std::array<lxw_table_column*, kMaxTableColumns + 1> columnList{};
  int16_t count = 0;
  for (const TableEntry* entry = table.firstRow->firstEntry; entry != nullptr;
       entry = entry->next, ++count) {
    // Tested before the arrays are indexed. A first row with more entries than they hold gets no
    // table, and nothing has been added to the sheet by then.
    if (count == kMaxTableColumns) return ST_OK;
    const auto column = static_cast<size_t>(count);
    if (StatusCode st = names[column].Assign(platform, source.charset, entry->text,
                                             WorkbookTextUse::kCellString);
        st != ST_OK) {
      return st;
    }
    const LabelAlignment alignment =
        ChooseLabelAlignment(entry->text, table.kinds[column], table.widths[column]);
    lxw_format* format = formats.LabelFormat(workbook, alignment, entry->attributes);
    if (format == nullptr) return ST_OUT_OF_MEMORY;
    // The library copies the name before the call returns.
    columns[column].header = const_cast<char*>(names[column].c_str());
    columns[column].header_format = format;
    // Points into `columns`, whose headers point into `names`; all of them have to outlive the
    // call that adds the table. The last slot is never filled and stays the null end mark.
    columnList[column] = &columns[column];
  }
  lxw_table_options options{};
  options.no_autofilter = source.autofilter ? LXW_FALSE : LXW_TRUE;
  options.columns = columnList.data();
  const auto firstRow = static_cast<lxw_row_t>(source.firstRow);
  // Both bounds are inclusive: a first row of 4 and a count of 3 rows end at row 6. The columns
  // likewise run from 0 to count - 1, which requires at least one entry in the first row.
  const auto lastRow = static_cast<lxw_row_t>(source.firstRow + CountRows(table) - 1);
  const lxw_error error =
      worksheet_add_table(sheet, firstRow, 0, lastRow, static_cast<lxw_col_t>(count - 1), &options);
  // When the library refuses the table for another reason, the conversion goes on.
  return error == LXW_ERROR_MEMORY_MALLOC_FAILED ? ST_OUT_OF_MEMORY : ST_OK;
}

}  // namespace vorelkaw
