// The workbook options the tool asks for: the sheet named after each document, the time
// reproducible builds set, and the tables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "conversion_plan.h"

namespace vorelkaw::cli {

// The library's named options (name, value) for converting `job` into a workbook: "tables" 0
// for --no-tables and "autofilter" 1 for --autofilter; "sheet", the stem of the input's name
// (of the output's for standard input, Sheet1 when that is standard output too), cut to 255
// bytes at a character's start; "time", SOURCE_DATE_EPOCH when it holds a whole number of
// seconds from 1 to the end of the year 9999, else the input's modification time, else now.
std::vector<std::pair<std::string, std::string>> WorkbookOptions(const ConversionJob& job,
                                                                 bool tables, bool autofilter);

}  // namespace vorelkaw::cli
