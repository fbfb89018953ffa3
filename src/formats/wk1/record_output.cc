/*
 * Turns words, doubles and runs of zeros into little-endian bytes for the sink's buffered write.
 * Output from both the Put functions and RecordBytes ends in PutBytes, the one place where a short
 * or failed write becomes ST_WRITE_ERROR. RecordBytes gathers fields in its own array, and none of
 * them reach the sink until its Put is called.
 */
#include "formats/wk1/record_output.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vorelkaw {
namespace {

// A little-endian host stores the value as it is; any other gets it shifted into that order.
uint8_t* StoreWord(uint8_t* at, uint16_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    // Copied bytewise because `at` can be an odd address, as after an AddByte.
    std::memcpy(at, &value, 2);
  } else {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
  }
  return at + 2;
}

uint8_t* StoreDouble(uint8_t* at, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &bits, 8);
  } else {
    // For 1.0, bits 0x3FF0000000000000, this stores six zero bytes, then 0xF0 and 0x3F.
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  return at + 8;
}

constexpr std::array<uint8_t, kZeroBlockSize> kZeroBlock{};

}  // namespace

StatusCode PutBytes(const RecordSink& sink, const void* data, int16_t count) {
  // A negative count becomes 0, so the comparison below expects 0 bytes taken.
  const int16_t asked = std::max<int16_t>(count, 0);
  return sink.files.BufWrite(sink.handle, data, asked) == asked ? ST_OK : ST_WRITE_ERROR;
}

StatusCode PutWord(const RecordSink& sink, uint16_t value) {
  std::array<uint8_t, 2> bytes;
  StoreWord(bytes.data(), value);
  return PutBytes(sink, bytes.data(), 2);
}

StatusCode PutByte(const RecordSink& sink, uint16_t value) {
  const auto byte = static_cast<uint8_t>(value & 0xFF);
  return PutBytes(sink, &byte, 1);
}

StatusCode PutZeros(const RecordSink& sink, int16_t count) {
  while (count > 0) {
    // A block never exceeds kZeroBlock, so 1000 zeros go out as 512 and then 488.
    const int16_t block = std::min(count, kZeroBlockSize);
    if (StatusCode st = PutBytes(sink, kZeroBlock.data(), block); st != ST_OK) return st;
    count = static_cast<int16_t>(count - block);
  }
  return ST_OK;
}

StatusCode PutDouble(const RecordSink& sink, double value) {
  std::array<uint8_t, 8> bytes;
  StoreDouble(bytes.data(), value);
  return PutBytes(sink, bytes.data(), 8);
}

StatusCode PutRecordHeader(const RecordSink& sink, uint16_t opcode, uint16_t length) {
  // Sends only the four frame bytes; the caller must follow with exactly `length` body bytes.
  return RecordBytes(opcode, length).Put(sink);
}

// `length` counts the body without these four bytes and is not checked against what is added
// later.
RecordBytes::RecordBytes(uint16_t opcode, uint16_t length) {
  AddWord(opcode);
  AddWord(length);
}

void RecordBytes::AddWord(uint16_t value) {
  StoreWord(bytes_.data() + size_, value);
  size_ = static_cast<int16_t>(size_ + 2);
}

void RecordBytes::AddByte(uint16_t value) {
  bytes_[static_cast<size_t>(size_)] = static_cast<uint8_t>(value & 0xFF);
  size_ = static_cast<int16_t>(size_ + 1);
}

void RecordBytes::AddDouble(double value) {
  StoreDouble(bytes_.data() + size_, value);
  size_ = static_cast<int16_t>(size_ + 8);
}

void RecordBytes::AddBytes(const void* data, int16_t count) {
  std::memcpy(bytes_.data() + size_, data, static_cast<size_t>(count));
  size_ = static_cast<int16_t>(size_ + count);
}

StatusCode RecordBytes::Put(const RecordSink& sink) const {
  return PutBytes(sink, bytes_.data(), size_);
}

}  // namespace vorelkaw
