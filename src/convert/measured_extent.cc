#include "convert/measured_extent.h"

namespace vorelkaw {

StatusCode MeasuredExtent::open(ConversionState& state, const char* name) {
  return target_.open(state, name);
}

StatusCode MeasuredExtent::close(ConversionState& state) { return target_.close(state); }

StatusCode MeasuredExtent::begin(ConversionState& state, int16_t columns, int16_t rows,
                                 const int16_t* widths) {
  return target_.begin(state, columns, rows, widths);
}

StatusCode MeasuredExtent::putCell(ConversionState& state, const char* text, int16_t column,
                                   int16_t row, int16_t kind, int16_t width, uint16_t attributes) {
  if (column < 0 || column >= columns_ || row < 0 || (RowsHeld() && row >= rows_)) {
    return ST_READ_ERROR;
  }
  return target_.putCell(state, text, column, row, kind, width, attributes);
}

StatusCode MeasuredExtent::end(ConversionState& state) { return target_.end(state); }

StatusCode MeasuredExtent::checkLimits(ConversionState& state, int16_t rows, int16_t columns) {
  return target_.checkLimits(state, rows, columns);
}

StatusCode MeasuredExtent::CheckRowsUsed(int16_t rowsUsed) const {
  return RowsHeld() && rowsUsed != rows_ ? ST_READ_ERROR : ST_OK;
}

}  // namespace vorelkaw
