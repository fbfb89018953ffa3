#include "convert/row_limit.h"

#include <algorithm>

namespace vorelkaw {

StatusCode CheckRowsSoFar(const FormatLimits& limits, int32_t rows) {
  return CheckFormatLimits(limits, std::min<int32_t>(rows + 1, INT16_MAX), 1);
}

}  // namespace vorelkaw
