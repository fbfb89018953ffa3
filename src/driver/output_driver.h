// The output driver interface: the six operations an output format provides. The conversion
// driver and the running-text reader never write the output themselves; they call the driver
// that the format number selects.
#pragma once

#include <cstdint>

#include "support/status.h"

namespace vorelkaw {

struct ConversionState;

// The attribute bits of a cell's text, as putCell receives them.
inline constexpr uint16_t kAttributeBold = 1;
inline constexpr uint16_t kAttributeItalic = 2;
inline constexpr uint16_t kAttributeUnderline = 4;
inline constexpr uint16_t kAttributeLarge = 8;

// What a driver keeps between its operations during one conversion, beyond the output file:
// created by its `open`, owned by the ConversionState, released by its `close` or with the
// state. A driver's own object is an OutputSession as its only base.
class OutputSession {
 public:
  virtual ~OutputSession() = default;
};

class OutputDriver {
 public:
  virtual ~OutputDriver() = default;

  // Creates the file `name`: ST_NO_OUTPUT_NAME for a null name, ST_CANT_CREATE_OUTPUT.
  virtual StatusCode open(ConversionState& state, const char* name) = 0;
  virtual StatusCode close(ConversionState& state) = 0;
  // Writes the prologue; `widths` holds the 40 column widths.
  virtual StatusCode begin(ConversionState& state, int16_t columns, int16_t rows,
                           const int16_t* widths) = 0;
  // One cell; a null or empty text writes nothing and returns ST_OK.
  virtual StatusCode putCell(ConversionState& state, const char* text, int16_t column, int16_t row,
                             int16_t kind, int16_t width, uint16_t attributes) = 0;
  virtual StatusCode end(ConversionState& state) = 0;
  // Refuses a worksheet too large for the format; note the row count comes first.
  virtual StatusCode checkLimits(ConversionState& state, int16_t rows, int16_t columns) = 0;
};

// The driver of a format number: 1 the worksheet, 2 the null driver, 3 the XLSX workbook (null
// in a build without it), 4 CSV; null for any other.
OutputDriver* DriverForFormat(int16_t format);

}  // namespace vorelkaw
