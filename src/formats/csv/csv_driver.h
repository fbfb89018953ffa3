// The CSV writer: the writer of format 4, which writes the cells as comma-separated
// values (RFC 4180) in UTF-8.
#pragma once

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

// The rows the conversion's 16-bit row count holds without saturating; any number of columns.
inline constexpr FormatLimits kCsvLimits{};

// Makes the CSV writer in `slot`.
//
// Its operations:
// - Open(name): ST_NO_OUTPUT_NAME for a null name; else opens the reserved file, or creates or
//   truncates the file by name; ST_CANT_CREATE_OUTPUT when it cannot be opened.
// - Begin(layout): writes nothing; every line will hold `layout.columns` fields.
// - PutCell(cell): the cell's field. Every row from the first to the last that holds a cell is
//   one line of exactly `columns` fields, empty for empty cells, ended by CR LF; rows without
//   cells are lines of empty fields. A number is written as its value in the text NumberText
//   gives, which reads back to the same double; a label as its text decoded from the document's
//   character set (cp1252 when the selector names none), in UTF-8 without a byte-order mark. A
//   field is quoted only when it holds a quote, a comma, a CR or an LF.
// - End(): ends the last line. A document without cells gives an empty file.
// - Close(): flushes, syncs and closes the file as the worksheet writer does; ST_WRITE_ERROR
//   when any of that fails.
// Every write failure is ST_WRITE_ERROR.
SheetWriter& MakeCsvWriter(WriterSlot& slot, const WriterOptions& options);

}  // namespace vorelkaw
