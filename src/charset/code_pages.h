// The upper halves of the single-byte code pages; bytes below 0x80 are ASCII in every one.
#pragma once

#include <array>

namespace vorelkaw {

using UpperHalf = std::array<char16_t, 128>;

// Code point of each byte 0x80 to 0xFF. Codes a page leaves undefined hold U+FFFD.
extern const UpperHalf kCp1252Upper;
extern const UpperHalf kCp437Upper;
extern const UpperHalf kCp850Upper;

}  // namespace vorelkaw
