// Buffered files: handle-based file access with one 2048-byte buffer per open file, over the
// platform's unbuffered handles. Answers in the manner of the run-time library: -1 or a short
// count on failure, with a negative reason code kept in BufLastError().
//
// A FileLayer belongs to one conversion: its file table, its open counts and its last error are
// never shared, so conversions on different threads cannot disturb each other.
#pragma once

#include <cstdint>
#include <cstring>

#include "support/byte_search.h"
#include "support/platform.h"

namespace vorelkaw {

// A file of the layer: the index of its record in the layer's table, -1 for failure. It is not
// the platform handle: a host may hold thousands of descriptors, and a conversion needs only a
// record for each of the two files it has open.
using BufferedFile = int;

// Reasons left in BufLastError(). Success never clears it.
enum BufferedError : int16_t {
  BE_NO_MEMORY = -3,     // no memory for a larger table or a buffer
  BE_OPEN = -925,        // the platform could not open the file
  BE_CLOSE = -926,       // the platform could not close the handle
  BE_SEEK = -927,        // the platform could not seek
  BE_READ = -801,        // a read delivered nothing (end of file or failure)
  BE_WRITE = -802,       // a write delivered nothing
  BE_BAD_HANDLE = -803,  // a read or write delivered nothing: bad file handle
  BE_DISK_FULL = -804,   // a write delivered nothing for lack of space, or fewer bytes than asked
  BE_RENAME = -930,      // the rename that puts the finished output in place failed
};

inline constexpr int16_t kFileBufferSize = 2048;
inline constexpr int16_t kTableGrowth = 4;

class FileLayer {
 public:
  explicit FileLayer(Platform& platform) : platform_(platform) {}
  FileLayer(const FileLayer&) = delete;
  FileLayer& operator=(const FileLayer&) = delete;
  // Closes what is still open, ignoring errors: success paths call BufClose themselves.
  ~FileLayer();

  // Opens `name`: with create 0 an existing file for reading; otherwise for reading and writing,
  // created if missing and cut to length 0. Returns the file, or -1 with BE_OPEN (the platform
  // refused) or BE_NO_MEMORY (no table or buffer; the handle is closed again).
  BufferedFile BufOpen(const char* name, int16_t create);

  // Buffers the platform handle `handle`, which stays the caller's: BufClose writes out what is
  // buffered and releases the record but leaves the handle open. Returns the file, or -1 with
  // BE_NO_MEMORY.
  BufferedFile BufAttach(int handle);

  // Writes out what is buffered, closes the handle and releases the record (whatever the flush
  // and the close did). Returns 0, or -1 when the flush or the close failed.
  int16_t BufClose(BufferedFile file);

  // Flushes, then moves the logical position: whence 0 from the start, 1 from the logical
  // position, 2 from the end. Returns the new position or -1. Positions are 64-bit: an input
  // may be larger than 2 GiB.
  int64_t BufSeek(BufferedFile file, int64_t offset, int16_t whence);

  // Copies up to `count` bytes to `destination`. With count 1: 1 when a byte was delivered, 0 at
  // the end of the file, -1 on failure. A count of 0 returns 0.
  int16_t BufRead(BufferedFile file, void* destination, int16_t count);

  // Copies bytes up to and including the first `stop` byte, at most `limit` of them, and stops
  // early only at the end of the file or a failure. Returns the number copied, 0 at the end of
  // the file when nothing was copied (a later call reports an end met after a partial copy),
  // and -1 on failure, even when some bytes were copied. Same bytes, positions and platform
  // calls as reading one byte at a time.
  int16_t BufReadUntil(BufferedFile file, char* destination, int16_t limit, char stop);

  // The bytes buffered for reading and not yet delivered: points `start` at them and returns
  // their number. 0 when none are buffered or the file is not open for reading (not open, or
  // written bytes wait in its buffer). Delivers nothing and never calls the platform.
  int16_t BufPeek(BufferedFile file, char*& start) {
    if (file < 0 || file >= capacity_) return 0;
    const FileBuffer& record = table_[file];
    if (record.buffer == nullptr || record.clean == 0) return 0;
    start = record.cursor;
    return record.count;
  }

  // BufPeek after filling an empty buffer with a read of its size: the number of bytes buffered,
  // 0 at the end of the file, -1 on failure (BufRead's codes). Delivers nothing, so a caller may
  // look at what a file begins with and leave it all to be read.
  int16_t BufFill(BufferedFile file, char*& start);

  // Delivers the first `count` of the bytes BufPeek pointed at, as reading them would: they are
  // the caller's until the next call on `file` (which may refill the buffer), and may be
  // changed, since a seek drops what the buffer holds. Requires: no other call on `file` since
  // that BufPeek, and 0 <= count <= its answer.
  void BufDeliverPeeked(BufferedFile file, int16_t count) {
    FileBuffer& record = table_[file];
    record.position += count;  // 64-bit: an input may be larger than 2 GiB
    record.cursor += count;
    record.count = static_cast<int16_t>(record.count - count);
  }

