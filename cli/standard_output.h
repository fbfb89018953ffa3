// Everything the tool writes on standard output goes through here, so that a failed write (a full
// disk, a closed pipe) is noticed and turns into the tool's exit status instead of being lost.
#pragma once

#include <string_view>

namespace vorelkaw::cli {

// Writes `bytes` to standard output and flushes them. A failure is remembered, with the system's
// reason of the first one, for FinishStandardOutput; returns false after it. Safe from any thread.
bool WriteStandardOutput(std::string_view bytes);

// Flushes standard output. When this or any earlier write failed, prints
// "vorelkaw: write error: REASON" on standard error and returns 1 in place of a `status` of 0;
// otherwise returns `status`.
int FinishStandardOutput(int status);

}  // namespace vorelkaw::cli
