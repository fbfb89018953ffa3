#include <algorithm>
#include <array>
#include <cstring>

#include "convert/conversion_driver.h"

namespace vorelkaw {
namespace {

constexpr int16_t kFirstColumnKind = 5;
int32_t SaturatingAdd(int32_t total, int32_t more) {
  return static_cast<int32_t>(std::min<int64_t>(int64_t{total} + more, INT32_MAX));
}

// The most entries any row holds: a row may hold more cells than its table declared columns.
int16_t WidestRow(const Table& table) {
  int16_t widest = 0;
  for (const TableRow* row = table.firstRow; row != nullptr; row = row->next) {
    int16_t entries = 0;
    for (const TableEntry* entry = row->firstEntry; entry != nullptr; entry = entry->next) {
      ++entries;
    }
    widest = std::max(widest, entries);
  }
  return widest;
}

}  // namespace

void MeasureTable(Table& table) {
  // A table start may declare a negative column count: it measures no column.
  const auto columns = static_cast<size_t>(std::clamp<int>(table.columnCount, 0, kTableColumns));
  std::array<size_t, kTableColumns> longest{};
  for (const TableRow* row = table.firstRow; row != nullptr; row = row->next) {
    size_t column = 0;
    for (const TableEntry* entry = row->firstEntry; entry != nullptr && column < columns;
         entry = entry->next, ++column) {
      if (entry->text != nullptr)
        longest[column] = std::max(longest[column], std::strlen(entry->text));
    }
  }
  for (size_t column = 0; column < columns; ++column) {
    if (longest[column] > 0) table.widths[column] = static_cast<int16_t>(longest[column] + 2);
  }
  // The kind a tab stop gives at index n belongs to the column after it: the first column
  // is the text before the first tab. The reader refuses tables wider than the arrays allow.
  for (int column = std::min<int>(table.columnCount, kTableColumns - 2); column >= 0; --column) {
    table.kinds[static_cast<size_t>(column + 1)] = table.kinds[static_cast<size_t>(column)];
  }
  table.kinds[0] = kFirstColumnKind;
}

void MergeTable(MeasuredLayout& measured, const Table& table) {
  measured.totalRows = SaturatingAdd(measured.totalRows, table.rowCount);
  // The sheet's extent, its row extents and column widths must cover every cell written, also
  // those of a row longer than the table's declared column count.
  measured.maxColumns = std::max({measured.maxColumns, table.columnCount, WidestRow(table)});
  const int columns = std::min<int>(measured.maxColumns, kDocumentColumns);
  for (size_t column = 0; column < static_cast<size_t>(columns); ++column) {
    measured.columnWidths[column] = std::max(measured.columnWidths[column], table.widths[column]);
    const int16_t kind = table.kinds[column];
    if ((kind == 1 || kind == 2) && measured.columnKinds[column] == 0)
      measured.columnKinds[column] = kind;
    if (kind == kFirstColumnKind) measured.columnKinds[column] = kFirstColumnKind;
  }
}

}  // namespace vorelkaw
