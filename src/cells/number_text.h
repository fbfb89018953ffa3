// Small in-place edits of a NUL-terminated working text, and the two conversions of its leading
// number. Number recognition takes a cell text apart with these; none of them allocates or looks at
// the process locale.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorelkaw {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes all leading and trailing blanks (0x20, not tabs); then, when the text starts with "-" or
// "+" followed by a blank, deletes that one blank, so "- 7" reads as "-7".
void TrimBlanks(char* text);

// Removes every `c` from `text`, which closes up. A NUL `c` removes nothing.
void RemoveEveryChar(char* text, char c);

// Inserts `c` before the character at `index`. Requires: index <= strlen(text), `c` is not NUL and
// the buffer has room for one more character.
void InsertChar(char* text, size_t index, char c);

// Deletes the character at `index`. Requires: index < strlen(text).
void DeleteChar(char* text, size_t index);

// Reads the integer at the start of `text`: blanks and tabs are skipped, one optional sign is read,
// then the digits up to the first other character; no digits give 0. Returns false, leaving
// `value` alone, when the value does not fit in 32 bits.
bool ReadLeadingInteger(const char* text, int32_t& value);

// Decimal texts of up to this many digits have an integer part that a double holds exactly, and
// so do the powers of ten up to kExactPowers - 1.
inline constexpr int kShortDigits = 15;
inline constexpr int kExactPowers = 23;

// The decimal value digits / 10^decimals as the nearest double: both are exact, so their
// quotient is rounded once, as from_chars would round the decimal text.
// Requires: digits < 10^kShortDigits, 0 <= decimals < kExactPowers.
double ShortDecimalValue(uint64_t digits, int decimals);

// Reads the decimal number at the start of `text`: blanks and tabs are skipped, then an optional
// sign, digits, and an optional "." with more digits; reading stops at the first character that
// does not fit, and no digits give 0. `value` is the double nearest to the decimal value. Returns
// false, leaving `value` alone, when that value lies beyond a double's range (too large, or so
// small that it would read as 0).
bool ReadLeadingReal(const char* text, double& value);

}  // namespace vorelkaw
