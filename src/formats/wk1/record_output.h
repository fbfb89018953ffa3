// Record output: the only code that turns worksheet values into bytes of the output file. It
// knows byte order and nothing of record meanings: 16-bit values go low byte first, doubles as
// IEEE 754 binary64 least significant byte first, whatever the host's own byte order.
#pragma once

#include <array>
#include <cstdint>

#include "support/output_sink.h"
#include "support/status.h"

namespace vorelkaw {

// What the primitives write to: the output file.
using RecordSink = OutputSink;

// Each primitive hands its bytes to the buffered file layer in one write on `sink.handle`, and
// returns ST_OK when the layer took exactly the bytes asked for, ST_WRITE_ERROR otherwise (a
// failed or short write). Nothing is retried or undone: bytes already taken stay taken.

// Two bytes: the low 8 bits of `value`, then the high 8 bits.
StatusCode PutWord(const RecordSink& sink, uint16_t value);

// One byte: the low 8 bits of `value`.
StatusCode PutByte(const RecordSink& sink, uint16_t value);

// `count` zero bytes; nothing (and ST_OK) for a count of 0 or less. Zeros go out in blocks of up
// to kZeroBlockSize bytes, stopping at the first block that fails.
StatusCode PutZeros(const RecordSink& sink, int16_t count);
inline constexpr int16_t kZeroBlockSize = 512;

// The `count` bytes at `data`, as they are. A count of 0 or less makes an empty buffered write,
// which takes nothing and gives ST_OK on an open output. Requires: `data` points to `count`
// readable bytes.
StatusCode PutBytes(const RecordSink& sink, const void* data, int16_t count);

// The 8 bytes of `value` in IEEE 754 binary64, least significant byte first.
StatusCode PutDouble(const RecordSink& sink, double value);

// Opcode, then body length: the 4-byte frame in front of every record's body.
StatusCode PutRecordHeader(const RecordSink& sink, uint16_t opcode, uint16_t length);

// A small record, or a piece of one, assembled in a local array so that it reaches the file in a
// single buffered write instead of one write per field. Same byte order as the primitives.
class RecordBytes {
 public:
  static constexpr int16_t kCapacity = 256;

  // Starts empty, for a piece of a record's body.
  RecordBytes() = default;
  // Starts a whole record with its frame: `opcode`, then the body `length`.
  RecordBytes(uint16_t opcode, uint16_t length);

  // Requires for every Add: the record stays within kCapacity bytes.
  void AddWord(uint16_t value);
  void AddByte(uint16_t value);
  void AddDouble(double value);
  // Requires: `data` points to `count` readable bytes, count >= 0.
  void AddBytes(const void* data, int16_t count);

  int16_t size() const { return size_; }
  const uint8_t* data() const { return bytes_.data(); }

  // Writes what has been added with one PutBytes: ST_OK or ST_WRITE_ERROR.
  StatusCode Put(const RecordSink& sink) const;

 private:
  std::array<uint8_t, kCapacity> bytes_;  // only the first size_ bytes are meaningful
  int16_t size_ = 0;
};

}  // namespace vorelkaw
