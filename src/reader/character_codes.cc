#include "reader/character_codes.h"

#include <array>

namespace vorelkaw {
namespace {

// Beyond this the text has no room left for a character and its NUL.
constexpr int16_t kSpecialCharRoom = 238;

}  // namespace

StatusCode HexByte(const char* text, uint8_t& byte) {
  // The second digit is looked at only when the first is one, so a one-character text stops at
  // its NUL.
  const uint8_t high = HexDigitValue(text[0]);
  if (high == kNotHex) return ST_BAD_NTB_HEX;
  const uint8_t low = HexDigitValue(text[1]);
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
