#include "reader/table_reader.h"

#include "reader/code_table.h"
#include "reader/comments.h"
#include "reader/reading_cycle.h"
#include "reader/tab_settings.h"

namespace vorelkaw {
namespace {

// The cell being read and its place in the row.
struct Cell {
  int16_t length = 0;
  int16_t column = 0;
  RunCounters counters;
};

// Stores the cell and starts the next one in the same row.
StatusCode EndCell(ConversionState& state, Table& table, Cell& cell) {
  // The column arrays stop at kTableColumns; a row wider than them cannot be laid out.
  if (cell.column >= kTableColumns) return ST_TOO_COMPLEX;
  if (StatusCode status = AddEntry(table, cell.column, state.textBuffer.data(),
                                   AttributesByMajority(cell.length, cell.counters));
      status != ST_OK) {
    return status;
  }
  ++cell.column;
  ClearText(state, cell.length);
  cell.counters = RunCounters{};
  return ST_OK;
}

// Acts on the codes that only a table region gives a meaning; `tableEnds` is set at the comment
// that closes the region.
StatusCode ApplyCellCode(ConversionState& state, Table& table, Cell& cell, const Escape& escape,
                         bool& tableEnds) {
  switch (escape.id) {
    case kCodeDtb:
    case kCodeTab:
    case kCodeAfr:
      return EndCell(state, table, cell);
    case kCodeHnl: {
      const StatusCode status = EndCell(state, table, cell);
      cell.column = 0;
      return status;
    }
    case kCodeNtb: {
      const StatusCode status = SetTabs(table, escape);
      // New tab settings start a new row; the counters run on into the next cell.
      cell.column = 0;
      ClearText(state, cell.length);
      return status;
    }
    case kCodeCmt:
    case kCodeXmt:
      if (IsTableEnd(escape)) {
        // Every row the table holds is emitted, so every one takes a worksheet row: also those
        // before an NTB and an unfinished last row.
        table.rowCount = CountRows(table);
        tableEnds = true;
      }
      return ST_OK;
    default:
      return ST_OK;
  }
}

}  // namespace

StatusCode ReadTable(ConversionState& state, BufferedFile input, Table& table, int16_t pass) {
  Cell cell;
  ClearText(state, cell.length);
  Escape escape;
  bool tableEnds = false;
  while (!tableEnds) {
    bool shared = false;
    StatusCode status =
        ReadNextCode(state, input, pass, cell.length, cell.counters, escape, shared);
    if (status == ST_OK && !shared) status = ApplyCellCode(state, table, cell, escape, tableEnds);
    if (status != ST_OK) return status;
  }
  return ST_OK;
}

}  // namespace vorelkaw
