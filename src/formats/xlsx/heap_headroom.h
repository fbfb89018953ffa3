// The workbook library writes its XML through attribute records that it allocates one by one and
// uses without checking the allocation: where the heap can no longer grow (a limited address
// space), the first record it cannot have crashes the process. Before each phase that writes
// XML, the space those records take at most is asked for in records of their size and given
// back, so that the heap holds it for the library (the allocator keeps at least 128 KiB of freed
// space at its top), or the conversion ends with a status where it cannot be had.
#pragma once

#include <cstddef>

#include "support/status.h"

namespace vorelkaw {

// Enough for the records of a row and of its cells, which the library frees as it goes.
inline constexpr size_t kRowWritingHeadroom = 64 * 1024;
// Enough for the workbook's own records and those of its largest element, with room to spare;
// no more than the allocator keeps, so that what is given back stays in the heap.
inline constexpr size_t kWorkbookHeadroom = 120 * 1024;

// Asks for `bytes` (at most kWorkbookHeadroom) in the library's attribute records and
// gives them back. ST_OUT_OF_MEMORY when they cannot be had.
StatusCode EnsureHeapHeadroom(size_t bytes);

}  // namespace vorelkaw
