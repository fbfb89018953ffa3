// Reads the records of a WK1 worksheet file into a Worksheet.
#pragma once

#include <string>
#include <string_view>

#include "wk1_reading/worksheet.h"

namespace vorelkaw::wk1_reading {

// Parses `bytes`, a whole worksheet file, into `out`. The file must begin with a BOF record of
// version 0x0404 to 0x0406 and end with an EOF record; every record is checked against the end of
// the file and against the body length its cells need, and cells must lie inside the worksheet.
// Records a grid does not show are skipped. A later cell replaces an earlier one at the same
// place, as spreadsheet programs do.
// Returns false on the first defect, with a one-line description naming its byte offset in
// `error`; `out` is then incomplete.
bool ReadWorksheet(std::string_view bytes, Worksheet& out, std::string& error);

}  // namespace vorelkaw::wk1_reading