  // BufReadUntil for the common case, inline: when a `stop` byte lies within the bytes already
  // buffered and within `limit`, copies up to and including it and returns the number copied.
  // Otherwise returns 0 and consumes nothing (`destination` may have received up to `limit`
  // bytes); BufReadUntil then does what needs a refill, a flush or an error. Never calls the
  // platform.
  int16_t BufTakeThrough(BufferedFile file, char* destination, int16_t limit, char stop) {
    char* start = nullptr;
    const int16_t buffered = BufPeek(file, start);
    const int16_t room = limit < buffered ? limit : buffered;
    if (room <= 0) return 0;
    const auto step =
        static_cast<int16_t>(CopyThroughByte(destination, start, static_cast<size_t>(room), stop));
    BufDeliverPeeked(file, step);
    return step;
  }

  // BufTakeThrough without the copy: when a `stop` byte lies within the bytes already buffered
  // and within `limit`, delivers up to and including it (as BufDeliverPeeked), points `start` at
  // where those bytes lie in the buffer and returns their number. Otherwise returns 0 and
  // consumes nothing. Never calls the platform.
  int16_t BufSpanThrough(BufferedFile file, int16_t limit, char stop, char*& start) {
    char* buffered = nullptr;
    const int16_t count = BufPeek(file, buffered);
    const int16_t room = limit < count ? limit : count;
    if (room <= 0) return 0;
    const auto step =
        static_cast<int16_t>(LengthThroughByte(buffered, static_cast<size_t>(room), stop));
    if (step == 0) return 0;
    start = buffered;
    BufDeliverPeeked(file, step);
    return step;
  }

  // Buffers `count` bytes; a full buffer goes to the platform at once. Returns count, or -1
  // when writing out a full buffer failed or came up short (BE_DISK_FULL for a short write).
  // Inline for the common case, a write into a buffer already writing that leaves room after it.
  int16_t BufWrite(BufferedFile file, const void* source, int16_t count) {
    if (file >= 0 && file < capacity_) {
      FileBuffer& record = table_[file];
      if (record.buffer != nullptr && record.clean == 0 && count > 0 && count < record.count) {
        std::memcpy(record.cursor, source, static_cast<size_t>(count));
        record.position += count;
        record.cursor += count;
        record.count = static_cast<int16_t>(record.count - count);
        return count;
      }
    }
    return WriteThroughBuffer(file, source, count);
  }

  // Writes out the bytes waiting in the buffer. Returns 0, or -1 when the raw write failed or
  // took only part of them (BE_DISK_FULL): a short flush has lost bytes as surely as a failed one.
  int16_t BufFlush(BufferedFile file);

  // The logical position, or -1 for a file that is not open.
  int64_t BufTell(BufferedFile file);

  // Flushes and asks the platform to put the file's data on the device. 0 or -1.
  int16_t BufSync(BufferedFile file);

  int16_t BufLastError() const { return lastError_; }
  void SetLastError(int16_t reason) { lastError_ = reason; }
  // The system's own reason (an errno value) behind the last platform call of this layer that
  // failed with one, or that a caller recorded with SetSystemError; 0 while there was none. A
  // read that met the end of the file is no failure of the system and leaves it as it was.
  int SystemError() const { return systemError_; }
  void SetSystemError(int reason) { systemError_ = reason; }

  // Capacity of the file table (records), for tests of its growth.
  int16_t TableCapacity() const { return capacity_; }
  // The platform handle of an open file, or -1.
  int PlatformHandle(BufferedFile file) const;
  // Number of files open through this layer.
  int OpenFiles() const;

  Platform& platform() { return platform_; }

 private:
  struct FileBuffer {
    int64_t position;  // offset of the next byte the caller reads or writes
    char* buffer;      // from MemAlloc; null marks a free record
    char* cursor;      // next byte to deliver (reading) or to fill (writing)
    int16_t count;     // reading: bytes not yet delivered; writing: free bytes left
    int16_t clean;     // 1: nothing waits to be written
    int16_t size;      // kFileBufferSize
    bool ownsHandle;   // false for an attached handle, which BufClose leaves open
    int handle;        // the platform's handle
  };

  int RawOpen(const char* name, int16_t create);
  int RawClose(int handle);
  int64_t RawSeek(int handle, int64_t offset, int whence);
  int RawRead(int handle, void* destination, int count);
  int RawWrite(int handle, const void* source, int count);
  // A free record, growing the table when every record is in use; -1 when it cannot grow.
  BufferedFile FreeRecord();
  BufferedFile Buffer(int handle, bool ownsHandle);
  // Reads a whole buffer's worth into an empty buffer; the raw read's result.
  int Refill(FileBuffer& record);
  FileBuffer* Record(BufferedFile file);
  // BufWrite for every case.
  int16_t WriteThroughBuffer(BufferedFile file, const void* source, int16_t count);

  Platform& platform_;
  FileBuffer* table_ = nullptr;  // MemAlloc'd array of capacity_ records
  int16_t capacity_ = 0;
  int16_t lastError_ = 0;
  int systemError_ = 0;
};

}  // namespace vorelkaw
