// The table store: one table region of the document as rows of cells, with the region's tab
// settings (column widths and alignment kinds). A long region need not be held whole: the rows
// after the first can be let go of as they complete, and what measuring the region needs of
// them is kept as they are added.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "support/block_arena.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

// Columns that have a width and an alignment kind.
inline constexpr int kTableColumns = 40;
inline constexpr int16_t kDefaultTableWidth = 9;
inline constexpr int16_t kKindNotSet = 255;

// Rows and entries are linked forward only: every reader walks them from the first, and a region
// held whole keeps an entry for every cell and a row for every line, where links back would weigh
// a fifth of its memory.
struct TableEntry {
  uint16_t attributes;  // bit 0 bold, 1 italic, 2 underline, 3 large
  char* text;           // own NUL-terminated copy, or null for an empty cell
  TableEntry* next;
};

struct TableRow {
  TableEntry* firstEntry;
  TableRow* next;
};

// Owns its rows, each row its entries, each entry its text; all of them are pieces of the
// table's arena, whose chunks come from MemAlloc and go back all at once with FreeTable.
class Table {
 public:
  explicit Table(Platform& platform, uint32_t chunkSize = kArenaChunkSize)
      : arena_(platform, chunkSize) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  int16_t columnCount = 0;
  int32_t rowCount = 0;
  std::array<int16_t, kTableColumns> widths{};
  std::array<int16_t, kTableColumns> kinds{};
  TableRow* firstRow = nullptr;
  TableRow* lastRow = nullptr;
  // The last entry of lastRow, so that appending a cell costs the same in every column.
  TableEntry* lastEntry = nullptr;

  // Of every row added since NewTable, also those let go of: how many there were, the longest
  // text at each position of a row, and the most entries of a row after the first.
  int32_t rowsAdded = 0;
  std::array<size_t, kTableColumns> longestTexts{};
  int16_t widestLaterRow = 0;
  // The entries of lastRow.
  int16_t lastRowEntries = 0;

  BlockArena& arena() { return arena_; }
  // Where the arena stood once the first row was complete.
  BlockArena::Mark afterFirstRow;

 private:
  BlockArena arena_;
};

// Empties the table's settings and what it measured of its rows: no rows, column count 0, row
// count 0, widths 9, kinds 255.
// Frees nothing: the rows must have been released with FreeTable.
void NewTable(Table& table);

// Appends one cell at `column` (its position in its row; column 0 opens a new row, and so does
// any column while the table has no row) with its own copy of `text` (an empty text gives a null
// one) and the attribute word. Returns ST_NOMEM_ROW, ST_NOMEM_ENTRY or ST_NOMEM_STRING when the
// row, the entry or the text needed a new chunk and it cannot be had; the table stays consistent (a
// row already added stays, an entry already linked keeps a null text).
StatusCode AddEntry(Table& table, int16_t column, std::string_view text, uint16_t attributes);

// Counts one cell at `column` as AddEntry would, for a row after the first that the table does
// not store: a row opened at column 0, its entries, the longest text at each position (a text
// of `length` bytes) and the widest later row. Requires: the first row is complete, and no
// entry is added to the table after it.
void CountEntry(Table& table, int16_t column, size_t length);

// Lets go of the last row, once it is complete and handed on, unless it is the first row (the
// one a header is looked for in), which stays until FreeTable. The next entry must open a row.
void ReleaseLastRow(Table& table);

// Releases every row, entry and text (every chunk of the arena) and clears the row pointers and
// the count of rows added; settings stay as they are.
void FreeTable(Table& table);

// The entries `row` holds.
int16_t CountEntries(const TableRow& row);

// The number of rows added to the table, also those let go of, at most INT32_MAX.
int32_t CountRows(const Table& table);

}  // namespace vorelkaw
