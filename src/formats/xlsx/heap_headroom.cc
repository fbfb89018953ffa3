/*
 * Measures whether the heap can supply the bytes by holding that many record-sized blocks at the
 * same time, then frees them all whether or not it got enough.
 */
#include "formats/xlsx/heap_headroom.h"

#include <xlsxwriter/xmlwriter.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vorelkaw {
namespace {

constexpr size_t kRecordSize = sizeof(xml_attribute);
constexpr size_t kMostRecords = kWorkbookHeadroom / kRecordSize;

}  // namespace

StatusCode EnsureHeapHeadroom(size_t bytes) {
  std::array<void*, kMostRecords> records{};
  // Rounded down to whole records; the cap keeps records[had] inside the array.
  const size_t wanted = std::min(bytes / kRecordSize, kMostRecords);
  size_t had = 0;
  while (had < wanted && (records[had] = std::malloc(kRecordSize)) != nullptr) ++had;
  for (size_t i = 0; i < had; ++i) std::free(records[i]);
  return had == wanted ? ST_OK : ST_OUT_OF_MEMORY;
}

}  // namespace vorelkaw
