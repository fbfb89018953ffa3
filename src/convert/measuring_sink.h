// The measuring pass's sink: counts the rows, measures every table region into the document's
// widths and kinds, counts the regions with a header row where worksheet tables are asked for,
// and refuses the document at the first row the format cannot hold.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "reader/row_sink.h"
#include "sheet/format_limits.h"

namespace vorelkaw {

class MeasuringSink final : public RowSink {
 public:
  // Everything given must outlive the sink; `conventions` is read as each region ends.
  // `countsHeadedTables`: whether the regions with a header row are counted.
  MeasuringSink(Platform& platform, const SeparatorSettings& conventions, MeasuredLayout& measured,
                const FormatLimits& limits, bool countsHeadedTables)
      : platform_(platform),
        conventions_(conventions),
        measured_(measured),
        limits_(limits),
        countsHeadedTables_(countsHeadedTables) {}

  // Counts the line (saturating at INT32_MAX), checked first, so that a refusal places it on the
  // line it ends.
  StatusCode PutLine(const char* text, int16_t width, uint16_t attributes) override;
  // The rows before the region and the rows it has opened, against the limits; the conventions
  // as the region's first row opens.
  StatusCode OpenRow(int32_t rowsOpened) override;
  // Nothing: the table keeps what its rows measure as they are added.
  StatusCode PutRow(const Table& /*table*/, const TableRow& /*row*/) override { return ST_OK; }
  bool HoldsRows() const override { return false; }
  LaterRows TakesLaterRows() const override { return LaterRows::kCounted; }
  // Never asked: the sink takes no later rows.
  StatusCode PutCell(int32_t /*regionRow*/, int16_t /*column*/, std::string_view /*text*/,
                     uint16_t /*attributes*/) override {
    return ST_OK;
  }
  // Measures the region and adds it to the document-wide rows, columns, widths and kinds, and
  // to the regions to hold when its conventions changed after its first row opened. ST_OK, or
  // HasHeaderRow's ST_OUT_OF_MEMORY.
  StatusCode PutTable(Table& table) override;
  int32_t RowsTaken() const override { return measured_.totalRows; }

 private:
  Platform& platform_;
  const SeparatorSettings& conventions_;
  MeasuredLayout& measured_;
  const FormatLimits& limits_;
  bool countsHeadedTables_;
  int32_t regions_ = 0;
  uint64_t codesAtFirstRow_ = 0;
};

}  // namespace vorelkaw
