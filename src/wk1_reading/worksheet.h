// What a reader of a worksheet file keeps of it: its cells, column widths, header and footer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace vorelkaw::wk1_reading {

enum class CellKind { kLabel, kInteger, kNumber };

struct Cell {
  CellKind kind = CellKind::kLabel;
  // The WK1 format byte: bits 6 to 4 the display kind, bits 3 to 0 the decimal places.
  uint8_t format = 0;
  char prefix = '\'';  // labels only: ' left, " right, ^ centred, \ repeated
  std::string text;    // labels only, without the prefix
  double value = 0;    // integers and numbers
};

// Row and column, both from 0, in that order so that cells iterate row by row.
using CellPosition = std::pair<uint16_t, uint16_t>;

struct Worksheet {
  std::map<CellPosition, Cell> cells;
  std::map<uint16_t, uint8_t> columnWidths;
  std::string header;
  std::string footer;
};

// The largest worksheet of the WK1 layout: columns A to IV, rows 1 to 8192.
inline constexpr int kMaxColumns = 256;
inline constexpr int kMaxRows = 8192;

}  // namespace vorelkaw::wk1_reading
