#include "formats/xlsx/workbook_properties.h"

#include <algorithm>
#include <ctime>

namespace vorelkaw {

int64_t WorkbookTime(const WorkbookSettings& settings) {
  const int64_t seconds = settings.time.value_or(static_cast<int64_t>(std::time(nullptr)));
  // A file dated before 1970 keeps the first second after.
  return std::max<int64_t>(seconds, 1);
}

StatusCode SetWorkbookTime(lxw_workbook* workbook, const WorkbookSettings& settings) {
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
