// Whether a table region opens with a header row: the row a workbook names its table's columns
// after.
#pragma once

#include "sheet/separator_settings.h"
#include "support/platform.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

// Sets `headed` when `table` has at least one row below its first, and its first row is a
// header: as many cells as the region's widest row, each of them a text that is not empty (nor
// blanks only), no two alike (ASCII letters compared without case, as a workbook compares column
// names), and none with a display format: labels, and plain numbers such as years (1990) and
// counts, but not 1,990, $5, 12% or 3.5, under `conventions`. ST_OK, or ClassifyCell's
// ST_OUT_OF_MEMORY.
StatusCode HasHeaderRow(Platform& platform, const SeparatorSettings& conventions,
                        const Table& table, bool& headed);

}  // namespace vorelkaw
