// Special characters (ACS): a character written as two hexadecimal digits, followed by input
// bytes that stand for it in the document and are dropped.
#pragma once

#include <array>
#include <cstdint>

#include "reader/reader_state.h"
#include "reader/scanner.h"

namespace vorelkaw {

inline constexpr uint8_t kNotHex = 0xFF;

// The value of every byte as a hexadecimal digit (0-9, a-f, A-F), kNotHex for the others: one
// load per digit instead of three range tests.
inline constexpr std::array<uint8_t, 256> kHexDigitValues = [] {
  std::array<uint8_t, 256> values{};
  values.fill(kNotHex);
  for (int digit = 0; digit < 10; ++digit) {
    values[static_cast<size_t>('0' + digit)] = static_cast<uint8_t>(digit);
  }
  for (int digit = 0; digit < 6; ++digit) {
    values[static_cast<size_t>('a' + digit)] = static_cast<uint8_t>(10 + digit);
    values[static_cast<size_t>('A' + digit)] = static_cast<uint8_t>(10 + digit);
  }
  return values;
}();

inline uint8_t HexDigitValue(char digit) {
  return kHexDigitValues[static_cast<unsigned char>(digit)];
}

// The byte written as the first two characters of `text` (high digit first; 0-9, a-f, A-F).
// ST_BAD_NTB_HEX when either is no hexadecimal digit, which includes a text shorter than two.
StatusCode HexByte(const char* text, uint8_t& byte);

// ACS: appends the character of the first parameter to state.textBuffer (when the text holds
// fewer than 238 characters; a byte 0 appends nothing visible), updating `length`, then drops
// as many input bytes as the second parameter says. ST_BAD_NTB_HEX, or the status of
// SkipInputBytes. Requires: escape is a parsed ACS (two parameters); `length` is the text's.
StatusCode AppendSpecialChar(ReaderState& state, BufferedFile file, const Escape& escape,
                             int16_t& length);

}  // namespace vorelkaw
