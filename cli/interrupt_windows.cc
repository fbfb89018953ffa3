// Windows has no SIGINT handler that runs beside the conversions; the console's control handler
// takes its place. Windows runs it on a thread of its own, so recording the request is all it
// does, as the signal handler on POSIX.
#include <windows.h>

#include <atomic>
#include <csignal>

#include "interrupt.h"

namespace vorelkaw::cli {
namespace {

std::atomic<int> stopSignal{0};

BOOL WINAPI RecordControlEvent(DWORD event) {
  // Ctrl-C counts as SIGINT, so the exit status is the same 130 as on POSIX; closing the
  // console, logging off and shutting down ask to stop as SIGTERM does.
  const int signal = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
  int none = 0;
  stopSignal.compare_exchange_strong(none, signal);
  return TRUE;
}

}  // namespace

void InstallInterruptHandler() { SetConsoleCtrlHandler(RecordControlEvent, TRUE); }

int ReceivedStopSignal() { return stopSignal.load(); }

}  // namespace vorelkaw::cli
