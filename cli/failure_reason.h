// The system's reason for a file failure of the library, which reports only what it was doing.
#pragma once

#include <string>

#include "conversion_plan.h"
#include "single_conversion.h"

namespace vorelkaw::cli {

// Why the library could not find the input, create the output or put it in place, found by
// asking the system again about the file concerned ("Permission denied", "Is a directory", ...);
// "" for any other failure, and when the system sees no fault now.
// Requires: the current directory is the one the conversion ran in.
std::string SystemReason(const ConversionJob& job, const ConversionResult& result);

}  // namespace vorelkaw::cli
