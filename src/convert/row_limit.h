// The row limit of the measuring pass: a document is refused as soon as it has more rows than
// the output format can hold, so a table far too long for any sheet never fills the memory.
#pragma once

#include <cstdint>

#include "sheet/format_limits.h"
#include "support/status.h"

namespace vorelkaw {

// Asks `limits` whether a sheet of `rows` document rows (and the spare row added after them,
// one column) is possible. Returns ST_OK, or the refusal (ST_TOO_MANY_ROWS for too long a
// document).
StatusCode CheckRowsSoFar(const FormatLimits& limits, int64_t rows);

}  // namespace vorelkaw
