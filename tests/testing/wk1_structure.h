// A structural check of a whole worksheet file, usable outside GoogleTest (the fuzz targets link
// it too): every conversion that reports success must pass it.
#pragma once

#include <string>
#include <string_view>

namespace vorelkaw::testing {

// "" when `bytes` is a well-formed worksheet as this library writes it, else a one-line
// description of the first defect with its byte offset:
// - the records frame the file exactly (4-byte header, body inside the file, nothing after);
// - the first record is BOF with version 0x0406, the second the RANGE from column 0, row 0;
// - EOF is the last record and the only one;
// - every INTEGER, NUMBER and LABEL record has the body length of its kind, a label ends with
//   its only NUL, every cell lies in a row of the RANGE and in one of the worksheet's 256
//   columns.
std::string Wk1StructureError(std::string_view bytes);

}  // namespace vorelkaw::testing
