// The worksheet writer: the writer of format 1, which writes a WK1 worksheet.
#pragma once

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

// A worksheet has 8192 rows and 256 columns, and its 16-bit cell indexes hold 65536 cells.
inline constexpr FormatLimits kWorksheetLimits{8192, 255, 65536, true};

// Makes the worksheet writer in `slot`. Requires: the sheet fits kWorksheetLimits.
//
// Its operations:
// - Open(name): ST_NO_OUTPUT_NAME for a null name (nothing is touched); else creates or
//   truncates the file, ST_CANT_CREATE_OUTPUT if it cannot be opened. The entry point has
//   already reserved the file; Open reuses it.
// - Begin(layout): the prologue (see WritePrologue); ST_OK or ST_WRITE_ERROR.
// - PutCell(cell): one cell record (see WriteCell); the attributes do not affect the worksheet.
// - End(): the EOF record; ST_OK or ST_WRITE_ERROR.
// - Close(): flushes the buffered bytes, forces them to the device, so the worksheet is durable
//   before it is renamed into place, and closes the file. ST_WRITE_ERROR when the flush, the
//   sync or the close fails; the file is closed either way. ST_OK when no file is open.
SheetWriter& MakeWorksheetWriter(WriterSlot& slot, const WriterOptions& options);

}  // namespace vorelkaw
