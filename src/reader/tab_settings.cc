#include "reader/tab_settings.h"

#include <cstdint>

#include "reader/special_chars.h"

namespace vorelkaw {

StatusCode SetTabs(Table& table, const Escape& escape) {
  size_t nextWidth = 0;
  int16_t sinceStop = 0;
  bool seenStop = false;
  for (size_t k = 0; k < kTabMapBytes; ++k) {
    uint8_t byte = 0;
    if (StatusCode status = HexByte(escape.params[k], byte); status != ST_OK) return status;
    for (int bit = 7; bit >= 0; --bit) {
      ++sinceStop;
      if ((byte >> bit & 1) == 0) continue;
      // Positions before the first stop measure nothing.
      if (seenStop && nextWidth < table.widths.size()) table.widths[nextWidth++] = sinceStop;
      seenStop = true;
      sinceStop = 0;
    }
  }
  for (size_t i = 0; i < kTabKindNumbers; ++i) {
    const int16_t kinds = ParameterValue(escape.params[kTabMapBytes + i]);
    table.kinds[2 * i] = static_cast<int16_t>(kinds / 10);
    table.kinds[2 * i + 1] = static_cast<int16_t>(kinds % 10);
  }
  return ST_OK;
}

}  // namespace vorelkaw
