// Runs the planned conversions on a pool of threads and reports each one on its own line.
#pragma once

#include <cstddef>

#include "conversion_plan.h"

namespace vorelkaw::cli {

// Converts every job of `plan`, at most `threadCount` at a time, with a progress bar on standard
// error when `showProgress`. Each outcome is one line, in the order of the inputs: a batch of
// several files prints "INPUT -> OUTPUT" on standard output for each success; a failure prints
// "vorelkaw: FILE: MESSAGE" on standard error with the library's message, naming the output for
// write and creation errors and the input otherwise. Once a stop signal arrives no further
// conversion starts, and the running ones end through the library's cancellation.
// Returns the exit status: 128 plus the stop signal when one cut the batch short, else the first
// non-zero return code of the library in input order, else 0.
// Requires: the current directory is the plan's output directory; threadCount >= 1.
int RunConversions(const ConversionPlan& plan, size_t threadCount, bool showProgress);

}  // namespace vorelkaw::cli
