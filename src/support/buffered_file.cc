#include "support/buffered_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "support/memory_blocks.h"

namespace vorelkaw {
namespace {

// How much of a file is written between two requests that the system start writing it to the
// device: the bytes the closing sync still has to wait for.
constexpr int64_t kStartSyncEvery = 256 * 1024;

}  // namespace

FileLayer::~FileLayer() {
  // Closing the last open file frees the table and sets capacity_ to 0, so both conditions have to
  // be tested afresh on every turn.
  for (int16_t handle = 0; handle < capacity_ && table_ != nullptr; ++handle) {
    if (table_[handle].buffer != nullptr) (void)BufClose(handle);
  }
  // An open that failed for want of a buffer keeps the table it grew, with no file to close.
  MemFree(table_);
}

int FileLayer::OpenFiles() const {
  int open = 0;
  for (int16_t handle = 0; handle < capacity_; ++handle) {
    if (table_[handle].buffer != nullptr) ++open;
  }
  return open;
}

int FileLayer::PlatformHandle(BufferedFile file) const {
  if (file < 0 || file >= capacity_ || table_[file].buffer == nullptr) return -1;
  return table_[file].handle;
}

// While there is no table, capacity_ is 0 and every index fails the range test, so a null table_
// is not read. The pointer returned holds only until the table grows or is freed.
FileLayer::FileBuffer* FileLayer::Record(BufferedFile file) {
  if (file < 0 || file >= capacity_ || table_[file].buffer == nullptr) return nullptr;
  return &table_[file];
}

int FileLayer::RawOpen(const char* name, int16_t create) {
  // An input is only read, so it is opened read-only: asking for write access would make
  // read-only documents fail to open.
  const int handle =
      platform_.Open(name, create != 0 ? OpenMode::kCreateTruncate : OpenMode::kReadRegular);
  if (handle < 0) {
    lastError_ = BE_OPEN;
    systemError_ = platform_.ErrorIndicator();
    return -1;
  }
  // Handles are binary on this platform; there is no text mode to switch off.
  return handle;
}

int FileLayer::RawClose(int handle) {
  if (platform_.Close(handle) != 0) {
    lastError_ = BE_CLOSE;
    systemError_ = platform_.ErrorIndicator();
    return -1;
  }
  return 0;
}

int64_t FileLayer::RawSeek(int handle, int64_t offset, int whence) {
  const int64_t position = platform_.Seek(handle, offset, whence);
  if (position == -1) {
    lastError_ = BE_SEEK;
    systemError_ = platform_.ErrorIndicator();
  }
  return position;
}

int FileLayer::RawRead(int handle, void* destination, int count) {
  const int result = platform_.Read(handle, destination, count);
  if (result < 0) systemError_ = platform_.ErrorIndicator();
  if (result <= 0) lastError_ = platform_.ErrorIndicator() == EBADF ? BE_BAD_HANDLE : BE_READ;
  return result;
}

// A short count is returned as it is, with the reason set, so a caller has to compare the result
// with what it asked for and not just test for -1.
int FileLayer::RawWrite(int handle, const void* source, int count) {
  const int result = platform_.Write(handle, source, count);
  if (result <= 0) {
    const int reason = platform_.ErrorIndicator();
    lastError_ = reason == EBADF ? BE_BAD_HANDLE : reason == ENOSPC ? BE_DISK_FULL : BE_WRITE;
    systemError_ = reason;
    return -1;
  }
  if (result < count) {
    lastError_ = BE_DISK_FULL;
    systemError_ = ENOSPC;  // the system took what it had room for
  }
  return result;
}

// The first free record; when all are in use the table grows by kTableGrowth records. On
// failure the table keeps its old array and capacity.
BufferedFile FileLayer::FreeRecord() {
  for (BufferedFile file = 0; file < capacity_; ++file) {
    if (table_[file].buffer == nullptr) return file;
  }
  // Summed as an int so that the limit can be tested before narrowing: from 32764 records the next
  // size would be 32768, which int16_t cannot hold.
  const int grown = capacity_ + kTableGrowth;
  const uint64_t bytes = static_cast<uint64_t>(grown) * sizeof(FileBuffer);
  if (grown > INT16_MAX || bytes > kMaxBlockSize) return -1;
  auto* table = static_cast<FileBuffer*>(MemAlloc(platform_, static_cast<uint32_t>(bytes)));
  if (table == nullptr) return -1;
  if (capacity_ != 0)
    std::memcpy(table, table_, sizeof(FileBuffer) * static_cast<size_t>(capacity_));
  // A null buffer is what marks a record free, so the new records need it before any scan of the
  // table looks at them.
  for (int slot = capacity_; slot < grown; ++slot) {
    table[slot] = FileBuffer{0, nullptr, nullptr, 0, 0, 0, false, -1};
  }
  // Growing moves the records. BufferedFile indexes stay valid, but a FileBuffer pointer kept
  // across an open or attach would dangle.
  MemFree(table_);
  table_ = table;
  const BufferedFile first = capacity_;
  capacity_ = static_cast<int16_t>(grown);
  return first;
}

BufferedFile FileLayer::Buffer(int handle, bool ownsHandle) {
  const BufferedFile file = FreeRecord();
  // FreeRecord only finds a record; storing the buffer in it is what claims it. When this
  // allocation fails, the record is therefore still free and needs no undoing.
  char* buffer = file >= 0 ? static_cast<char*>(MemAlloc(platform_, kFileBufferSize)) : nullptr;
  if (buffer == nullptr) {
    lastError_ = BE_NO_MEMORY;
    return -1;
  }
  // A new record starts as an empty read buffer at logical position 0, wherever an attached handle
  // stands; a first BufWrite seeks to that position before it buffers anything.
  table_[file] = FileBuffer{0, buffer, buffer, 0, 1, kFileBufferSize, ownsHandle, handle};
  return file;
}

BufferedFile FileLayer::BufOpen(const char* name, int16_t create) {
  const int handle = RawOpen(name, create);
  if (handle < 0) return -1;
  const BufferedFile file = Buffer(handle, true);
  if (file < 0) {
    (void)RawClose(handle);
    // Set again because a failed RawClose would have left BE_CLOSE in place of the real reason.
    lastError_ = BE_NO_MEMORY;
  }
  return file;
}

BufferedFile FileLayer::BufAttach(int handle) { return Buffer(handle, false); }

int16_t FileLayer::BufFlush(BufferedFile file) {
  FileBuffer* record = Record(file);
  if (record == nullptr) {
    lastError_ = BE_BAD_HANDLE;
    return -1;
  }
  // Bytes read in advance are left alone here, so BufRead can flush on every call without losing
  // them.
  if (record->clean == 1) return 0;
  // In writing, count is the free room: with 1500 of 2048 bytes free, 548 are waiting.
  const int pending = record->size - record->count;
  if (pending != 0 && RawWrite(record->handle, record->buffer, pending) != pending) return -1;
  record->clean = 1;
  // The written bytes are gone from the buffer, and a count of 0 makes the next read refill it.
  record->count = 0;
  return 0;
}

// Called only when count is 0; at the end of the file or on failure it stays 0, so a later read
// asks the platform again.
int FileLayer::Refill(FileBuffer& record) {
  const int got = RawRead(record.handle, record.buffer, record.size);
  if (got > 0) {
    record.count = static_cast<int16_t>(got);
    record.cursor = record.buffer;
  }
  return got;
}

int16_t FileLayer::BufRead(BufferedFile file, void* destination, int16_t count) {
  // The flush also checks the file: it fails for one that is not open, so the table access below
  // is within range. BufSeek and BufSync lean on the same check.
  if (BufFlush(file) == -1) return -1;
  if (count <= 0) return 0;
  FileBuffer& record = table_[file];
  auto* target = static_cast<char*>(destination);
  int16_t total = 0;
  while (count > 0) {
    if (record.count == 0) {
      const int got = Refill(record);
      if (got <= 0) return static_cast<int16_t>(got);
    }
    const int16_t step = std::min(count, record.count);
    std::memcpy(target, record.cursor, static_cast<size_t>(step));
    record.position += step;
    record.cursor += step;
    target += step;
    total = static_cast<int16_t>(total + step);
    record.count = static_cast<int16_t>(record.count - step);
    count = static_cast<int16_t>(count - step);
  }
  return total;
}

int16_t FileLayer::BufFill(BufferedFile file, char*& start) {
  if (BufFlush(file) == -1) return -1;
  FileBuffer& record = table_[file];
  if (record.count == 0) {
    const int got = Refill(record);
    if (got <= 0) return static_cast<int16_t>(got);
  }
  start = record.cursor;
  return record.count;
}

int16_t FileLayer::BufReadUntil(BufferedFile file, char* destination, int16_t limit, char stop) {
  FileBuffer* open = Record(file);
  if (open == nullptr || (open->clean == 0 && BufFlush(file) == -1)) return -1;
  FileBuffer& record = *open;
  int16_t total = 0;
  while (total < limit) {
    if (record.count == 0) {
      const int got = Refill(record);
      // A failure is reported even after a partial copy: asked again, the system might succeed
      // and the error would be lost with the bytes it swallowed.
      if (got < 0) return -1;
      if (got == 0) return total;
    }
    const auto room = static_cast<size_t>(std::min<int>(limit - total, record.count));
    const void* found = std::memchr(record.cursor, stop, room);
    // A stop byte at offset 3 gives a step of 4. Without one the whole stretch is taken, and the
    // loop goes on into a refill if the limit allows.
    const size_t step =
        found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - record.cursor) + 1
                         : room;
    std::memcpy(destination + total, record.cursor, step);
    record.position += static_cast<int64_t>(step);
    record.cursor += step;
    record.count = static_cast<int16_t>(record.count - static_cast<int16_t>(step));
    total = static_cast<int16_t>(total + static_cast<int16_t>(step));
    if (found != nullptr) break;
  }
  return total;
}

