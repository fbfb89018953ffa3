// The seam between the library and the operating system. Everything in the library that touches
// memory from the system, a file handle or a file name goes through a Platform, so tests can hand
// in one that fails a chosen call and a host can run several conversions side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vorelkaw {

// Handle of a block of the platform's global memory; 0 means "none".
using GlobalHandle = uintptr_t;

enum class OpenMode : uint8_t {
  // An existing regular file, for reading. Anything else at the name (a directory, a FIFO, a
  // pipe, a device, a socket) fails at once, without waiting for a writer or a device: such a
  // file cannot be read twice from its start, and opening a FIFO would block.
  kReadRegular,
  // Read-write, created if missing (permission 0666 less umask), cut to length 0; never opened
  // through a symbolic link, so a link planted at the name cannot redirect the output.
  kCreateTruncate,
};

// What stands at a name, looked at without following a symbolic link there.
enum class NameKind : uint8_t {
  kMissing,  // nothing (or the name cannot be examined at all)
  kRegularFile,
  kSymbolicLink,  // replaced by a new file, never followed
  kOther,         // a directory, device, FIFO or socket: never replaced
};

// The access rights and ownership a file hands on to the file that replaces it. On POSIX the
// permission bits and the owner and group ids; a platform without owners leaves them at
// kNoOwner and keeps in `permissions` whatever access attributes it has.
struct FileAttributes {
  static constexpr int64_t kNoOwner = -1;
  uint32_t permissions = 0;
  int64_t owner = kNoOwner;
  int64_t group = kNoOwner;
  // When the file's contents last changed, in seconds since 1970-01-01 UTC; nullopt when the
  // system does not say. Read by ExamineName, never applied.
  std::optional<int64_t> modifiedSeconds;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Global memory. GlobalAlloc returns 0 when no memory is left; GlobalLock returns the block's
  // address (stable until GlobalFree) or null on failure.
  virtual GlobalHandle GlobalAlloc(uint32_t bytes) = 0;
  virtual void* GlobalLock(GlobalHandle handle) = 0;
  virtual void GlobalUnlock(GlobalHandle handle) = 0;
  virtual void GlobalFree(GlobalHandle handle) = 0;
  // The load routine's local heap; non-zero when it was set up.
  virtual int LocalInit(uint16_t segment, uint16_t start, uint16_t size) = 0;

  // Unbuffered file handles, POSIX semantics: -1 on failure with the reason (an errno value) left
  // for ErrorIndicator(). Handles are any non-negative numbers the system hands out. Read and
  // Write return the number of bytes moved. Positions and sizes are 64-bit.
  virtual int Open(const char* name, OpenMode mode) = 0;
  virtual int Close(int handle) = 0;
  virtual int64_t Seek(int handle, int64_t offset, int whence) = 0;  // SEEK_SET / SEEK_END
  virtual int Read(int handle, void* destination, int count) = 0;
  virtual int Write(int handle, const void* source, int count) = 0;
  virtual int Sync(int handle) = 0;  // force written data to the device; 0 or -1
  // Starts writing the data written so far to the device without waiting for it, so that the
  // Sync that ends a large file waits for its last stretch only. A hint: nothing to fail.
  virtual void StartSync(int handle) { (void)handle; }
  // The errno value of the last failing call made on this thread (EEXIST when CreateExclusive
  // met a taken name, whatever the system's own code for it).
  virtual int ErrorIndicator() = 0;

  // Creates a file that did not exist (never through a symbolic link), readable and writable by
  // the owner alone, and returns its handle open for reading and writing; -1 when the name is
  // taken (EEXIST) or cannot be created.
  virtual int CreateExclusive(const char* name) = 0;
  virtual int Remove(const char* name) = 0;
  // Replaces the six trailing 'X' of `pathTemplate` and creates a new directory of that name
  // that only the owner may enter (never through a symbolic link, nor in place of anything that
  // stands there); 0, or -1 with the reason for ErrorIndicator(). A writer that must hand a
  // name to code that opens it without care (following links, truncating) works in there.
  virtual int CreatePrivateDirectory(char* pathTemplate) = 0;
  // Removes an empty directory: 0 or -1.
  virtual int RemoveEmptyDirectory(const char* name) = 0;
  virtual int Rename(const char* from, const char* to) = 0;  // replaces `to` in one atomic step
  // Low 16 bits of the process identifier; fixed for the life of the process.
  virtual uint16_t ProcessNumber() = 0;

  // True when both names exist and denote one file (following symbolic links), however they are
  // spelled: "a", "./a", a hard link and a symbolic link to it are all the same file.
  virtual bool SameFile(const char* first, const char* second) = 0;
  // True when `name` denotes the very file open as `handle`, a symbolic link at the name not
  // followed: the reserved temporary file is checked so before it is renamed into place.
  virtual bool IsOpenFileAt(int handle, const char* name) = 0;
  // What stands at `name`; for a regular file also its attributes.
  virtual NameKind ExamineName(const char* name, FileAttributes& attributes) = 0;
  // The attributes a newly created file gets: on POSIX permission 0666 less the umask; owner and
  // group stay kNoOwner, so the file keeps those the system gave it when it was created.
  virtual FileAttributes NewFileAttributes() = 0;
  // Gives the open file `handle` the permission bits of `attributes` and, where the process may,
  // its owner and group. Best effort: a file system that keeps no permissions refuses, and the
  // file then keeps the owner-only access it was created with.
  virtual void ApplyAttributes(int handle, const FileAttributes& attributes) = 0;
  // The characters that end a directory part in a path: "/" on POSIX, "\\/:" on Windows.
  virtual const char* DirectorySeparators() = 0;

  // The directory for a file that belongs beside no output (a workbook made for a host that
  // takes its output in memory), with its trailing separator, written NUL-terminated into
  // `buffer`: on POSIX $TMPDIR when set and not empty, else "/tmp/"; on Windows the user's
  // temporary directory. Returns its length, or 0 when it does not fit in `size` bytes.
  virtual size_t TemporaryDirectory(char* buffer, size_t size) = 0;

  // True when the environment variable `name` is set, to any value, the empty one included. On
  // Windows the process environment, where a host sets it, not the C run-time's copy.
  virtual bool IsEnvironmentVariableSet(const char* name) = 0;
};

// The real operating system. Stateless, so one instance serves every thread.
Platform& SystemPlatform();

}  // namespace vorelkaw
