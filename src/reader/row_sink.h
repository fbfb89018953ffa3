// Where the readers hand what they read: each line of running text as it ends, each row of a
// table region as it completes and the region once it is complete. The readers know nothing of what
// becomes of it; the conversion measures the document through one sink and writes it through
// another.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

// What becomes of a region's rows after its first, which is always stored and handed on.
enum class LaterRows : uint8_t {
  kHanded,      // each stored, handed on once complete (PutRow), then let go of
  kCounted,     // not stored: the table keeps what they measure, and nothing is handed on
  kCellByCell,  // not stored: counted, and each cell handed on as it ends (PutCell)
};

class RowSink {
 public:
  virtual ~RowSink() = default;

  // A line of running text: `text` (NUL-terminated, possibly empty, valid for the call only) in
  // a column `width` characters wide, with its attribute word. Its failure ends the reading.
  virtual StatusCode PutLine(const char* text, int16_t width, uint16_t attributes) = 0;
  // The region being read has opened its `rowsOpened`-th row, before the region is complete:
  // a sink may refuse a document as soon as it is too long. Its failure ends the reading.
  virtual StatusCode OpenRow(int32_t rowsOpened) = 0;
  // A row of the region being read, complete (the last one when the region is), with the
  // region's settings so far; it is let go of after the call unless it is the region's first.
  // Its failure ends the reading, with no line noted.
  virtual StatusCode PutRow(const Table& table, const TableRow& row) = 0;
  // Whether the sink takes the rows of the region being read only with the complete region:
  // then they are not handed on one by one but held until PutTable.
  virtual bool HoldsRows() const = 0;
  // What becomes of the rows after a region's first when the sink does not hold rows. The
  // reader asks this and HoldsRows once as it starts a region: neither may change while it is
  // read.
  virtual LaterRows TakesLaterRows() const = 0;
  // A cell of a row after the region's first, as it ends, for a sink that takes them cell by
  // cell: the row (the region's first is 0), the column, the text (possibly empty,
  // NUL-terminated, valid for the call only) and the attribute word. Its failure ends the
  // reading, with no line noted.
  virtual StatusCode PutCell(int32_t regionRow, int16_t column, std::string_view text,
                             uint16_t attributes) = 0;
  // A complete table region, after its last row: it holds its first and its last row only (every
  // row when the sink holds rows, the first alone when it takes no later rows whole), and what
  // its other rows measured. They are released after
  // the call.
  virtual StatusCode PutTable(Table& table) = 0;
  // The sheet rows the sink has taken so far: where a failure's line is counted from.
  virtual int32_t RowsTaken() const = 0;
};

}  // namespace vorelkaw
