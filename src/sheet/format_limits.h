// How large a sheet an output format can hold, as data: the conversion asks these before any
// output exists, so a document too large for its format is refused without a partial file.
#pragma once

#include <cstdint>
#include <limits>

#include "support/status.h"

namespace vorelkaw {

struct FormatLimits {
  int32_t maxRows = std::numeric_limits<int32_t>::max();
  int32_t maxColumns = std::numeric_limits<int32_t>::max();
  int64_t maxCells = std::numeric_limits<int64_t>::max();  // rows times columns
  // Whether the spare row every sheet's layout ends with is a row of the format's sheet, and so
  // counts against maxRows: the worksheet's extent holds it; a workbook or a CSV file has no
  // such row, so a document may fill all of its rows.
  bool spareRowCounts = false;
};

// The most rows a document may fill in a sheet of `limits`.
inline int64_t DocumentRowsAllowed(const FormatLimits& limits) {
  return int64_t{limits.maxRows} - (limits.spareRowCounts ? 1 : 0);
}

// For a layout of `rows` rows (the spare row included) and `columns` columns: ST_TOO_MANY_ROWS
// when the rows are above the limit, else ST_TOO_MANY_COLUMNS when the columns are, else
// ST_TOO_MANY_CELLS when their product is, else ST_OK: the row count is asked first.
inline StatusCode CheckFormatLimits(const FormatLimits& limits, int64_t rows, int32_t columns) {
  if (rows - 1 > DocumentRowsAllowed(limits)) return ST_TOO_MANY_ROWS;
  if (columns > limits.maxColumns) return ST_TOO_MANY_COLUMNS;
  if (static_cast<int64_t>(rows) * columns > limits.maxCells) return ST_TOO_MANY_CELLS;
  return ST_OK;
}

}  // namespace vorelkaw
