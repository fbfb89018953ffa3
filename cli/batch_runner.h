// Runs the planned conversions on a pool of threads and reports each one on its own line.
#pragma once

#include <cstddef>

#include "conversion_plan.h"
#include "single_conversion.h"

namespace vorelkaw::cli {

struct BatchOptions {
  size_t threadCount = 1;       // conversions at a time, at least 1
  bool showProgress = false;    // a progress bar on standard error
  bool reportEach = false;      // an "INPUT -> OUTPUT" line on standard output for each success
  bool removeInputs = false;    // remove each input once its conversion has succeeded
  ConversionSettings settings;  // what every conversion asks the library for
};

// Converts every job of `plan`, at most `options.threadCount` at a time. Each outcome is one
// line, in the order of the inputs: "INPUT -> OUTPUT" for a success when `options.reportEach`; a
// failure prints FailureLine on standard error with the library's message, where in the input the
// conversion stood when it has a position, and the system's reason when there is one, naming the
// output for write and creation errors and the input otherwise; a refusal of an input that holds
// no escape sequence adds one hint line. Once a stop signal arrives no further conversion starts,
// and the running ones end through the library's cancellation; those and the ones never started
// get no line each but one line for the batch, once every conversion has ended:
// "vorelkaw: interrupted: N converted, N stopped, N not started".
// Returns the exit status: 128 plus the stop signal when one cut the batch short, else the first
// non-zero return code of the library in input order (1 for an input that could not be removed),
// else 0.
// Requires: the current directory is the plan's output directory.
int RunConversions(const ConversionPlan& plan, const BatchOptions& options);

}  // namespace vorelkaw::cli
