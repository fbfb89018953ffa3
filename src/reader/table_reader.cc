#include "reader/table_reader.h"

#include <string_view>

#include "reader/code_table.h"
#include "reader/comments.h"
#include "reader/reading_cycle.h"
#include "reader/tab_settings.h"

namespace vorelkaw {
namespace {

// The cell being read, its place in the row, and the rows the region has opened so far.
struct Cell {
  int16_t length = 0;
  int16_t column = 0;
  RunCounters counters;
  int32_t rowsOpened = 0;
  // The row being built holds a cell already, so the table counts it among its rows.
  bool rowHeld = false;
  // The sink refused a completed row: a failure of the output, not of the input.
  bool rowRefused = false;
  // What the sink asks of the region's rows, which stays the same while it is read.
  bool sinkHoldsRows = false;
  LaterRows laterRows = LaterRows::kHanded;
};

// Whether the table stores every row of the region, and the sink is handed each whole.
bool StoresEveryRow(const Cell& cell) {
  return cell.sinkHoldsRows || cell.laterRows == LaterRows::kHanded;
}

// Whether the row being read is one the table stores: the first, and every row when it stores
// every row.
bool StoresRow(const Table& table, bool opensRow, const Cell& cell) {
  const int32_t rows = CountRows(table);
  return StoresEveryRow(cell) || rows == 0 || (rows == 1 && !opensRow);
}

// Whether the last row the table counts is one it stored and a sink is handed.
bool HandsLastRow(const Table& table, const Cell& cell) {
  return table.lastRow != nullptr && !cell.sinkHoldsRows &&
         (StoresEveryRow(cell) || CountRows(table) == 1);
}

// A cell of a row the table does not store: counted, and handed on when the sink takes cells.
StatusCode CountCell(Table& table, Cell& cell, std::string_view text, RowSink& sink) {
  CountEntry(table, cell.column, text.size());
  if (cell.laterRows != LaterRows::kCellByCell) return ST_OK;
  const StatusCode status = sink.PutCell(CountRows(table) - 1, cell.column, text,
                                         AttributesByMajority(cell.length, cell.counters));
  if (status != ST_OK) cell.rowRefused = true;
  return status;
}

// Hands the row just completed on, then lets go of it, unless the sink holds rows.
StatusCode HandRow(Table& table, Cell& cell, RowSink& sink) {
  if (!HandsLastRow(table, cell)) return ST_OK;
  if (StatusCode status = sink.PutRow(table, *table.lastRow); status != ST_OK) {
    cell.rowRefused = true;
    return status;
  }
  ReleaseLastRow(table);
  return ST_OK;
}

// Stores the cell and starts the next one in the same row. A cell that opens a row first hands
// the row before it on, and tells the sink at once, so that a region too long is refused as soon
// as it is.
StatusCode EndCell(ReaderState& state, Table& table, Cell& cell, RowSink& sink) {
  // The column arrays stop at kTableColumns; a row wider than them cannot be laid out.
  if (cell.column >= kTableColumns) return ST_TOO_COMPLEX;
  // Column 0 opens a row, and so does the first cell of a region.
  const bool opensRow = cell.column == 0 || table.lastRow == nullptr;
  if (opensRow) {
    if (StatusCode status = HandRow(table, cell, sink); status != ST_OK) return status;
  }
  // The cell's length is that of its visible text: a NUL byte of a run hides what follows it.
  const std::string_view text(state.textBuffer.data(), static_cast<size_t>(cell.length));
  const StatusCode stored =
      StoresRow(table, opensRow, cell)
          ? AddEntry(table, cell.column, text, AttributesByMajority(cell.length, cell.counters))
          : CountCell(table, cell, text, sink);
  if (stored != ST_OK) return stored;
  if (opensRow) {
    cell.rowHeld = true;
    ++cell.rowsOpened;
    if (StatusCode status = sink.OpenRow(cell.rowsOpened); status != ST_OK) return status;
  }
  ++cell.column;
  ClearText(state, cell.length);
  cell.counters = RunCounters{};
  return ST_OK;
}

// Hands the region's last row on once the region is complete; it stays held with the table.
StatusCode HandLastRow(const Table& table, const Cell& cell, RowSink& sink) {
  return HandsLastRow(table, cell) ? sink.PutRow(table, *table.lastRow) : ST_OK;
}

// Acts on the codes that only a table region gives a meaning; `tableEnds` is set at the comment
// that closes the region.
StatusCode ApplyCellCode(ReaderState& state, Table& table, Cell& cell, RowSink& sink,
                         const Escape& escape, bool& tableEnds) {
  // ReadNextCode returns only the codes of kReaderCodes: a code given a case here joins them.
  switch (escape.id) {
    case kCodeDtb:
    case kCodeTab:
    case kCodeAfr:
      return EndCell(state, table, cell, sink);
    case kCodeHnl: {
      const StatusCode status = EndCell(state, table, cell, sink);
      cell.column = 0;
      // A row end that failed leaves the row being built where it was, for the failure's line.
      if (status == ST_OK) cell.rowHeld = false;
      return status;
    }
    case kCodeNtb: {
      const StatusCode status = SetTabs(state.rememberedTabs, table, escape);
      // New tab settings start a new row; the counters run on into the next cell.
      cell.column = 0;
      cell.rowHeld = false;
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

// A region the input ends inside is complete as it stands: the text after the last cell end
// becomes the last entry of its row, and every row the table holds counts.
StatusCode EndOpenRegion(ReaderState& state, Table& table, Cell& cell, RowSink& sink) {
  if (cell.length > 0) {
    // A cell end would have followed one more text run, which a cell this long cannot take.
    if (cell.length > kMaxInputText) return ST_TOO_COMPLEX;
    if (StatusCode status = EndCell(state, table, cell, sink); status != ST_OK) return status;
  }
  table.rowCount = CountRows(table);
  return ST_OK;
}

}  // namespace

// Flattened: every cell of a region goes round this loop, and with the reading cycle, the cell's
// end and the table's counts inlined here, what a cell leaves for the next stays in registers
// instead of crossing three calls for each cell.
[[gnu::flatten]] StatusCode ReadTable(ReaderState& state, BufferedFile input, Table& table,
                                      RowSink& sink) {
  Cell cell;
  cell.sinkHoldsRows = sink.HoldsRows();
  cell.laterRows = sink.TakesLaterRows();
  ClearText(state, cell.length);
  Escape escape;
  bool tableEnds = false;
  // One look at the input's buffer serves the region's cells one after the other: the sink
  // writes its own file and reads nothing of the input.
  BufferedInput bytes(state.files, input);
  while (!tableEnds) {
    StatusCode status = ReadNextCode(state, bytes, cell.length, cell.counters, escape);
    if (status == ST_OK) status = ApplyCellCode(state, table, cell, sink, escape, tableEnds);
    if (status != ST_OK) {
      if (cell.rowRefused) return status;
      // A row opens with its first cell: once that is held, the row being built is the last one
      // the table holds. Told by the cell, not the column, which a failed row end resets too.
      const int32_t rowsBefore = CountRows(table) - (cell.rowHeld ? 1 : 0);
      if (status == ST_END_OF_INPUT) status = EndOpenRegion(state, table, cell, sink);
      if (cell.rowRefused) return status;
      status = NoteFailedLine(state, status, sink, rowsBefore);
      return status == ST_OK ? HandLastRow(table, cell, sink) : status;
    }
  }
  return HandLastRow(table, cell, sink);
}

}  // namespace vorelkaw
