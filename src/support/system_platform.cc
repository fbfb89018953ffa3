#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "support/platform.h"

namespace vorelkaw {
namespace {

constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kNewFilePermissions = 0666;
constexpr mode_t kOwnerOnly = 0600;

// The process's umask. Linux shows it in /proc; elsewhere the only way to read it is to set it
// and put it back, which must not interleave with another thread doing the same.
mode_t CurrentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  static std::mutex umaskLock;
  const std::lock_guard<std::mutex> hold(umaskLock);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Whether the file open as `handle` has the owner and group of `attributes` (kNoOwner: any).
bool HasOwners(int handle, const FileAttributes& attributes) {
  struct stat info;
  if (::fstat(handle, &info) != 0) return false;
  return (attributes.owner == FileAttributes::kNoOwner ||
          static_cast<int64_t>(info.st_uid) == attributes.owner) &&
         (attributes.group == FileAttributes::kNoOwner ||
          static_cast<int64_t>(info.st_gid) == attributes.group);
}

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
    if (mode == OpenMode::kCreateTruncate) {
      return ::open(name, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    // Non-blocking, so a FIFO without a writer opens at once and can be refused; the flag is
    // cleared again for the regular file that is read.
    const int handle = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return -1;
    struct stat info;
    int reason = 0;
    if (::fstat(handle, &info) != 0) {
      reason = errno;
    } else if (!S_ISREG(info.st_mode)) {
      reason = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else {
      const int flags = ::fcntl(handle, F_GETFL);
      if (flags == -1 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) == -1) reason = errno;
    }
    if (reason == 0) return handle;
    ::close(handle);
    errno = reason;
    return -1;
  }
  int Close(int handle) override { return ::close(handle); }
  int64_t Seek(int handle, int64_t offset, int whence) override {
    static_assert(sizeof(off_t) == 8, "build with 64-bit file offsets");
    return ::lseek(handle, static_cast<off_t>(offset), whence);
  }
  int Read(int handle, void* destination, int count) override {
    return static_cast<int>(::read(handle, destination, static_cast<size_t>(count)));
  }
  int Write(int handle, const void* source, int count) override {
    return static_cast<int>(::write(handle, source, static_cast<size_t>(count)));
  }
  int Sync(int handle) override { return ::fsync(handle); }
  void StartSync(int handle) override {
#if defined(__linux__)
    (void)::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)handle;
#endif
  }
  int ErrorIndicator() override { return errno; }

  int CreateExclusive(const char* name) override {
    return ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
  }
  int Remove(const char* name) override { return ::unlink(name); }
  // mkdtemp makes the directory with mode 0700 under a name nobody held.
  int CreatePrivateDirectory(char* pathTemplate) override {
    return ::mkdtemp(pathTemplate) != nullptr ? 0 : -1;
  }
  int RemoveEmptyDirectory(const char* name) override { return ::rmdir(name); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  uint16_t ProcessNumber() override { return static_cast<uint16_t>(::getpid()); }

  bool SameFile(const char* first, const char* second) override {
    struct stat firstInfo;
    struct stat secondInfo;
    // The second first: the library asks of an output and its input, and a new output's missing
    // name answers at once.
    return ::stat(second, &secondInfo) == 0 && ::stat(first, &firstInfo) == 0 &&
           firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
  }

  bool IsOpenFileAt(int handle, const char* name) override {
    struct stat open;
    struct stat named;
    return ::fstat(handle, &open) == 0 && ::lstat(name, &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
  }

  NameKind ExamineName(const char* name, FileAttributes& attributes) override {
    struct stat info;
    if (::lstat(name, &info) != 0) return NameKind::kMissing;
    if (S_ISLNK(info.st_mode)) return NameKind::kSymbolicLink;
    if (!S_ISREG(info.st_mode)) return NameKind::kOther;
    attributes.permissions = info.st_mode & kPermissionBits;
    attributes.owner = info.st_uid;
    attributes.group = info.st_gid;
    attributes.modifiedSeconds = static_cast<int64_t>(info.st_mtime);
    return NameKind::kRegularFile;
  }

  FileAttributes NewFileAttributes() override {
    FileAttributes attributes;
    attributes.permissions = kNewFilePermissions & ~CurrentUmask();
    return attributes;
  }

  void ApplyAttributes(int handle, const FileAttributes& attributes) override {
    // Owner first, as a change of owner clears set-id bits. Only the superuser may give a file
    // away; otherwise the group alone is tried, as an owner may pass a file to any of its groups.
    // A file that has them already is left alone: the change would be no change, and it costs a
    // batch more than the stat that tells.
    if ((attributes.owner != FileAttributes::kNoOwner ||
         attributes.group != FileAttributes::kNoOwner) &&
        !HasOwners(handle, attributes)) {
      const auto owner = static_cast<uid_t>(attributes.owner);
      const auto group = static_cast<gid_t>(attributes.group);
      if (::fchown(handle, owner, group) != 0)
        (void)::fchown(handle, static_cast<uid_t>(-1), group);
    }
    (void)::fchmod(handle, static_cast<mode_t>(attributes.permissions));
  }

  const char* DirectorySeparators() override { return "/"; }

  bool IsEnvironmentVariableSet(const char* name) override { return std::getenv(name) != nullptr; }
  size_t TemporaryDirectory(char* buffer, size_t size) override {
    const char* directory = std::getenv("TMPDIR");
    if (directory == nullptr || directory[0] == '\0') directory = "/tmp";
    const size_t length = std::strlen(directory);
    const bool separated = directory[length - 1] == '/';
    const size_t total = length + (separated ? 0 : 1);
    if (total + 1 > size) return 0;
    std::memcpy(buffer, directory, length);
    if (!separated) buffer[length] = '/';
    buffer[total] = '\0';
    return total;
  }
};

}  // namespace

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace vorelkaw
