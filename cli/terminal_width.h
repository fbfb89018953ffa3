// The width of the terminal on standard error, and whether it changed since it was last measured.
#pragma once

namespace vorelkaw::cli {

// The number of columns of the terminal on standard error; 0 when it is no terminal or does not
// say.
int MeasureTerminalWidth();

// Records each SIGWINCH, the signal a terminal sends when its window changes size. Call before
// the first measurement that is to be kept up to date.
void WatchTerminalWidth();

// Whether a SIGWINCH arrived since the last call (true once per batch of signals).
bool TerminalWidthChanged();

}  // namespace vorelkaw::cli
