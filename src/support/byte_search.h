// Finding one byte in a short stretch of memory, and copying up to it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorelkaw {

// Up to this many bytes are looked at one by one before the library search takes over. The
// stretches between the codes of a formatted document are a few bytes long: a plain loop has
// found the byte before a library call would have set up its vector search.
inline constexpr size_t kShortSearch = 16;
// Up to this many bytes are read eight at a time before the library search takes over: enough
// for the longest body of formatted text, an SPF with its font name and size.
inline constexpr size_t kWordSearch = 24;

// The first `wanted` among the `count` bytes at `from`, or null; `Text` is char or const char.
template <typename Text>
Text* FindByte(Text* from, size_t count, char wanted) {
  const size_t shortPart = count < kShortSearch ? count : kShortSearch;
  for (size_t at = 0; at < shortPart; ++at) {
    if (from[at] == wanted) return from + at;
  }
  if (count == shortPart) return nullptr;
  return static_cast<Text*>(std::memchr(from + shortPart, wanted, count - shortPart));
}

// The high bit of every byte of `word` that equals `wanted`, and of no other byte.
inline uint64_t ByteMarks(uint64_t word, char wanted) {
  constexpr uint64_t kLowBits = 0x7F7F'7F7F'7F7F'7F7F;
  const uint64_t x = word ^ (0x0101'0101'0101'0101 * static_cast<unsigned char>(wanted));
  // A byte's low seven bits plus 0x7F reach its high bit unless they are all 0; no carry leaves
  // a byte.
  return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// The eight bytes at `from` as one word whose low byte is the first in memory, on any machine:
// the lowest mark of ByteMarks is then the first byte marked.
inline uint64_t LoadFirstLow(const char* from) {
  uint64_t word;
  std::memcpy(&word, from, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The place of the byte that the lowest mark of `marks` (from ByteMarks over a word from
// LoadFirstLow, not 0) marks.
inline size_t LowestMarkedByte(uint64_t marks) {
  return static_cast<size_t>(std::countr_zero(marks)) / 8;
}

// Where the first `stop` lies in the eight bytes of `word` as they stand in memory, or 8.
inline size_t StopInWord(uint64_t word, char stop) {
  constexpr uint64_t kOnes = 0x0101'0101'0101'0101;
  const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(stop));
  // The high bit of every byte that is 0 in x; a borrow can mark a byte above a true 0 as well,
  // never one below the first, so the lowest (in memory: first) mark is exact.
  const uint64_t marks = (x - kOnes) & ~x & (kOnes << 7);
  if (marks == 0) return 8;
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(marks)) / 8;
  } else {
    return static_cast<size_t>(std::countl_zero(marks)) / 8;
  }
}

// The bytes at `from` up to and including the first `stop` among the first `count` of them, when
// it lies among the first kWordSearch: how many that is, or 0. With `kCopy` they are also copied
// to `destination`, which may then receive any of those bytes, also after the `stop`: they are
// read (and copied) eight at a time, as runs and bodies between codes are a few bytes long.
// `nulFree` tells whether the bytes before the `stop` are known to hold no NUL: looked for in
// those words only, it is false when the `stop` lies beyond them.
template <bool kCopy>
inline size_t NearThroughByte(char* destination, const char* from, size_t count, char stop,
                              bool& nulFree) {
  nulFree = true;
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= count && at < kWordSearch; at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, from + at, sizeof word);
    if constexpr (kCopy) std::memcpy(destination + at, &word, sizeof word);
    const size_t stopAt = StopInWord(word, stop);
    const size_t nulAt = StopInWord(word, '\0');
    if (stopAt < sizeof word) {
      nulFree = nulFree && nulAt > stopAt;
      return at + stopAt + 1;
    }
    nulFree = nulFree && nulAt == sizeof word;
  }
  nulFree = false;
  const size_t shortPart = count < kWordSearch ? count : kWordSearch;
  for (; at < shortPart; ++at) {
    if constexpr (kCopy) destination[at] = from[at];
    if (from[at] == stop) return at + 1;
  }
  return 0;
}

// The same among all `count` bytes, the library search taking over after the first kWordSearch.
template <bool kCopy>
inline size_t ThroughByte(char* destination, const char* from, size_t count, char stop,
                          bool& nulFree) {
  if (const size_t near = NearThroughByte<kCopy>(destination, from, count, stop, nulFree);
      near != 0) {
    return near;
  }
  if (count <= kWordSearch) return 0;
  const void* found = std::memchr(from + kWordSearch, stop, count - kWordSearch);
  if (found == nullptr) return 0;
  const size_t through = static_cast<size_t>(static_cast<const char*>(found) - from) + 1;
  if constexpr (kCopy) {
    std::memcpy(destination + kWordSearch, from + kWordSearch, through - kWordSearch);
  }
  return through;
}

// Copies the bytes through the first `stop`, as ThroughByte tells them, and whether they are
// known to hold no NUL before it.
inline size_t CopyThroughByte(char* destination, const char* from, size_t count, char stop,
                              bool& nulFree) {
  return ThroughByte<true>(destination, from, count, stop, nulFree);
}

// Copies the bytes through the first `stop`, as ThroughByte tells them.
inline size_t CopyThroughByte(char* destination, const char* from, size_t count, char stop) {
  bool nulFree = false;
  return CopyThroughByte(destination, from, count, stop, nulFree);
}

// The length through the first `stop`, as ThroughByte tells it, without a copy.
inline size_t LengthThroughByte(const char* from, size_t count, char stop) {
  bool nulFree = false;
  return ThroughByte<false>(nullptr, from, count, stop, nulFree);
}

// The same when the `stop` lies among the first kWordSearch bytes, else 0.
inline size_t NearLengthThroughByte(const char* from, size_t count, char stop) {
  bool nulFree = false;
  return NearThroughByte<false>(nullptr, from, count, stop, nulFree);
}

}  // namespace vorelkaw