int16_t FileLayer::WriteThroughBuffer(BufferedFile file, const void* source, int16_t count) {
  FileBuffer* found = Record(file);
  if (found == nullptr) {
    lastError_ = BE_BAD_HANDLE;
    return -1;
  }
  FileBuffer& record = *found;
  if (record.clean == 1) {
    // Brings the platform's position back to the logical one, dropping any read-ahead.
    (void)BufSeek(file, record.position, 0);
    record.clean = 0;
    record.count = record.size;
    record.cursor = record.buffer;
  }
  if (count <= 0) return 0;
  const auto* from = static_cast<const char*>(source);
  int16_t total = 0;
  while (count > 0) {
    const int16_t step = std::min(count, record.count);
    std::memcpy(record.cursor, from, static_cast<size_t>(step));
    record.position += step;
    record.cursor += step;
    from += step;
    total = static_cast<int16_t>(total + step);
    record.count = static_cast<int16_t>(record.count - step);
    count = static_cast<int16_t>(count - step);
    if (record.count == 0) {
      // A short write answers -1 like a failed one: its count could equal what this call was
      // asked to write, and the caller would take the lost bytes for written.
      if (RawWrite(record.handle, record.buffer, record.size) != record.size) return -1;
      if (record.position % kStartSyncEvery < record.size) platform_.StartSync(record.handle);
      record.count = record.size;
      record.cursor = record.buffer;
    }
  }
  return total;
}

