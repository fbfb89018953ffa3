#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "interrupt.h"
#include "standard_output.h"
#include "system.h"

namespace vorelkaw::cli {
namespace {

constexpr size_t kChunkSize = 64 * 1024;

// Closes a descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }
  // Returns 0, or the system's error number: a close can report a failed write.
  int Close() {
    const int result = close(descriptor_);
    descriptor_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int descriptor_;
};

int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    // Windows's write takes an unsigned count; a chunk fits either.
    const ssize_t count =
        write(descriptor, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), kChunkSize)));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  return 0;
}

}  // namespace

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

int PrivateDirectory::Create() { return MakePrivateDirectory(path_); }

std::string PrivateDirectory::File(const std::string& name) const { return path_ + "/" + name; }

int SpoolStandardInput(const std::string& path) {
  Descriptor spool(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kDescriptorFlags, 0600));
  if (spool.get() < 0) return errno;
  char buffer[kChunkSize];
  for (;;) {
    if (const int error = WaitForInput(); error != 0) return error;
    if (ReceivedStopSignal() != 0) return EINTR;
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (const int error = WriteAll(spool.get(), {buffer, static_cast<size_t>(count)}); error != 0) {
      return error;
    }
  }
  return spool.Close();
}

int CopyToStandardOutput(const std::string& path) {
  Descriptor worksheet(open(path.c_str(), O_RDONLY | kDescriptorFlags));
  if (worksheet.get() < 0) return errno;
  char buffer[kChunkSize];
  for (;;) {
    const ssize_t count = read(worksheet.get(), buffer, sizeof buffer);
    if (count == 0) return 0;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    // Written a pipe's worth at a time, each once the pipe has room for it, so that a stop
    // signal ends the copy to a reader that does not read.
    for (std::string_view rest(buffer, static_cast<size_t>(count)); !rest.empty();) {
      if (const int error = WaitForOutput(); error != 0) return error;
      if (!WriteStandardOutput(rest.substr(0, kAtomicOutput))) return 0;
      rest.remove_prefix(std::min(rest.size(), kAtomicOutput));
    }
  }
}

}  // namespace vorelkaw::cli
