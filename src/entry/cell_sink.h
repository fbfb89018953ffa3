// The host's cell sink as an output writer: in place of a file, each cell goes to the host's
// callback as a sheet would hold it, with its value, its text in UTF-8 and the display format
// the workbook writer gives it.
#pragma once

#include "sheet/format_limits.h"
#include "sheet/sheet_writer.h"
#include "vorelkaw/vorelkaw_api.h"

namespace vorelkaw {

// What a host's sheet of cells may hold: as much as the conversion counts.
inline constexpr FormatLimits kCellSinkLimits{32766};

class CellSink final : public OutputDriver {
 public:
  CellSink(VorelkawCellFn cell, void* user) : cell_(cell), user_(user) {}

  // No file: open, close, begin and end do nothing and succeed.
  StatusCode open(ConversionState& state, const char* name) override;
  StatusCode close(ConversionState& state) override;
  StatusCode begin(ConversionState& state, int16_t columns, int16_t rows,
                   const int16_t* widths) override;
  // A null or empty text gives no cell. Else the cell, classified as the workbook writer
  // classifies it, goes to the host: ST_CANCELLED when its callback answers non-zero,
  // ST_OUT_OF_MEMORY when a text too long for the local buffers cannot get a block.
  StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                     int16_t kind, int16_t width, uint16_t attributes) override;
  StatusCode end(ConversionState& state) override;
  // kCellSinkLimits, as CheckFormatLimits asks them.
  StatusCode checkLimits(ConversionState& state, int16_t rows, int16_t columns) override;

 private:
  VorelkawCellFn cell_;
  void* user_;
};

}  // namespace vorelkaw
