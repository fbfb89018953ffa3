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
};

// ST_TOO_MANY_ROWS when `rows` is above the limit, else ST_TOO_MANY_COLUMNS when `columns` is,
// else ST_TOO_MANY_CELLS when their product is, else ST_OK: the row count is asked first.
inline StatusCode CheckFormatLimits(const FormatLimits& limits, int32_t rows, int32_t columns) {
  if (rows > limits.maxRows) return ST_TOO_MANY_ROWS;
  if (columns > limits.maxColumns) return ST_TOO_MANY_COLUMNS;
  if (static_cast<int64_t>(rows) * columns > limits.maxCells) return ST_TOO_MANY_CELLS;
  return ST_OK;
}

}  // namespace vorelkaw
