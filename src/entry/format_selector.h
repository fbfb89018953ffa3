// The format selector a host passes with each conversion: its first character chooses the
// output format; options may follow as ";name=value" pairs.
#pragma once

#include <cstdint>
#include <optional>

#include "charset/charset.h"
#include "support/status.h"

namespace vorelkaw {

// What one selector asks for.
struct FormatSelection {
  int16_t outputFormat = 0;
  // The character set of the document's texts; nullopt when the selector names none.
  std::optional<Charset> charset;
  // CSV labels that a spreadsheet would run as a formula go out as they are ("formulas=keep")
  // instead of behind a "'".
  bool keepFormulas = false;
};

// Reads `selector`. Its first character chooses the format ('1': the worksheet, format 1; 'x':
// the XLSX workbook, format 3, in a build with its driver; 'c': CSV, format 4); the
// characters after it up to the first ';' are ignored, so "1" and "1abc" select the worksheet
// alike. After that ';', options follow, separated by ';', each "name=value"; an empty option
// (as in "1;" or "1;;charset=utf8") is nothing. The options are "charset", whose value is a
// name CharsetByName knows, in any case, and "formulas", whose only value is "keep" (it changes
// CSV alone; the other formats hold no formulas).
// Returns ST_OK and fills `selection`, or ST_BAD_FORMAT, leaving `selection` as it was, for a
// null or empty selector, an unknown format character, an option without '=', an unknown option
// name, an unknown value, or an option given twice.
StatusCode ParseFormatSelector(const char* selector, FormatSelection& selection);

}  // namespace vorelkaw
