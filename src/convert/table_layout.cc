#include <algorithm>

#include "cells/label_alignment.h"
#include "convert/conversion_driver.h"

namespace vorelkaw {
namespace {

int32_t SaturatingAdd(int32_t total, int32_t more) {
  return static_cast<int32_t>(std::min<int64_t>(int64_t{total} + more, INT32_MAX));
}

// The most entries any row had: a row may hold more cells than its table declared columns.
int16_t WidestRow(const Table& table) {
  const int16_t firstRowEntries = table.firstRow == nullptr ? 0 : CountEntries(*table.firstRow);
  return std::max(firstRowEntries, table.widestLaterRow);
}

}  // namespace

void MeasureTable(Table& table) {
  // A table start may declare a negative column count: it measures no column.
  const auto columns = static_cast<size_t>(std::clamp<int>(table.columnCount, 0, kTableColumns));
  for (size_t column = 0; column < columns; ++column) {
    const size_t longest = table.longestTexts[column];
    if (longest > 0) table.widths[column] = static_cast<int16_t>(longest + 2);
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
    if ((kind == kCentredColumnKind || kind == kRightColumnKind) &&
        measured.columnKinds[column] == 0)
      measured.columnKinds[column] = kind;
    if (kind == kFirstColumnKind) measured.columnKinds[column] = kFirstColumnKind;
  }
}

}  // namespace vorelkaw
