/*
 * Stamps the workbook with a creation time of at least 1 and turns the library's result into a
 * status, in which only a failed allocation is told apart from other errors.
 */
#include "formats/xlsx/workbook_properties.h"

#include <algorithm>

namespace vorelkaw {

int64_t WorkbookTime(const WorkbookSettings& settings) {
  // A file dated before 1970 keeps the first second after.
  return std::max<int64_t>(settings.time.value_or(1), 1);
}

StatusCode SetWorkbookTime(lxw_workbook* workbook, const WorkbookSettings& settings) {
  // Zeroed, so every property but the creation time is left unset.
  lxw_doc_properties properties{};
  properties.created = static_cast<time_t>(WorkbookTime(settings));
  switch (workbook_set_properties(workbook, &properties)) {
    case LXW_NO_ERROR:
      return ST_OK;
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return ST_OUT_OF_MEMORY;
    default:
      return ST_WRITE_ERROR;
  }
}

}  // namespace vorelkaw
