// The platform on Windows: KERNEL32's movable global memory, and files through Win32 handles.
// File names are byte strings in the ANSI code page, as hosts pass them, so every call that
// takes a name is the A variant.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "support/platform.h"

namespace vorelkaw {
namespace {

// The errno value that stands for a Win32 error: the file layer and the tool look at errno
// values only (bad handle, disk full, a taken name, and the reason they print).
int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

// Leaves the reason of the Win32 call that just failed for ErrorIndicator() and returns -1.
int Fail() {
  errno = ErrnoFor(GetLastError());
  return -1;
}

int Fail(int reason) {
  errno = reason;
  return -1;
}

// The seam's handles are ints. Kernel handles fit: only their low 32 bits count, so that 32- and
// 64-bit processes can share them, and they are small multiples of 4 (Adopt refuses any other).
// INVALID_HANDLE_VALUE becomes -1, the seam's failure.
int HandleNumber(HANDLE handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

// The kernel handle behind `number`, or null for a number no file can have: a negative number
// would be a pseudo-handle (-1 is the process itself), which no file call may receive.
HANDLE KernelHandle(int number) {
  return number >= 0 ? reinterpret_cast<HANDLE>(static_cast<intptr_t>(number)) : nullptr;
}

// Opens what stands at `name` without asking for any access, so that neither sharing nor
// permissions get in the way of looking at it. `flags` says whether a symbolic link there is
// followed (0) or looked at itself (FILE_FLAG_OPEN_REPARSE_POINT).
HANDLE OpenForInspection(const char* name, DWORD flags) {
  return ::CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

// Closes a handle on return.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (valid()) (void)::CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A file is its volume and its index on it, whatever the names, links or case that lead to it.
bool SameFileIdentity(HANDLE first, HANDLE second) {
  BY_HANDLE_FILE_INFORMATION firstInfo;
  BY_HANDLE_FILE_INFORMATION secondInfo;
  return ::GetFileInformationByHandle(first, &firstInfo) &&
         ::GetFileInformationByHandle(second, &secondInfo) &&
         firstInfo.dwVolumeSerialNumber == secondInfo.dwVolumeSerialNumber &&
         firstInfo.nFileIndexHigh == secondInfo.nFileIndexHigh &&
         firstInfo.nFileIndexLow == secondInfo.nFileIndexLow;
}

// The attribute bits a replaced output hands on to its successor. The others (directory,
// reparse point, compression, ...) describe the file's storage, not the user's choice.
// The private directory's name: the template's six digits, tried from a varying start.
constexpr size_t kTemplateDigits = 6;
constexpr unsigned kDirectoryAttempts = 100;

constexpr DWORD kHandedOnAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A file time (100-nanosecond steps since 1601-01-01 UTC) in seconds since 1970-01-01 UTC.
int64_t UnixSeconds(const FILETIME& time) {
  constexpr int64_t kStepsPerSecond = 10000000;
  constexpr int64_t kStepsBefore1970 = 116444736000000000;
  const int64_t steps =
      static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  return (steps - kStepsBefore1970) / kStepsPerSecond;
}

class WindowsPlatform final : public Platform {
 public:
  GlobalHandle GlobalAlloc(uint32_t bytes) override {
    return reinterpret_cast<GlobalHandle>(::GlobalAlloc(GMEM_MOVEABLE, bytes));
  }
  // A locked movable block stays where it is until it is unlocked, and MemFree unlocks it only
  // to free it.
  void* GlobalLock(GlobalHandle handle) override {
    return ::GlobalLock(reinterpret_cast<HGLOBAL>(handle));
  }
  void GlobalUnlock(GlobalHandle handle) override {
    (void)::GlobalUnlock(reinterpret_cast<HGLOBAL>(handle));
  }
  void GlobalFree(GlobalHandle handle) override {
    (void)::GlobalFree(reinterpret_cast<HGLOBAL>(handle));
  }
  // Win32 has no local heap of a module's own; there is nothing to set up.
  int LocalInit(uint16_t, uint16_t, uint16_t size) override { return size != 0 ? 1 : 0; }

  int Open(const char* name, OpenMode mode) override {
    return mode == OpenMode::kReadRegular ? OpenInput(name) : CreateOutput(name);
  }
  int Close(int handle) override {
    const HANDLE kernel = KernelHandle(handle);
    if (kernel == nullptr) return Fail(EBADF);
    return ::CloseHandle(kernel) ? 0 : Fail();
  }
  int64_t Seek(int handle, int64_t offset, int whence) override {
    const HANDLE kernel = KernelHandle(handle);
    if (kernel == nullptr) return Fail(EBADF);
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    const DWORD method = whence == SEEK_END   ? FILE_END
                         : whence == SEEK_CUR ? FILE_CURRENT
                                              : FILE_BEGIN;
    if (!::SetFilePointerEx(kernel, distance, &position, method)) return Fail();
    return position.QuadPart;
  }
  int Read(int handle, void* destination, int count) override {
    const HANDLE kernel = KernelHandle(handle);
    if (kernel == nullptr) return Fail(EBADF);
    DWORD moved = 0;
    if (!::ReadFile(kernel, destination, static_cast<DWORD>(count), &moved, nullptr)) return Fail();
    return static_cast<int>(moved);
  }
  int Write(int handle, const void* source, int count) override {
    const HANDLE kernel = KernelHandle(handle);
    if (kernel == nullptr) return Fail(EBADF);
    DWORD moved = 0;
    if (!::WriteFile(kernel, source, static_cast<DWORD>(count), &moved, nullptr)) return Fail();
    return static_cast<int>(moved);
  }
  int Sync(int handle) override {
    const HANDLE kernel = KernelHandle(handle);
    if (kernel == nullptr) return Fail(EBADF);
    return ::FlushFileBuffers(kernel) ? 0 : Fail();
  }
  int ErrorIndicator() override { return errno; }

  int CreateExclusive(const char* name) override {
    // CREATE_NEW fails on any name that is taken, a symbolic link included, dangling or not, so
    // the reservation is exclusive. The file takes its access control from its directory, as
    // the output it becomes would; Windows has no narrower default to start from. Others may
    // open it for writing while it is reserved, as the workbook library does, which writes the
    // workbook by name; the identity check before the rename still sees our file.
    return Adopt(::CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  int Remove(const char* name) override { return ::DeleteFileA(name) ? 0 : Fail(); }
  // CreateDirectoryA fails on any name that is taken. The directory takes its access control
  // from its parent, as every file of ours does on Windows.
  int CreatePrivateDirectory(char* pathTemplate) override {
    const size_t length = std::strlen(pathTemplate);
    if (length < kTemplateDigits) return Fail(EINVAL);
    char* digits = pathTemplate + length - kTemplateDigits;
    const unsigned start = ::GetTickCount() ^ ::GetCurrentProcessId();
    for (unsigned attempt = 0; attempt < kDirectoryAttempts; ++attempt) {
      unsigned number = start + attempt;
      for (size_t place = kTemplateDigits; place-- > 0; number /= 10) {
        digits[place] = static_cast<char>('0' + number % 10);
      }
      if (::CreateDirectoryA(pathTemplate, nullptr)) return 0;
      if (::GetLastError() != ERROR_ALREADY_EXISTS) return Fail();
    }
    return Fail(EEXIST);
  }
  int RemoveEmptyDirectory(const char* name) override {
    return ::RemoveDirectoryA(name) ? 0 : Fail();
  }
  int Rename(const char* from, const char* to) override {
    // Replaces the old output in one step, and returns only once the move is on the disk.
    return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : Fail();
  }
  uint16_t ProcessNumber() override { return static_cast<uint16_t>(::GetCurrentProcessId()); }

  bool SameFile(const char* first, const char* second) override {
    const ScopedHandle firstFile(OpenForInspection(first, 0));
    const ScopedHandle secondFile(OpenForInspection(second, 0));
    return firstFile.valid() && secondFile.valid() &&
           SameFileIdentity(firstFile.get(), secondFile.get());
  }

  bool IsOpenFileAt(int handle, const char* name) override {
    // A link at the name is opened as itself, whose identity is not the file's.
    const HANDLE kernel = KernelHandle(handle);
    const ScopedHandle atName(OpenForInspection(name, FILE_FLAG_OPEN_REPARSE_POINT));
    return kernel != nullptr && atName.valid() && SameFileIdentity(kernel, atName.get());
  }

  NameKind ExamineName(const char* name, FileAttributes& attributes) override {
    // Opened rather than only asked for its attributes, so that a device name (NUL, CON, COM1)
    // or a pipe shows as what it is.
    const ScopedHandle file(OpenForInspection(name, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!file.valid()) return NameKind::kMissing;
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info)) {
      return NameKind::kOther;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return NameKind::kSymbolicLink;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return NameKind::kOther;
    attributes.permissions = info.dwFileAttributes & kHandedOnAttributes;
    attributes.owner = FileAttributes::kNoOwner;
    attributes.group = FileAttributes::kNoOwner;
    attributes.modifiedSeconds = UnixSeconds(info.ftLastWriteTime);
    return NameKind::kRegularFile;
  }

  // A new file keeps the attributes the system gives it at creation.
  FileAttributes NewFileAttributes() override { return FileAttributes{}; }

  void ApplyAttributes(int handle, const FileAttributes& attributes) override {
    // Attributes of 0 leave the file's as they are; FILE_ATTRIBUTE_NORMAL is valid only alone.
    if (attributes.permissions == 0) return;
    FILE_BASIC_INFO info = {};
    info.FileAttributes = attributes.permissions & kHandedOnAttributes;
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    (void)::SetFileInformationByHandle(KernelHandle(handle), FileBasicInfo, &info, sizeof info);
  }

  const char* DirectorySeparators() override { return "\\/:"; }

  // GetTempPathA ends the directory with its backslash and answers the length it needs when the
  // buffer is too small.
  size_t TemporaryDirectory(char* buffer, size_t size) override {
    if (size == 0 || size > MAXDWORD) return 0;
    const DWORD length = ::GetTempPathA(static_cast<DWORD>(size), buffer);
    return length == 0 || length >= size ? 0 : length;
  }

  // The C run-time's getenv sees only its own copy, taken at start-up and changed by _putenv
  // alone; a host sets variables with SetEnvironmentVariable, which the process environment
  // shows. An empty value needs one byte for its terminating zero, so the answer is not 0.
  bool IsEnvironmentVariableSet(const char* name) override {
    return ::GetEnvironmentVariableA(name, nullptr, 0) != 0 ||
           GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  }

 private:
  // The seam's number for a handle CreateFileA just returned.
  static int Adopt(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return Fail();
    const int number = HandleNumber(handle);
    if (number < 0) {
      (void)::CloseHandle(handle);
      return Fail(EMFILE);
    }
    return number;
  }

  static int OpenInput(const char* name) {
    // Shared with other readers only, so nobody changes or removes the input while it is read.
    const HANDLE handle = ::CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      // A directory refuses to open as a file; say so, as POSIX does.
      const DWORD attributes = ::GetFileAttributesA(name);
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Fail(EISDIR);
      }
      return Fail();
    }
    // Only a file on a disk can be read twice from its start: a pipe, the console or a device
    // (NUL, COM1) cannot.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
      (void)::CloseHandle(handle);
      return Fail(EINVAL);
    }
    return Adopt(handle);
  }

  static int CreateOutput(const char* name) {
    // A symbolic link at the name is never followed, nor touched: the open fails, as O_NOFOLLOW
    // makes it fail on POSIX. One planted after the look is opened as itself, and refused.
    const DWORD present = ::GetFileAttributesA(name);
    if (present != INVALID_FILE_ATTRIBUTES && (present & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      return Fail(ELOOP);
    }
    const HANDLE handle =
        ::CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Fail();
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      (void)::CloseHandle(handle);
      return Fail(ELOOP);
    }
    return Adopt(handle);
  }
};

}  // namespace

Platform& SystemPlatform() {
  static WindowsPlatform platform;
  return platform;
}

}  // namespace vorelkaw
