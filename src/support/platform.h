// The seam between the library and the operating system. Everything in the library that touches
// memory from the system, a file handle or a file name goes through a Platform, so tests can hand
// in one that fails a chosen call and a host can run several conversions side by side.
#pragma once

#include <cstdint>

namespace vorelkaw {

// Handle of a block of the platform's global memory; 0 means "none".
using GlobalHandle = uintptr_t;

enum class OpenMode : uint8_t {
  kReadOnly,        // an existing file, for reading
  // Read-write, created if missing (permission 0666 less umask), cut to length 0; never opened
  // through a symbolic link, so a link planted at the name cannot redirect the output.
  kCreateTruncate,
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
  // for ErrorIndicator(). Read and Write return the number of bytes moved.
  virtual int Open(const char* name, OpenMode mode) = 0;
  virtual int Close(int handle) = 0;
  virtual int32_t Seek(int handle, int32_t offset, int whence) = 0;  // whence: SEEK_SET / SEEK_END
  virtual int Read(int handle, void* destination, int count) = 0;
  virtual int Write(int handle, const void* source, int count) = 0;
  virtual int Sync(int handle) = 0;  // force written data to the device; 0 or -1
  // The errno value of the last failing call made on this thread.
  virtual int ErrorIndicator() = 0;

  // File names. CreateExclusive creates an empty file that did not exist (never through a
  // symbolic link) and returns 0, or -1 when the name is taken or cannot be created.
  virtual int CreateExclusive(const char* name) = 0;
  virtual int Remove(const char* name) = 0;
  virtual int Rename(const char* from, const char* to) = 0;  // replaces `to` in one atomic step
  // True when the name is present or the system refuses access to it.
  virtual bool Exists(const char* name) = 0;
  // Low 16 bits of the process identifier; fixed for the life of the process.
  virtual uint16_t ProcessNumber() = 0;
};

// The real operating system. Stateless, so one instance serves every thread.
Platform& SystemPlatform();

}  // namespace vorelkaw
