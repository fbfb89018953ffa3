// The table reader: a table region as rows of cells, up to the comment that closes it.
#pragma once

#include <cstdint>

#include "driver/conversion_state.h"
#include "support/buffered_file.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

// Stores the cells of a table region in `table`: a cell ends at DTB, TAB or AFR, a row at HNL
// (which always stores the cell before it, empty or not), each with its attributes by majority.
// NTB sets the tab settings and starts a new row. Returns ST_OK at "endtable", with
// table.rowCount the number of rows the table holds (an unfinished last row included; the text
// after its last cell end is dropped); ST_END_OF_INPUT when the input ends inside the region;
// else the first failure unchanged: the scanner's, ST_TOO_COMPLEX for a 41st cell in a row,
// AddEntry's, ST_BAD_NTB_HEX, or the statuses of ACS and the separator codes.
// Requires: pass 1 or 2; the table's rows are freed by the caller on every outcome.
StatusCode ReadTable(ConversionState& state, BufferedFile input, Table& table, int16_t pass);

}  // namespace vorelkaw
