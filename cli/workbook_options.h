// The selector options of a workbook as the tool asks for them: the sheet named after each
// document, the time reproducible builds set, and the tables.
#pragma once

#include <string>

#include "conversion_plan.h"

namespace vorelkaw::cli {

// ";tables=0" for --no-tables, ";autofilter=1" for --autofilter, and ";time=SECONDS" when
// SOURCE_DATE_EPOCH holds a whole number of seconds from 1 to the end of the year 9999 (else
// the library takes the input's modification time).
std::string WorkbookOptions(bool tables, bool autofilter);

// ";sheet=NAME" for the job's document: the stem of its file name (a ';', which would end the
// option, becomes '_'), cut to 255 bytes at a character's start. Standard input has no name: its
// sheet is named after the output file by the library, or Sheet1 for standard output.
std::string SheetOption(const ConversionJob& job, const ConversionPlan& plan);

}  // namespace vorelkaw::cli
