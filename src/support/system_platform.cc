#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "support/platform.h"

namespace vorelkaw {
namespace {

class PosixPlatform final : public Platform {
 public:
  GlobalHandle GlobalAlloc(uint32_t bytes) override {
    return reinterpret_cast<GlobalHandle>(std::malloc(bytes));
  }
  // On an ordinary heap a block never moves, so its handle is its address.
  void* GlobalLock(GlobalHandle handle) override { return reinterpret_cast<void*>(handle); }
  void GlobalUnlock(GlobalHandle) override {}
  void GlobalFree(GlobalHandle handle) override { std::free(reinterpret_cast<void*>(handle)); }
  int LocalInit(uint16_t, uint16_t, uint16_t size) override { return size != 0 ? 1 : 0; }

  int Open(const char* name, OpenMode mode) override {
    const int flags = mode == OpenMode::kReadOnly ? O_RDONLY : O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
    return ::open(name, flags | O_CLOEXEC, 0666);
  }
  int Close(int handle) override { return ::close(handle); }
  int32_t Seek(int handle, int32_t offset, int whence) override {
    const off_t position = ::lseek(handle, offset, whence);
    if (position > INT32_MAX) {
      errno = EOVERFLOW;
      return -1;
    }
    return static_cast<int32_t>(position);
  }
  int Read(int handle, void* destination, int count) override {
    return static_cast<int>(::read(handle, destination, static_cast<size_t>(count)));
  }
  int Write(int handle, const void* source, int count) override {
    return static_cast<int>(::write(handle, source, static_cast<size_t>(count)));
  }
  int Sync(int handle) override { return ::fsync(handle); }
  int ErrorIndicator() override { return errno; }

  int CreateExclusive(const char* name) override {
    const int handle = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0) return -1;
    return ::close(handle);
  }
  int Remove(const char* name) override { return ::unlink(name); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  bool Exists(const char* name) override {
    struct stat info;
    return ::lstat(name, &info) == 0 || errno == EACCES;
  }
  uint16_t ProcessNumber() override { return static_cast<uint16_t>(::getpid()); }
};

}  // namespace

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace vorelkaw
