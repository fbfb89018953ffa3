/*
 * Measures the terminal through standard error and notes resizes in a flag, which the signal
 * handler sets and TerminalWidthChanged clears.
 */
#include "terminal_width.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>

namespace vorelkaw::cli {
namespace {

// Lock-free, so the handler may store to it.
std::atomic<bool> widthChanged{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void RecordResize(int) { widthChanged.store(true); }

}  // namespace

int MeasureTerminalWidth() {
  winsize size = {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void WatchTerminalWidth() {
  struct sigaction action = {};
  action.sa_handler = RecordResize;
  sigemptyset(&action.sa_mask);
  // Without this flag a resize could make a blocked read fail with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

// Reading and clearing in one step keeps a signal that arrives in between from being lost.
bool TerminalWidthChanged() { return widthChanged.exchange(false); }

}  // namespace vorelkaw::cli
