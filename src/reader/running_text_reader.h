// The running-text reader: the document outside table regions, one worksheet row per line.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "support/buffered_file.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

// Reads lines of running text up to a comment that opens a table region. Each line end (HNL,
// SNL, SHL) ends one line, and so does the end of the input for a line that holds text from a
// text run: pass 1 adds 1 to state.totalRows (saturating at 32767) and refuses the document
// as soon as the selected driver's checkLimits refuses that many rows; pass 2 writes
// it with state.driver->putCell at column 0, row state.outputRow, kind 5, width table.widths[0]
// and its attributes by majority, then advances state.outputRow. Also collects the header and
// footer texts (HF1/HF2 ... HFX), honours STM indents and TAB padding, and sets the table's tab
// settings at NTB.
// Returns ST_OK at a table start (table.columnCount set; the unfinished line is dropped),
// ST_END_OF_INPUT at the end of the input (the unfinished line counted or written first), else
// the first failure unchanged: the scanner's, ST_TOO_COMPLEX for a table of more than 38
// columns or a last line beyond 236 characters, ST_BAD_NTB_HEX, the statuses of ACS and the
// separator codes, checkLimits' refusal (pass 1) or putCell's. Requires: pass 1 or 2;
// state.driver set.
StatusCode ReadRunningText(ConversionState& state, BufferedFile input, Table& table, int16_t pass);

}  // namespace vorelkaw
