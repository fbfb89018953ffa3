// The worksheet driver: the output driver of format 1, which writes a WK1 worksheet.
#pragma once

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

// A worksheet has 8192 rows and 256 columns, and its 16-bit cell indexes hold 65536 cells.
inline constexpr FormatLimits kWorksheetLimits{8192, 255, 65536};

// The one worksheet driver. It keeps nothing of its own: the open file and everything it writes
// come from the ConversionState each operation receives, so one instance serves every conversion.
//
// Its operations:
// - checkLimits(rows, columns): kWorksheetLimits, as CheckFormatLimits asks them.
// - open(name): ST_NO_OUTPUT_NAME for a null name (nothing is touched); else creates or truncates
//   the file and keeps its handle in state.output (-1 included), ST_CANT_CREATE_OUTPUT if it
//   cannot be opened. The entry point has already reserved the file; open reuses it.
// - begin(columns, rows, widths): the prologue (see WritePrologue); ST_OK or ST_WRITE_ERROR.
// - putCell(text, column, row, kind, width, attributes): one cell record (see WriteCell); the
//   attributes do not affect the worksheet.
// - end(): the EOF record; ST_OK or ST_WRITE_ERROR.
// - close(): flushes the buffered bytes, forces them to the device, so the worksheet is durable
//   before it is renamed into place, and closes the file. ST_WRITE_ERROR when the flush, the sync
//   or the close fails; the file is closed and state.output is -1 either way. ST_OK when no file
//   is open.
OutputDriver& TheWorksheetDriver();

}  // namespace vorelkaw
