#include "testing/wk1_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vorelkaw::testing {

uint16_t WordAt(const std::string& body, size_t offset) {
  if (offset + 2 > body.size()) {
    ADD_FAILURE() << "field at " << offset << " beyond a body of " << body.size();
    return 0;
  }
  return static_cast<uint16_t>(static_cast<uint8_t>(body[offset]) |
                               static_cast<uint8_t>(body[offset + 1]) << 8);
}

std::vector<Wk1Record> SplitRecords(const std::string& bytes) {
  std::vector<Wk1Record> records;
  size_t at = 0;
  while (at < bytes.size()) {
    if (at + 4 > bytes.size()) {
      ADD_FAILURE() << "truncated record header at " << at;
      break;
    }
    const uint16_t opcode = WordAt(bytes, at);
    const uint16_t length = WordAt(bytes, at + 2);
    if (at + 4 + length > bytes.size()) {
      ADD_FAILURE() << "record " << opcode << " at " << at << " runs past the end";
      break;
    }
    records.push_back({opcode, bytes.substr(at + 4, length)});
    at += 4u + length;
  }
  return records;
}

std::vector<Wk1Cell> CellsOf(const std::string& bytes) {
  std::vector<Wk1Cell> cells;
  for (const Wk1Record& record : SplitRecords(bytes)) {
    if (record.opcode < 13 || record.opcode > 15) continue;
    Wk1Cell cell{};
    cell.opcode = record.opcode;
    cell.format = static_cast<uint8_t>(record.body[0]);
    cell.column = WordAt(record.body, 1);
    cell.row = WordAt(record.body, 3);
    if (record.opcode == 13) {
      cell.integer = static_cast<int16_t>(WordAt(record.body, 5));
    } else if (record.opcode == 14) {
      std::memcpy(&cell.number, record.body.data() + 5, sizeof cell.number);
    } else {
      cell.prefix = record.body[5];
      // The text follows the prefix and one blank and ends at the NUL.
      cell.label = record.body.substr(7, record.body.size() - 8);
    }
    cells.push_back(cell);
  }
  return cells;
}

std::string BodyOf(const std::string& bytes, uint16_t opcode) {
  for (const Wk1Record& record : SplitRecords(bytes)) {
    if (record.opcode == opcode) return record.body;
  }
  return "";
}

}  // namespace vorelkaw::testing
