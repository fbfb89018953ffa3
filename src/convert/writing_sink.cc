#include "convert/writing_sink.h"

#include <algorithm>

#include "cells/cell_classification.h"
#include "convert/conversion_driver.h"
#include "convert/table_header.h"

namespace vorelkaw {
namespace {

constexpr int16_t kRunningTextKind = 5;

}  // namespace

StatusCode WritingSink::PutCell(SheetCell& cell) {
  if (StatusCode status = extent_.CheckCell(cell.row, cell.column); status != ST_OK) {
    return status;
  }
  if (cell.text == nullptr || cell.text[0] == '\0') return ST_OK;
  if (StatusCode status = ClassifyCell(platform_, conventions_, cell.text, cell.value);
      status != ST_OK) {
    return status;
  }
  cell.conventions = &conventions_;
  return writer_.PutCell(cell);
}

StatusCode WritingSink::PutLine(const char* text, int16_t width, uint16_t attributes) {
  SheetCell cell;
  cell.row = outputRow_;
  cell.region = kRunningText;
  cell.kind = kRunningTextKind;
  cell.width = width;
  cell.attributes = attributes;
  cell.text = text;
  if (StatusCode status = PutCell(cell); status != ST_OK) return status;
  ++outputRow_;
  return ST_OK;
}

StatusCode WritingSink::PutTable(Table& table) {
  MeasureTable(table);
  const auto columns = static_cast<size_t>(std::min<int>(measured_.maxColumns, kDocumentColumns));
  for (size_t column = 0; column < columns; ++column) {
    table.widths[column] = measured_.columnWidths[column];
    table.kinds[column] = measured_.columnKinds[column];
  }
  ++regions_;
  int32_t rowNumber = outputRow_;
  for (const TableRow* row = table.firstRow; row != nullptr; row = row->next) {
    int16_t column = 0;
    for (const TableEntry* entry = row->firstEntry; entry != nullptr; entry = entry->next) {
      const auto slot = static_cast<size_t>(std::min<int>(column, kTableColumns - 1));
      SheetCell cell;
      cell.row = rowNumber;
      cell.column = column;
      cell.region = regions_;
      cell.kind = table.kinds[slot];
      cell.width = table.widths[slot];
      cell.attributes = entry->attributes;
      cell.text = entry->text;
      if (StatusCode status = PutCell(cell); status != ST_OK) return status;
      ++column;
    }
    ++rowNumber;
  }
  bool headed = false;
  if (measured_.headedTables > 0) {
    if (StatusCode status = HasHeaderRow(platform_, conventions_, table, headed); status != ST_OK) {
      return status;
    }
  }
  if (headed) {
    if (StatusCode status = writer_.PutTable(table, outputRow_); status != ST_OK) return status;
  }
  outputRow_ += table.rowCount;
  return ST_OK;
}

}  // namespace vorelkaw
