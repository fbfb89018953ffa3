/*
 * Splits worksheet bytes into records for a test, which gets either the decoded cells or one body
 * picked by opcode. Both go through RecordsOf, which splits the whole input anew on each call.
 */
#include "testing/wk1_records.h"

#include <gtest/gtest.h>

namespace vorelkaw::testing {
namespace {

std::vector<wk1_reading::Record> RecordsOf(const std::string& bytes) {
  std::vector<wk1_reading::Record> records;
  std::string error;
  if (!wk1_reading::SplitRecords(bytes, records, error)) ADD_FAILURE() << error;
  return records;
}

}  // namespace

std::vector<wk1_reading::CellRecord> CellsOf(const std::string& bytes) {
  std::vector<wk1_reading::CellRecord> cells;
  for (const wk1_reading::Record& record : RecordsOf(bytes)) {
    if (!wk1_reading::IsCellRecord(record.opcode)) continue;
    wk1_reading::CellRecord cell;
    std::string error;
    // ADD_FAILURE does not return, so a cell that fails to decode is still pushed and the cells
    // after it keep their positions.
    if (!wk1_reading::DecodeCell(record, cell, error)) ADD_FAILURE() << error;
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::string BodyOf(const std::string& bytes, uint16_t opcode) {
  for (const wk1_reading::Record& record : RecordsOf(bytes)) {
    if (record.opcode == opcode) return std::string(record.body);
  }
  return "";
}

}  // namespace vorelkaw::testing
