/*
 * Walks a worksheet file record by record and returns the first defect as text. Each step checks
 * that the header fits, then that the body fits, and only then looks at the content, so later
 * reads stay inside the input. The second record must be the RANGE, and it supplies the last row
 * and column that later cells are measured against.
 */
#include "testing/wk1_structure.h"

#include <cstdint>

namespace vorelkaw::testing {
namespace {

constexpr uint16_t kBof = 0x00;
constexpr uint16_t kEof = 0x01;
constexpr uint16_t kRange = 0x06;
constexpr uint16_t kInteger = 0x0D;
constexpr uint16_t kNumber = 0x0E;
constexpr uint16_t kLabel = 0x0F;
constexpr size_t kHeaderSize = 4;
constexpr size_t kCellPlaceSize = 5;  // format byte, column, row

// Reads a little-endian value: bytes 06 04 give 0x0406. The casts to uint8_t keep a byte of 0x80
// or more from sign-extending over the other half. The caller makes sure that offset + 1 is in
// range.
uint16_t Word(std::string_view bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

std::string At(size_t offset, const std::string& what) {
  return "offset " + std::to_string(offset) + ": " + what;
}

// Whether a cell record's body has the length and the shape of its kind.
bool CellBodyFits(uint16_t opcode, std::string_view body) {
  switch (opcode) {
    case kInteger:
      return body.size() == kCellPlaceSize + 2;
    case kNumber:
      return body.size() == kCellPlaceSize + 8;
    // The NUL search starts behind the cell place because zero bytes are ordinary in the column
    // and row. The shortest label, with empty text, has 8 bytes.
    default:
      // Prefix, the blank in front of the text, the text and its NUL, which is the only one.
      return body.size() >= kCellPlaceSize + 3 && body[kCellPlaceSize + 1] == ' ' &&
             body.find('\0', kCellPlaceSize) == body.size() - 1;
  }
}

}  // namespace

std::string Wk1StructureError(std::string_view bytes) {
  size_t at = 0;
  size_t index = 0;
  bool ended = false;
  uint16_t lastRow = 0;
  uint16_t lastColumn = 0;
  while (at < bytes.size()) {
    if (ended) return At(at, "record after EOF");
    if (bytes.size() - at < kHeaderSize) return At(at, "truncated record header");
    const uint16_t opcode = Word(bytes, at);
    const uint16_t length = Word(bytes, at + 2);
    // The header check above keeps this subtraction from wrapping below zero: with 10 bytes left,
    // a body may have at most 6.
    if (bytes.size() - at - kHeaderSize < length) {
      return At(at, "record " + std::to_string(opcode) + " runs past the end of the file");
    }
    const std::string_view body = bytes.substr(at + kHeaderSize, length);
    if (index == 0 && (opcode != kBof || body != std::string_view("\x06\x04", 2))) {
      return At(at, "the file does not begin with BOF 0x0406");
    }
    if (index == 1) {
      // The length is tested before the Word calls, which need the body's bytes to exist.
      if (opcode != kRange || length != 8 || Word(body, 0) != 0 || Word(body, 2) != 0) {
        return At(at, "the second record is not a RANGE from A1");
      }
      lastColumn = Word(body, 4);
      lastRow = Word(body, 6);
    }
    if (opcode == kEof) {
      if (length != 0) return At(at, "EOF with a body");
      ended = true;
    }
    if (opcode == kInteger || opcode == kNumber || opcode == kLabel) {
      if (index < 2) return At(at, "cell before the RANGE");
      if (!CellBodyFits(opcode, body)) {
        return At(at, "cell record " + std::to_string(opcode) + " with a body of " +
                          std::to_string(length) + " bytes");
      }
      const uint16_t column = Word(body, 1);
      const uint16_t row = Word(body, 3);
      // Every cell lies inside the extent the RANGE declares.
      if (row > lastRow) {
        return At(at, "cell in row " + std::to_string(row) + " below the RANGE's last row " +
                          std::to_string(lastRow));
      }
      if (column > lastColumn) {
        return At(at, "cell in column " + std::to_string(column) +
                          " right of the RANGE's last column " + std::to_string(lastColumn));
      }
    }
    at += kHeaderSize + length;
    ++index;
  }
  // Empty input skips the loop and is reported here at offset 0.
  if (!ended) return At(at, "no EOF record at the end");
  return "";
}

}  // namespace vorelkaw::testing
