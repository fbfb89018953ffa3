/*
 * Adds up the lines and tables of pass 1 in the shared measured layout and stops the pass once the
 * rows exceed the limits.
 */
#include "convert/measuring_sink.h"

#include "convert/conversion_driver.h"
#include "convert/row_limit.h"
#include "convert/table_header.h"

namespace vorelkaw {

StatusCode MeasuringSink::PutLine(const char* /*text*/, int16_t /*width*/,
                                  uint16_t /*attributes*/) {
  if (StatusCode status = CheckRowsSoFar(limits_, int64_t{measured_.totalRows} + 1);
      status != ST_OK) {
    return status;
  }
  if (measured_.totalRows < INT32_MAX) ++measured_.totalRows;
  return ST_OK;
}

StatusCode MeasuringSink::OpenRow(int32_t rowsOpened) {
  if (rowsOpened == 1) codesAtFirstRow_ = conventions_.codesApplied;
  // The open table's rows join totalRows only in MergeTable, so they are added here: 100 rows
  // before it and its third row opening check 103.
  return CheckRowsSoFar(limits_, int64_t{measured_.totalRows} + rowsOpened);
}

StatusCode MeasuringSink::PutTable(Table& table) {
  MeasureTable(table);
  MergeTable(measured_, table);
  ++regions_;
  // A differing count means codes were applied after the first row opened. Changes in regions 2
  // and 5 leave first 2 and last 5.
  if (table.rowCount > 0 && conventions_.codesApplied != codesAtFirstRow_) {
    if (measured_.firstRegionHeld == 0) measured_.firstRegionHeld = regions_;
    measured_.lastRegionHeld = regions_;
  }
  if (!countsHeadedTables_) return ST_OK;
  bool headed = false;
  const StatusCode checked = HasHeaderRow(platform_, conventions_, table, headed);
  measured_.headedTables += headed ? 1 : 0;
  return checked;
}

}  // namespace vorelkaw
