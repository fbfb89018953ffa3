#include "reader/tab_settings.h"

#include <bit>
#include <cstdint>

#include "reader/character_codes.h"

namespace vorelkaw {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ParameterValue, without its general path for the usual kind number of one or two digits.
int16_t KindNumber(const char* text) {
  if (IsDigit(text[0])) {
    const auto first = static_cast<int16_t>(text[0] - '0');
    if (text[1] == '\0') return first;
    if (IsDigit(text[1]) && text[2] == '\0') {
      return static_cast<int16_t>(first * 10 + (text[1] - '0'));
    }
  }
  return ParameterValue(text);
}

}  // namespace

StatusCode SetTabs(Table& table, const Escape& escape) {
  size_t nextWidth = 0;
  // Positions before the first stop measure nothing.
  int lastStop = -1;
  for (size_t k = 0; k < kTabMapBytes; ++k) {
    uint8_t byte = 0;
    if (StatusCode status = HexByte(escape.params[k], byte); status != ST_OK) return status;
    // Only the stops are visited, highest bit (the leftmost position) first: a map is mostly
    // empty, and a test of every bit would guess wrong at every stop.
    for (unsigned stops = byte; stops != 0;) {
      const int bit = static_cast<int>(std::bit_width(stops)) - 1;
      stops &= ~(1u << bit);
      const int position = static_cast<int>(k) * 8 + 7 - bit;
      if (lastStop >= 0 && nextWidth < table.widths.size()) {
        table.widths[nextWidth++] = static_cast<int16_t>(position - lastStop);
      }
      lastStop = position;
    }
  }
  for (size_t i = 0; i < kTabKindNumbers; ++i) {
    const int16_t kinds = KindNumber(escape.params[kTabMapBytes + i]);
    table.kinds[2 * i] = static_cast<int16_t>(kinds / 10);
    table.kinds[2 * i + 1] = static_cast<int16_t>(kinds % 10);
  }
  return ST_OK;
}

}  // namespace vorelkaw
