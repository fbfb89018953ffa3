/*
 * Holds cells and the final row count to the measured extent; INT32_MAX rows lift the row checks
 * but not the column check.
 */
#include "convert/measured_extent.h"

namespace vorelkaw {

StatusCode MeasuredExtent::CheckCell(int32_t row, int32_t column) const {
  if (column < 0 || column >= columns_ || row < 0 || (RowsHeld() && row >= rows_)) {
    return ST_READ_ERROR;
  }
  return ST_OK;
}

StatusCode MeasuredExtent::CheckRowsUsed(int32_t rowsUsed) const {
  return RowsHeld() && rowsUsed != rows_ ? ST_READ_ERROR : ST_OK;
}

}  // namespace vorelkaw
