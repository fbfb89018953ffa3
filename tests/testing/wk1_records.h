// Reads a worksheet back as records, for tests that check what a conversion wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorelkaw::testing {

struct Wk1Record {
  uint16_t opcode;
  std::string body;
};

// A cell record as it stands in the file.
struct Wk1Cell {
  uint16_t opcode;  // 13 integer, 14 number, 15 label
  uint8_t format;
  uint16_t column;
  uint16_t row;
  int16_t integer;     // opcode 13
  double number;       // opcode 14
  char prefix;         // opcode 15
  std::string label;   // opcode 15: the text after the prefix and its blank, without the NUL
};

// Splits `bytes` into records; fails the current test on a truncated or trailing record.
std::vector<Wk1Record> SplitRecords(const std::string& bytes);

// The cell records of a worksheet in file order.
std::vector<Wk1Cell> CellsOf(const std::string& bytes);

// The body of the first record with `opcode`, or "" when there is none.
std::string BodyOf(const std::string& bytes, uint16_t opcode);

// Little-endian 16-bit field at `offset` of `body`.
uint16_t WordAt(const std::string& body, size_t offset);

}  // namespace vorelkaw::testing
