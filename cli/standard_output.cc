#include "standard_output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorelkaw::cli {
namespace {

// Standard output belongs to the whole process, and so does what became of it.
std::atomic<int> firstWriteError{0};

void Remember(int error) {
  int none = 0;
  firstWriteError.compare_exchange_strong(none, error != 0 ? error : EIO);
}

}  // namespace

bool WriteStandardOutput(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    Remember(errno);
    return false;
  }
  return true;
}

int FinishStandardOutput(int status) {
  errno = 0;
  // Text the argument parser printed (help, version) may still sit in the buffer.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) Remember(errno);
  const int error = firstWriteError.load();
  if (error == 0) return status;
  std::fprintf(stderr, "vorelkaw: write error: %s\n", std::strerror(error));
  return status == 0 ? 1 : status;
}

}  // namespace vorelkaw::cli
