// Where the readers hand what they read: each line of running text as it ends, each table
// region once it is complete. The readers know nothing of what becomes of it; the conversion
// measures the document through one sink and writes it through another.
#pragma once

#include <cstdint>

#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

class RowSink {
 public:
  virtual ~RowSink() = default;

  // A line of running text: `text` (NUL-terminated, possibly empty, valid for the call only) in
  // a column `width` characters wide, with its attribute word. Its failure ends the reading.
  virtual StatusCode PutLine(const char* text, int16_t width, uint16_t attributes) = 0;
  // The region being read has opened its `rowsOpened`-th row, before the region is complete:
  // a sink may refuse a document as soon as it is too long. Its failure ends the reading.
  virtual StatusCode OpenRow(int32_t rowsOpened) = 0;
  // A complete table region; its rows are released after the call.
  virtual StatusCode PutTable(Table& table) = 0;
  // The sheet rows the sink has taken so far: where a failure's line is counted from.
  virtual int32_t RowsTaken() const = 0;
};

}  // namespace vorelkaw
