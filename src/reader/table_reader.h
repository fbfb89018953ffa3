// The table reader: a table region as rows of cells, up to the comment that closes it.
#pragma once

#include <cstdint>

#include "reader/reader_state.h"
#include "reader/row_sink.h"
#include "support/buffered_file.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

// Stores the cells of a table region in `table`: a cell ends at DTB, TAB or AFR, a row at HNL
// (which always stores the cell before it, empty or not), each with its attributes by majority.
// NTB sets the tab settings and starts a new row. Returns ST_OK at "endtable", with
// table.rowCount the number of rows the region has (an unfinished last row included; the text
// after its last cell end is dropped), and likewise at the end of the input, which closes the
// region with the text after the last cell end as the last entry of its row; else the first
// failure unchanged: the scanner's, ST_TOO_COMPLEX for a 41st cell in a row or a last cell
// beyond 236 characters, AddEntry's, ST_BAD_NTB_HEX, the statuses of ACS and the separator
// codes, or the refusal of sink.OpenRow, which hears of each row as the region opens it, or of
// sink.PutRow, which is handed each row as it completes (the last one once the region is) and
// after which every row but the first is let go of: the table holds its first row and the row
// being built. Requires: the table's rows are freed by the caller on every outcome.
StatusCode ReadTable(ReaderState& state, BufferedFile input, Table& table, RowSink& sink);

}  // namespace vorelkaw
