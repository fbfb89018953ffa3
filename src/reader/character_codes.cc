#include "reader/character_codes.h"

namespace vorelkaw {
namespace {

// Beyond this the text has no room left for a character and its NUL.
constexpr int16_t kSpecialCharRoom = 238;

bool HexDigit(char digit, uint8_t& value) {
  if (digit >= '0' && digit <= '9') {
    value = static_cast<uint8_t>(digit - '0');
  } else if (digit >= 'a' && digit <= 'f') {
    value = static_cast<uint8_t>(digit - 'a' + 10);
  } else if (digit >= 'A' && digit <= 'F') {
    value = static_cast<uint8_t>(digit - 'A' + 10);
  } else {
    return false;
  }
  return true;
}

}  // namespace

StatusCode HexByte(const char* text, uint8_t& byte) {
  uint8_t high = 0;
  uint8_t low = 0;
  // The second digit is looked at only when the first is one, so a one-character text stops at
  // its NUL.
  if (!HexDigit(text[0], high) || !HexDigit(text[1], low)) return ST_BAD_NTB_HEX;
  byte = static_cast<uint8_t>(high << 4 | low);
  return ST_OK;
}

StatusCode AppendSpecialChar(ConversionState& state, BufferedFile file, const Escape& escape,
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
