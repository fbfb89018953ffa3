// The running-text reader: the document outside table regions, one worksheet row per line.
#pragma once

#include <cstdint>

#include "reader/reader_state.h"
#include "reader/row_sink.h"
#include "support/buffered_file.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

// Reads lines of running text up to a comment that opens a table region. Each line end (HNL,
// SNL, SHL) ends one line, and so does the end of the input for a line that holds text from a
// text run: each goes to sink.PutLine with the width of the table's first column and its
// attributes by majority. Also collects the header and footer texts (HF1/HF2 ... HFX), honours
// STM indents and TAB padding, and sets the table's tab settings at NTB.
// Returns ST_OK at a table start (table.columnCount set; the unfinished line is dropped),
// ST_END_OF_INPUT at the end of the input (the unfinished line handed on first), else the first
// failure unchanged: the scanner's, ST_TOO_COMPLEX for a table of more than 38 columns or a last
// line beyond 236 characters, ST_BAD_NTB_HEX, the statuses of ACS and the separator codes, or
// the sink's.
StatusCode ReadRunningText(ReaderState& state, BufferedFile input, Table& table, RowSink& sink);

}  // namespace vorelkaw
