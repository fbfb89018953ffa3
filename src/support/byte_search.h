// Finding one byte in a short stretch of memory, and copying up to it.
#pragma once

#include <cstddef>
#include <cstring>

namespace vorelkaw {

// Up to this many bytes are looked at one by one before the library search takes over. The
// stretches between the codes of a formatted document are a few bytes long: a plain loop has
// found the byte before a library call would have set up its vector search.
inline constexpr size_t kShortSearch = 16;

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

// Copies the bytes at `from` up to and including the first `stop` among the first `count` of
// them to `destination` and returns how many that was, or 0 when there is no `stop` among them;
// `destination` may then have received up to `count` of the bytes.
inline size_t CopyThroughByte(char* destination, const char* from, size_t count, char stop) {
  const size_t shortPart = count < kShortSearch ? count : kShortSearch;
  for (size_t at = 0; at < shortPart; ++at) {
    destination[at] = from[at];
    if (from[at] == stop) return at + 1;
  }
  if (count == shortPart) return 0;
  const void* found = std::memchr(from + shortPart, stop, count - shortPart);
  if (found == nullptr) return 0;
  const size_t copied = static_cast<size_t>(static_cast<const char*>(found) - from) + 1;
  std::memcpy(destination + shortPart, from + shortPart, copied - shortPart);
  return copied;
}

}  // namespace vorelkaw
