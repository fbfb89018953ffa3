#include "convert/writing_sink.h"

#include <algorithm>

#include "cells/cell_classification.h"
#include "cells/label_alignment.h"
#include "convert/conversion_driver.h"
#include "convert/table_header.h"

namespace vorelkaw {

StatusCode WritingSink::WriteSheetCell(const CellClassifier& classifier, SheetCell& cell) {
  if (StatusCode status = extent_.CheckCell(cell.row, cell.column); status != ST_OK) {
    return status;
  }
  if (cell.text == nullptr || cell.text[0] == '\0') return ST_OK;
  if (StatusCode status = classifier.Classify(cell.text, cell.value); status != ST_OK) {
    return status;
  }
  cell.conventions = &conventions_;
  return writer_.PutCell(cell);
}

StatusCode WritingSink::PutLine(const char* text, int16_t width, uint16_t attributes) {
  SheetCell cell;
  cell.row = outputRow_;
  cell.region = kRunningText;
  cell.kind = kFirstColumnKind;
  cell.width = width;
  cell.attributes = attributes;
  cell.text = text;
  if (StatusCode status = WriteSheetCell(CellClassifier(platform_, conventions_), cell);
      status != ST_OK) {
    return status;
  }
  ++outputRow_;
  return ST_OK;
}

StatusCode WritingSink::WriteTableCell(const CellClassifier& classifier, int16_t column,
                                       SheetCell& cell) {
  // Every cell inside the measured extent takes the document-wide width and kind of its column.
  const auto slot = static_cast<size_t>(std::min<int>(column, kTableColumns - 1));
  cell.column = column;
  cell.region = regions_ + 1;
  cell.kind = measured_.columnKinds[slot];
  cell.width = measured_.columnWidths[slot];
  return WriteSheetCell(classifier, cell);
}

StatusCode WritingSink::PutRow(const Table& /*table*/, const TableRow& row) {
  // The conventions cannot change while a row is written.
  const CellClassifier classifier(platform_, conventions_);
  SheetCell cell;
  cell.row = outputRow_ + regionRows_;
  int16_t column = 0;
  for (const TableEntry* entry = row.firstEntry; entry != nullptr; entry = entry->next) {
    cell.attributes = entry->attributes;
    cell.text = entry->text;
    if (StatusCode status = WriteTableCell(classifier, column, cell); status != ST_OK) {
      return status;
    }
    ++column;
  }
  ++regionRows_;
  return ST_OK;
}

// Flattened: nearly every cell of a long region comes here, and the reading of its common
// amount, the extent's check and the cell's place then take no call; full recognition stays out
// of line.
[[gnu::flatten]] StatusCode WritingSink::PutCell(int32_t regionRow, int16_t column,
                                                 std::string_view text, uint16_t attributes) {
  // The rows after a region's first come cell by cell only in regions whose conventions stay
  // as they were when the first row opened, so one reading of them serves the whole region.
  if (!regionClassifier_.has_value()) regionClassifier_.emplace(platform_, conventions_);
  SheetCell cell;
  cell.row = outputRow_ + regionRow;
  cell.attributes = attributes;
  cell.text = text.data();
  return WriteTableCell(*regionClassifier_, column, cell);
}

StatusCode WritingSink::PutTable(Table& table) {
  if (HoldsRows()) {
    for (const TableRow* row = table.firstRow; row != nullptr; row = row->next) {
      if (StatusCode status = PutRow(table, *row); status != ST_OK) return status;
    }
  }
  MeasureTable(table);
  const auto columns = static_cast<size_t>(std::min<int>(measured_.maxColumns, kDocumentColumns));
  for (size_t column = 0; column < columns; ++column) {
    table.widths[column] = measured_.columnWidths[column];
    table.kinds[column] = measured_.columnKinds[column];
  }
  ++regions_;
  regionRows_ = 0;
  regionClassifier_.reset();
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
