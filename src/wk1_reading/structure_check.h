// A structural check of a whole worksheet file as this library writes it: every conversion that
// reports success must pass it (the tests and the fuzz targets apply it).
#pragma once

#include <string>
#include <string_view>

namespace vorelkaw::wk1_reading {

// "" when `bytes` is a well-formed worksheet as this library writes it, else a one-line
// description of the first defect with its byte offset:
// - the records frame the file exactly (4-byte header, body inside the file, nothing after);
// - the first record is BOF with version 0x0406, the second the RANGE from column 0, row 0;
// - EOF is the last record and the only one;
// - every INTEGER, NUMBER and LABEL record has the body length of its kind, a label ends with
//   its only NUL, every cell lies inside the RANGE.
std::string Wk1StructureError(std::string_view bytes);

}  // namespace vorelkaw::wk1_reading
