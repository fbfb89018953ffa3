// Pass 2 writes through a guard that holds every cell to the extent pass 1 measured. An input
// that changed between the passes would otherwise give a worksheet with cells outside the range
// its prologue declares, or rows beyond the limit pass 1 checked, and report it as a success.
#pragma once

#include <cstdint>

#include "sheet/sheet_writer.h"

namespace vorelkaw {

class MeasuredExtent final : public OutputDriver {
 public:
  // `rows`: the rows pass 1 counted (INT16_MAX when there were too many to count, so rows are
  // not held); `columns`: the columns it measured. `target` must outlive the guard.
  MeasuredExtent(OutputDriver& target, int16_t rows, int16_t columns)
      : target_(target), rows_(rows), columns_(columns) {}

  StatusCode open(ConversionState& state, const char* name) override;
  StatusCode close(ConversionState& state) override;
  StatusCode begin(ConversionState& state, int16_t columns, int16_t rows,
                   const int16_t* widths) override;
  // ST_READ_ERROR, writing nothing, for a cell outside the measured rows and columns; else the
  // target's answer.
  StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t kind, int16_t width, uint16_t attributes) override;
  // The target's answer: the table's cells were held to the extent as they went out.
  StatusCode putTable(ConversionState& state, const Table& table, int16_t firstRow) override {
    return target_.putTable(state, table, firstRow);
  }
  StatusCode end(ConversionState& state) override;
  StatusCode checkLimits(ConversionState& state, int16_t rows, int16_t columns) override;

  // ST_READ_ERROR when pass 2 used `rowsUsed` rows where pass 1 counted others, else ST_OK.
  StatusCode CheckRowsUsed(int16_t rowsUsed) const;

 private:
  bool RowsHeld() const { return rows_ < INT16_MAX; }

  OutputDriver& target_;
  int16_t rows_;
  int16_t columns_;
};

}  // namespace vorelkaw
