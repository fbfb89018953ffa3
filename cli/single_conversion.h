// One call of the library for one planned conversion, with its progress and cancellation.
#pragma once

#include <cstdint>
#include <string>

#include "conversion_plan.h"
#include "progress_bar.h"

namespace vorelkaw::cli {

// What every conversion of a batch asks the library for.
struct ConversionSettings {
  std::string format = "wk1";    // the library's name of the output format
  std::string charset = "auto";  // the documents' character set, as the library names it
  bool fixedPageTexts = false;   // WK1: header and footer in Lotus 1-2-3's fixed records
  bool tables = true;            // XLSX: worksheet tables for the tables with a header row
  bool autofilter = false;       // XLSX: filter buttons in those tables' header rows
  bool csvFormulas = false;      // CSV labels that would run as formulas are written as they are
};

struct ConversionResult {
  int status = 0;              // what VorelkawConvert returned
  int16_t returnCode = 0;      // W4WT's return code for that status, which the tool exits with
  std::string message;         // the result's message
  long long inputOffset = -1;  // where in the input the failure arose
  long line = 0;               // the line of the sheet row being built then
  int systemError = 0;         // the system's reason behind a file failure; 0 when it gave none
  bool cancelled = false;      // a stop signal ended it: the progress procedure asked to stop
  int removeError = 0;         // the system's error number when the input could not be removed
};

// Converts `job` as `settings` say (into a workbook with the WorkbookOptions of the job), reporting
// its percentages to `bar` as conversion `index`. The progress procedure asks the library to stop
// once a stop signal has been received. When `removeInput`, the input is removed after a conversion
// that succeeded, and only then; the library itself never removes it. Requires: the current
// directory is the plan's output directory.
ConversionResult ConvertFile(const ConversionJob& job, const ConversionSettings& settings,
                             bool removeInput, ProgressBar& bar, size_t index);

}  // namespace vorelkaw::cli
