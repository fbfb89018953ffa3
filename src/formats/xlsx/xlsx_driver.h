// The XLSX driver: the output driver of format 3, which writes an Office Open XML workbook of
// one sheet through the workbook library.
#pragma once

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

// The rows the conversion's 16-bit row count holds without saturating, and a sheet's 16,384
// columns.
inline constexpr FormatLimits kXlsxLimits{32766, 16384};

// The one XLSX driver; what it keeps for a conversion lives in the ConversionState.
//
// Its operations:
// - checkLimits(rows, columns): kXlsxLimits, as CheckFormatLimits asks them.
// - open(name): ST_NO_OUTPUT_NAME for a null name; creates or truncates the file (through the
//   buffered file layer, so that a file that cannot be created is refused at once) and starts a
//   workbook of one sheet, named SheetName(state.workbook.sheetName) and stamped with
//   WorkbookTime(state.workbook), with the library's temporary files in the file's own
//   directory. The sheet is streamed row by row (constant memory) unless it will have a
//   worksheet table (pass 1 found a table with a header row and state.workbook.tables asks for
//   them) and holds at most 2^18 cells (rows times columns); only then is it held whole.
//   ST_CANT_CREATE_OUTPUT when the file or the sheet cannot be created, ST_OUT_OF_MEMORY when the
//   workbook cannot be had. Requires: `name` stays valid until close.
// - begin(columns, rows, widths): the column widths, the document's header and footer as the
//   centred page header and footer, and the page setup (SetUpPages).
// - putTable(table, firstRow): a worksheet table over the region (AddWorksheetTable), with
//   filter buttons when state.workbook.autofilter; nothing for a streamed sheet.
// - putCell(text, column, row, kind, width, attributes): a number cell with the value and the
//   number format recognition gives, or a string cell with the text decoded from the document's
//   character set (cp1252 when the selector names none), aligned as the worksheet driver's label
//   prefix would align it; the attribute bits give the font (bold, italic, single underline,
//   14 points for large text). Requires: rows arrive in ascending order.
// - end(): marks the workbook complete.
// - close(): writes the workbook file, then forces it to the device so it is durable before it
//   is renamed into place; releases everything the workbook held, after any outcome.
// A failure of the workbook library becomes ST_OUT_OF_MEMORY (no memory), ST_CANT_CREATE_OUTPUT
// (the file cannot be created) or ST_WRITE_ERROR (anything else).
OutputDriver& TheXlsxDriver();

}  // namespace vorelkaw
