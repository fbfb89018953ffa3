// The row limit of pass 1: a document is refused as soon as it has more rows than the selected
// output driver can hold, so a table far too long for any worksheet never fills the memory.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "support/status.h"

namespace vorelkaw {

// Asks state.driver->checkLimits whether a worksheet of `rows` document rows (and the spare row
// the driver adds after them, one column) is possible. Returns ST_OK, or the driver's refusal
// unchanged (ST_TOO_MANY_ROWS for too long a document). Counts beyond the 16-bit range are
// asked as the largest one. Requires: state.driver set; the driver refuses any larger count
// once it has refused one.
StatusCode CheckRowsSoFar(ConversionState& state, int32_t rows);

}  // namespace vorelkaw
