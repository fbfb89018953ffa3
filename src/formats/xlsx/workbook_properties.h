// The workbook's document properties: the time it says it was created and last modified.
#pragma once

#include <xlsxwriter.h>

#include <cstdint>

#include "sheet/workbook_settings.h"
#include "support/status.h"

namespace vorelkaw {

// The time the workbook is stamped with: the settings' time, or 1 (1970-01-01T00:00:01Z) when
// they have none or one before it, so the same document gives the same bytes. Never 0, which the
// workbook library would take for "now" itself.
int64_t WorkbookTime(const WorkbookSettings& settings);

// Stamps `workbook` as created and modified at WorkbookTime: the same document at the same time
// gives the same bytes. ST_OK, ST_OUT_OF_MEMORY or ST_WRITE_ERROR.
StatusCode SetWorkbookTime(lxw_workbook* workbook, const WorkbookSettings& settings);

}  // namespace vorelkaw
