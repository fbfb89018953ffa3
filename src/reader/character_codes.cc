#include "reader/character_codes.h"

#include <array>

namespace vorelkaw {
namespace {

// Beyond this the text has no room left for a character and its NUL.
constexpr int16_t kSpecialCharRoom = 238;

constexpr uint8_t kNotHex = 0xFF;

// The value of every byte as a hexadecimal digit, kNotHex for the others: one load per digit
// instead of three range tests.
constexpr std::array<uint8_t, 256> HexValues() {
  std::array<uint8_t, 256> values{};
  values.fill(kNotHex);
  for (int digit = 0; digit < 10; ++digit)
    values[static_cast<size_t>('0' + digit)] = static_cast<uint8_t>(digit);
  for (int digit = 0; digit < 6; ++digit) {
    values[static_cast<size_t>('a' + digit)] = static_cast<uint8_t>(10 + digit);
    values[static_cast<size_t>('A' + digit)] = static_cast<uint8_t>(10 + digit);
  }
  return values;
}

constexpr std::array<uint8_t, 256> kHexValues = HexValues();

uint8_t HexValue(char digit) { return kHexValues[static_cast<unsigned char>(digit)]; }

}  // namespace

StatusCode HexByte(const char* text, uint8_t& byte) {
  // The second digit is looked at only when the first is one, so a one-character text stops at
  // its NUL.
  const uint8_t high = HexValue(text[0]);
  if (high == kNotHex) return ST_BAD_NTB_HEX;
  const uint8_t low = HexValue(text[1]);
  if (low == kNotHex) return ST_BAD_NTB_HEX;
  byte = static_cast<uint8_t>(high << 4 | low);
  return ST_OK;
}

StatusCode AppendSpecialChar(ReaderState& state, BufferedFile file, const Escape& escape,
                             int16_t& length) {
  if (length < kSpecialCharRoom) {
    uint8_t byte = 0;
    if (StatusCode status = HexByte(escape.params[0], byte); status != ST_OK) return status;
    const auto at = static_cast<size_t>(length);
    state.textBuffer[at] = static_cast<char>(byte);
    state.textBuffer[at + 1] = '\0';
    if (byte != 0) ++length;
  }
  return SkipInputBytes(state, file, ParameterValue(escape.params[1]));
}

}  // namespace vorelkaw
