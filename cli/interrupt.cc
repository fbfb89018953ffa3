#include "interrupt.h"

#include <signal.h>

#include <atomic>

namespace vorelkaw::cli {
namespace {

// Lock-free, so the handler may store to it.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void RecordSignal(int signal) {
  int none = 0;
  stopSignal.compare_exchange_strong(none, signal);
}

}  // namespace

// Every signal whose default action ends the process and that a process may catch: each would
// otherwise leave the temporary files and the copies of the standard streams behind. A broken
// pipe is among them, so that a batch whose reports nobody reads any longer ends as if stopped.
constexpr int kStopSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1,
                                SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL};

void InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

int ReceivedStopSignal() { return stopSignal.load(); }

}  // namespace vorelkaw::cli
