/*
 * Puts a running row count to the selected driver's limit check.
 */
#include "reader/row_limit.h"

#include <algorithm>

namespace vorelkaw {

StatusCode CheckRowsSoFar(ConversionState& state, int32_t rows) {
  // Clamped before narrowing: 40000 rows would otherwise wrap to -25535.
  const auto asked = static_cast<int16_t>(std::min<int32_t>(rows + 1, INT16_MAX));
  return state.driver->checkLimits(state, asked, 1);
}

}  // namespace vorelkaw
