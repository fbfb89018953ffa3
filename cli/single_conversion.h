// One call of the library for one planned conversion, with its progress and cancellation.
#pragma once

#include <cstdint>
#include <string>

#include "conversion_plan.h"
#include "progress_bar.h"

namespace vorelkaw::cli {

struct ConversionResult {
  int16_t returnCode = 0;  // what W4WT returned
  std::string message;     // W4WLastMessage() right after it
  bool cancelled = false;  // a stop signal ended it: the progress procedure asked to stop
};

// Converts `job` with W4WT, reporting its percentages to `bar` as conversion `index`. The
// progress procedure asks the library to stop once a stop signal has been received.
// Requires: the current directory is the plan's output directory.
ConversionResult ConvertFile(const ConversionJob& job, ProgressBar& bar, size_t index);

}  // namespace vorelkaw::cli
