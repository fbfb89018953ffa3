// Ctrl-C, SIGTERM and SIGHUP (the terminal went away) as a request to stop: the handler only
// records the signal, and the conversions see it at their next progress report, so they end through
// the library's own cancellation and leave no temporary file behind.
#pragma once

namespace vorelkaw::cli {

// Routes SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT and every other catchable signal that would
// end the process to the recorder below. Call once, before any conversion starts.
void InstallInterruptHandler();

// The first stop signal received so far, or 0.
int ReceivedStopSignal();

}  // namespace vorelkaw::cli
