// The XLSX writer: the writer of format 3, which writes an Office Open XML workbook of
// one sheet through the workbook library.
#pragma once

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

// The rows the conversion's 16-bit row count holds without saturating, and a sheet's 16,384
// columns.
inline constexpr FormatLimits kXlsxLimits{1048576, 16384};

// Makes the XLSX writer in `slot`.
//
// Its operations:
// - Open(name): ST_NO_OUTPUT_NAME for a null name; creates or truncates the file (through the
//   buffered file layer, so that a file that cannot be created is refused at once) and the work
//   directory the library writes the workbook in. ST_CANT_CREATE_OUTPUT when either cannot be
//   created, ST_OUT_OF_MEMORY when the numeric conventions cannot be had.
// - Begin(layout): starts a workbook of one sheet, named SheetName(options.workbook.sheetName)
//   and stamped with WorkbookTime(options.workbook). The sheet is streamed row by row (constant
//   memory) unless it will have a worksheet table (the layout counts headed tables and
//   options.workbook.tables asks for them) and holds at most 2^18 cells (rows times columns);
//   only then is it held whole. Then the column widths, the document's header and footer as the
//   centred page header and footer, and the page setup (SetUpPages). ST_CANT_CREATE_OUTPUT when
//   the sheet cannot be created, ST_OUT_OF_MEMORY when the workbook cannot be had.
// - PutCell(cell): a number cell with the value and the number format recognition gives, or a
//   string cell with the text decoded from the document's character set (cp1252 when the
//   selector names none), aligned as the worksheet writer's label prefix would align it; the
//   attribute bits give the font (bold, italic, single underline, 14 points for large text).
//   Requires: rows arrive in ascending order.
// - PutTable(table, firstRow): a worksheet table over the region (AddWorksheetTable), with
//   filter buttons when options.workbook.autofilter; nothing for a streamed sheet.
// - End(): marks the workbook complete.
// - Close(): writes a complete workbook and copies it into the file, which it flushes, forces to
//   the device and closes; releases everything the workbook held, after any outcome.
// A failure of the workbook library becomes ST_OUT_OF_MEMORY (no memory), ST_CANT_CREATE_OUTPUT
// (the file cannot be created) or ST_WRITE_ERROR (anything else).
SheetWriter& MakeXlsxWriter(WriterSlot& slot, const WriterOptions& options);

}  // namespace vorelkaw
