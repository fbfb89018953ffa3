#include "reader/tab_settings.h"

#include <bit>
#include <cstdint>

#include "reader/character_codes.h"

namespace vorelkaw {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The two digits of a kind number as the kinds of two columns: tens and units. The usual number
// of one or two digits is read directly; any other goes through ParameterValue.
void SetKindPair(const char* text, int16_t& tens, int16_t& units) {
  if (IsDigit(text[0])) {
    const auto first = static_cast<int16_t>(text[0] - '0');
    if (text[1] == '\0') {
      tens = 0;
      units = first;
      return;
    }
    if (IsDigit(text[1]) && text[2] == '\0') {
      tens = first;
      units = static_cast<int16_t>(text[1] - '0');
      return;
    }
  }
  const int16_t kinds = ParameterValue(text);
  tens = static_cast<int16_t>(kinds / 10);
  units = static_cast<int16_t>(kinds % 10);
}

}  // namespace

StatusCode SetTabs(Table& table, const Escape& escape) {
  size_t nextWidth = 0;
  // Positions before the first stop measure nothing.
  int lastStop = -1;
  constexpr size_t kWordBytes = sizeof(uint64_t);
  for (size_t word = 0; word < kTabMapBytes / kWordBytes; ++word) {
    // Eight map bytes as one word, the leftmost position in the highest bit, up to the first
    // that is not hex: the stops of the bytes before it still set their widths.
    uint64_t stops = 0;
    StatusCode status = ST_OK;
    for (size_t k = 0; k < kWordBytes && status == ST_OK; ++k) {
      uint8_t byte = 0;
      status = HexByte(escape.params[word * kWordBytes + k], byte);
      stops |= uint64_t{byte} << (8 * (kWordBytes - 1 - k));
    }
    // Only the stops are visited, leftmost first: a map is mostly empty, and a test of every
    // bit would guess wrong at every stop. Once every width is set the later stops measure
    // nothing.
    while (stops != 0 && nextWidth < table.widths.size()) {
      const int lead = std::countl_zero(stops);
      stops ^= uint64_t{1} << (63 - lead);
      const int position = static_cast<int>(word * 64) + lead;
      if (lastStop >= 0) table.widths[nextWidth++] = static_cast<int16_t>(position - lastStop);
      lastStop = position;
    }
    if (status != ST_OK) return status;
  }
  for (size_t i = 0; i < kTabKindNumbers; ++i) {
    SetKindPair(escape.params[kTabMapBytes + i], table.kinds[2 * i], table.kinds[2 * i + 1]);
  }
  return ST_OK;
}

}  // namespace vorelkaw
