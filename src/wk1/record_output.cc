/*
 * Serialises output values as little-endian bytes. The Put functions all end in PutBytes, which
 * writes to state.output and turns a short write into ST_WRITE_ERROR. RecordBytes gathers a header
 * and body in its own buffer, then hands them over in a single write.
 */
#include "wk1/record_output.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "driver/conversion_state.h"

namespace vorelkaw {
namespace {

// Shifts rather than copies the value's storage, so the bytes do not depend on host order.
uint8_t* StoreWord(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFF);
  at[1] = static_cast<uint8_t>(value >> 8);
  return at + 2;
}

// The bits stay unchanged and the lowest byte goes first: 1.0, with bits 0x3FF0000000000000,
// becomes six zero bytes, then F0 and 3F.
uint8_t* StoreDouble(uint8_t* at, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
  return at + 8;
}

constexpr std::array<uint8_t, kZeroBlockSize> kZeroBlock{};

}  // namespace

StatusCode PutBytes(ConversionState& state, const void* data, int16_t count) {
  const int16_t asked = std::max<int16_t>(count, 0);
  return state.files.BufWrite(state.output, data, asked) == asked ? ST_OK : ST_WRITE_ERROR;
}

StatusCode PutWord(ConversionState& state, uint16_t value) {
  std::array<uint8_t, 2> bytes;
  StoreWord(bytes.data(), value);
  return PutBytes(state, bytes.data(), 2);
}

StatusCode PutByte(ConversionState& state, uint16_t value) {
  const auto byte = static_cast<uint8_t>(value & 0xFF);
  return PutBytes(state, &byte, 1);
}

StatusCode PutZeros(ConversionState& state, int16_t count) {
  while (count > 0) {
    // Capped at the size of kZeroBlock, so that a long run is written in several passes and none
    // reads beyond the array.
    const int16_t block = std::min(count, kZeroBlockSize);
    if (StatusCode st = PutBytes(state, kZeroBlock.data(), block); st != ST_OK) return st;
    count = static_cast<int16_t>(count - block);
  }
  return ST_OK;
}

StatusCode PutDouble(ConversionState& state, double value) {
  std::array<uint8_t, 8> bytes;
  StoreDouble(bytes.data(), value);
  return PutBytes(state, bytes.data(), 8);
}

StatusCode PutRecordHeader(ConversionState& state, uint16_t opcode, uint16_t length) {
  return RecordBytes(opcode, length).Put(state);
}

// The length is stored as given, not derived from what is added later, so the caller must work it
// out first and follow the header with exactly that many body bytes.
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

// Requires count to be at least 0 and the bytes to fit in bytes_ after size_.
void RecordBytes::AddBytes(const void* data, int16_t count) {
  std::memcpy(bytes_.data() + size_, data, static_cast<size_t>(count));
  size_ = static_cast<int16_t>(size_ + count);
}

StatusCode RecordBytes::Put(ConversionState& state) const {
  return PutBytes(state, bytes_.data(), size_);
}

}  // namespace vorelkaw
