// Reads a worksheet back through the WK1 reading library, for tests that check what a
// conversion wrote; a file that does not decode fails the current test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wk1_reading/records.h"

namespace vorelkaw::testing {

// The cell records of a worksheet in file order. A label's text keeps the blank the worksheet
// driver puts in front of it.
std::vector<wk1_reading::CellRecord> CellsOf(const std::string& bytes);

// The body of the first record with `opcode`, or "" when there is none.
std::string BodyOf(const std::string& bytes, uint16_t opcode);

}  // namespace vorelkaw::testing
