// The writing pass's sink: places every line and table cell on its sheet row, holds it to the
// measured extent, recognises its number once and hands it to the format's writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cells/cell_classification.h"
#include "convert/conversion_state.h"
#include "convert/measured_extent.h"
#include "reader/row_sink.h"
#include "sheet/sheet_writer.h"

namespace vorelkaw {

class WritingSink final : public RowSink {
 public:
  // Everything given must outlive the sink; `conventions` is read as each cell is written, so
  // a separator code takes effect from the next line or region on.
  WritingSink(Platform& platform, const SeparatorSettings& conventions,
              const MeasuredLayout& measured, SheetWriter& writer)
      : platform_(platform),
        conventions_(conventions),
        measured_(measured),
        writer_(writer),
        extent_(measured.countedRows, measured.maxColumns) {}

  // The line at column 0 of the next row, alignment kind 5.
  StatusCode PutLine(const char* text, int16_t width, uint16_t attributes) override;
  StatusCode OpenRow(int32_t /*rowsOpened*/) override { return ST_OK; }
  // Every entry of the row, on the region's next row, with the document-wide widths and kinds.
  StatusCode PutRow(const Table& table, const TableRow& row) override;
  // For the regions the measuring pass found their conventions changing in.
  bool HoldsRows() const override {
    return regions_ + 1 >= measured_.firstRegionHeld && regions_ + 1 <= measured_.lastRegionHeld;
  }
  // The rows of a region held whole, then, where the measuring pass counted headed tables, the
  // region to the writer's PutTable if its first row is a header; the rows after the region's
  // come next.
  StatusCode PutTable(Table& table) override;
  // Cell by cell, except in the regions held whole.
  LaterRows TakesLaterRows() const override { return LaterRows::kCellByCell; }
  // The cell on its row of the region, with the document-wide width and kind of its column.
  StatusCode PutCell(int32_t regionRow, int16_t column, std::string_view text,
                     uint16_t attributes) override;
  int32_t RowsTaken() const override { return outputRow_; }

  // ST_READ_ERROR when the document did not fill the rows the measuring pass counted: the
  // input changed in between.
  StatusCode CheckRowsUsed() const { return extent_.CheckRowsUsed(outputRow_); }

 private:
  // ST_READ_ERROR, writing nothing, for a cell outside the measured extent; ST_OK without
  // writing for a null or empty text; else recognises the text and returns the writer's
  // answer, or ST_OUT_OF_MEMORY when a text too long for recognition's local copy cannot be
  // copied.
  StatusCode WriteSheetCell(const CellClassifier& classifier, SheetCell& cell);
  // `cell` at `column` of the region, with the document-wide width and kind of its column.
  StatusCode WriteTableCell(const CellClassifier& classifier, int16_t column, SheetCell& cell);

  Platform& platform_;
  const SeparatorSettings& conventions_;
  const MeasuredLayout& measured_;
  SheetWriter& writer_;
  MeasuredExtent extent_;
  int32_t outputRow_ = 0;
  int32_t regions_ = 0;
  // The rows of the region being read written so far.
  int32_t regionRows_ = 0;
  // The conventions of the region being read, once a row after its first is written.
  std::optional<CellClassifier> regionClassifier_;
};

}  // namespace vorelkaw
