// What numeric recognition makes of a cell's text: a label, or a number with its value and its
// display format. The conversion recognises each cell once; every format writes from this.
#pragma once

#include <cstdint>

namespace vorelkaw {

enum class CellKind : uint8_t { kLabel, kInteger, kNumber };

struct CellValue {
  CellKind kind = CellKind::kLabel;
  int16_t integer = 0;  // kInteger
  double number = 0.0;  // kNumber
  uint8_t format = 0;   // kInteger, kNumber: bit 7 set, bits 6-4 display kind, 3-0 decimals
};

}  // namespace vorelkaw
