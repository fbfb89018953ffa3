// One call of the library for one planned conversion, with its progress and cancellation.
#pragma once

#include <cstdint>
#include <string>

#include "conversion_plan.h"
#include "progress_bar.h"

namespace vorelkaw::cli {

struct ConversionResult {
  int16_t returnCode = 0;      // what W4WT returned
  std::string message;         // W4WLastMessage() right after it
  long long inputOffset = -1;  // W4WLastOffset(): where in the input the failure arose
  long line = 0;               // W4WLastLine(): the line of the worksheet row being built
  bool cancelled = false;      // a stop signal ended it: the progress procedure asked to stop
  int removeError = 0;         // the system's error number when the input could not be removed
};

// Converts `job` with W4WT and `formatSelector`, reporting its percentages to `bar` as conversion
// `index`. The progress procedure asks the library to stop once a stop signal has been received.
// When `removeInput`, the input is removed after a conversion that succeeded, and only then.
// Requires: the current directory is the plan's output directory; W4WSAV is set, so the library
// itself keeps every input.
ConversionResult ConvertFile(const ConversionJob& job, const std::string& formatSelector,
                             bool removeInput, ProgressBar& bar, size_t index);

}  // namespace vorelkaw::cli
