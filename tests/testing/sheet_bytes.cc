/*
 * Builds each record as a byte string from the inside out: Word and Place encode the fields, and
 * Record puts the opcode and length in front.
 */
#include "testing/sheet_bytes.h"

#include <bit>

namespace vorelkaw::testing::sheet_bytes {
namespace {

// Low byte first on any host: 0x0406 becomes 06 04. Zero bytes are kept as characters.
std::string Word(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Place(uint8_t format, uint16_t column, uint16_t row) {
  return std::string(1, static_cast<char>(format)) + Word(column) + Word(row);
}

}  // namespace

// The length covers the body without the four header bytes, and must fit in 16 bits.
std::string Record(uint16_t opcode, const std::string& body) {
  return Word(opcode) + Word(static_cast<uint16_t>(body.size())) + body;
}

std::string Bof() { return Record(0x00, Word(0x0406)); }
std::string Eof() { return Record(0x01, ""); }

std::string Label(uint16_t column, uint16_t row, char prefix, const std::string& text) {
  // The closing zero byte counts towards the length: "Qty" gives 5 + 1 + 3 + 1 = 10.
  return Record(0x0F, Place(0xFF, column, row) + prefix + text + '\0');
}

std::string Integer(uint16_t column, uint16_t row, int16_t value, uint8_t format) {
  return Record(0x0D, Place(format, column, row) + Word(static_cast<uint16_t>(value)));
}

std::string Number(uint16_t column, uint16_t row, double value, uint8_t format) {
  std::string bytes;
  // Shifting out the low byte each time makes the order independent of the host: 1.0 gives six
  // zero bytes, then F0 3F.
  for (uint64_t bits = std::bit_cast<uint64_t>(value), i = 0; i < 8; ++i, bits >>= 8) {
    bytes += static_cast<char>(bits & 0xFF);
  }
  return Record(0x0E, Place(format, column, row) + bytes);
}

std::string ColumnWidth(uint16_t column, uint8_t width) {
  return Record(0x08, Word(column) + static_cast<char>(width));
}

std::string Header(const std::string& text) { return Record(0x26, text + '\0'); }
std::string Footer(const std::string& text) { return Record(0x25, text + '\0'); }

}  // namespace vorelkaw::testing::sheet_bytes