int64_t FileLayer::BufSeek(BufferedFile file, int64_t offset, int16_t whence) {
  if (BufFlush(file) == -1) return -1;
  FileBuffer& record = table_[file];
  int64_t result = -1;
  switch (whence) {
    case 0:
      result = RawSeek(record.handle, offset, SEEK_SET);
      break;
    case 1:
      // Counted from the logical position, since the platform's may be further on: after 10 of
      // 2048 buffered bytes were delivered, an offset of 5 must lead to 15, not 2053.
      result = RawSeek(record.handle, record.position + offset, SEEK_SET);
      break;
    case 2:
      result = RawSeek(record.handle, offset, SEEK_END);
      break;
    default:
      lastError_ = BE_SEEK;
      return -1;
  }
  // When the seek is refused, the logical position and the bytes read in advance stay as they were
  // and still match each other.
  if (result != -1) {
    record.position = result;
    // What the buffer held belonged to the old position: the next read refills it.
    record.count = 0;
  }
  return result;
}

int64_t FileLayer::BufTell(BufferedFile file) {
  const FileBuffer* record = Record(file);
  return record != nullptr ? record->position : -1;
}

int16_t FileLayer::BufSync(BufferedFile file) {
  // The platform can only put on the device what it has been given, so the buffered bytes go
  // first.
  if (BufFlush(file) != 0) return -1;
  if (platform_.Sync(table_[file].handle) != 0) {
    lastError_ = BE_WRITE;
    return -1;
  }
  return 0;
}

int16_t FileLayer::BufClose(BufferedFile file) {
  FileBuffer* record = Record(file);
  if (record == nullptr) {
    lastError_ = BE_BAD_HANDLE;
    return -1;
  }
  int16_t result = BufFlush(file) == 0 ? 0 : -1;
  // If the flush and the close both fail, the close's reason is the one left in lastError_.
  if (record->ownsHandle && RawClose(record->handle) != 0) result = -1;
  MemFree(record->buffer);
  // This frees the record and has to come before the scan below, which would otherwise count this
  // file as open and keep the table.
  record->buffer = nullptr;
  bool anyOpen = false;
  for (BufferedFile other = 0; other < capacity_; ++other) {
    if (table_[other].buffer != nullptr) anyOpen = true;
  }
  // With no file open the layer holds no memory; the next open builds a table of 4 records from
  // capacity 0.
  if (!anyOpen) {
    MemFree(table_);
    table_ = nullptr;
    capacity_ = 0;
  }
  return result;
}

}  // namespace vorelkaw
