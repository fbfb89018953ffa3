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

void InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

int ReceivedStopSignal() { return stopSignal.load(); }

}  // namespace vorelkaw::cli
