// The writing pass holds every cell to the extent the measuring pass found. An input that
// changed between the passes would otherwise give a sheet with cells outside the range its
// prologue declares, or rows beyond the limit the measuring pass checked, and report it as a
// success.
#pragma once

#include <cstdint>

#include "support/status.h"

namespace vorelkaw {

class MeasuredExtent {
 public:
  // `rows`: the rows the measuring pass counted (INT32_MAX when there were too many to count,
  // so rows are not held); `columns`: the columns it measured.
  MeasuredExtent(int32_t rows, int16_t columns) : rows_(rows), columns_(columns) {}

  // ST_READ_ERROR for a cell outside the measured rows and columns, else ST_OK.
  StatusCode CheckCell(int32_t row, int32_t column) const;

  // ST_READ_ERROR when the writing pass used `rowsUsed` rows where the measuring pass counted
  // others, else ST_OK.
  StatusCode CheckRowsUsed(int32_t rowsUsed) const;

 private:
  bool RowsHeld() const { return rows_ < INT32_MAX; }

  int32_t rows_;
  int16_t columns_;
};

}  // namespace vorelkaw
