// The format selector a host passes with each conversion: its first character chooses the
// output format; options may follow as ";name=value" pairs.
#pragma once

#include <cstdint>
#include <optional>

#include "charset/charset.h"
#include "sheet/workbook_settings.h"
#include "support/status.h"

namespace vorelkaw {

// The format number of the worksheet, the only format with page-text records to choose.
inline constexpr int16_t kWorksheetFormat = 1;

// What one selector asks for.
struct FormatSelection {
  int16_t outputFormat = 0;
  // The character set of the document's texts; nullopt when the selector names none.
  std::optional<Charset> charset;
  // The worksheet's HEADER and FOOTER in records of the fixed length Lotus 1-2-3 writes, rather
  // than as long as their texts.
  bool fixedPageTexts = false;
  // The workbook's options; the other formats ignore them.
  WorkbookSettings workbook;
  // CSV labels that a spreadsheet would run as a formula go out as they are ("formulas=keep")
  // instead of behind a "'".
  bool keepFormulas = false;
};

// Reads `selector`. Its first character chooses the format ('1': the worksheet, format 1; 'x':
// the XLSX workbook, format 3, in a build with its writer; 'c': CSV, format 4); the
// characters after it up to the first ';' are ignored, so "1" and "1abc" select the worksheet
// alike. After that ';', options follow, separated by ';', each "name=value"; an empty option
// (as in "1;" or "1;;charset=utf8") is nothing. The options:
//   charset=NAME     a name CharsetByName knows, in any case ("auto" among them);
//   pagetexts=fitted|fixed  for the worksheet only: HEADER and FOOTER as long as their texts
//                    (the default) or of the fixed length Lotus 1-2-3 writes;
//   tables=0|1       worksheet tables for the table regions with a header row (default 1);
//   autofilter=0|1   filter buttons in those tables' header rows (default 0);
//   sheet=NAME       the sheet's name, any text up to 255 bytes but for ';' (sheetName points
//                    into `selector`, which must outlive the conversion);
//   time=SECONDS     the workbook's time, a whole number of seconds from 1 to 253402300799
//                    (the last second of the year 9999);
//   formulas=keep    CSV labels that a spreadsheet would run as formulas as they are, not
//                    behind a "'" (the other formats, which hold no formulas, ignore it).
// Returns ST_OK and fills `selection`, or ST_BAD_FORMAT, leaving `selection` as it was, for a
// null or empty selector, an unknown format character, an option without '=', an unknown option
// name, an unknown value, an empty sheet name, or an option given twice.
StatusCode ParseFormatSelector(const char* selector, FormatSelection& selection);

}  // namespace vorelkaw
