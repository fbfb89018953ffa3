/*
 * Adds the spare row to the count: 100 document rows are checked as 101.
 */
#include "convert/row_limit.h"

namespace vorelkaw {

StatusCode CheckRowsSoFar(const FormatLimits& limits, int64_t rows) {
  return CheckFormatLimits(limits, rows + 1, 1);
}

}  // namespace vorelkaw
