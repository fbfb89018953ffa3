#include "cells/number_text.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace vorelkaw {
namespace {

// The start shared by both conversions: blanks and tabs, then one optional sign.
const char* SkipToDigits(const char* text, bool& minus) {
  while (*text == ' ' || *text == '\t') ++text;
  minus = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  return text;
}

static_assert(FLT_EVAL_METHOD == 0, "a division rounds once, to double");

constexpr std::array<double, kExactPowers> ExactPowersOfTen() {
  std::array<double, kExactPowers> powers{};
  double power = 1.0;
  for (double& entry : powers) {
    entry = power;
    power *= 10.0;
  }
  return powers;
}

constexpr std::array<double, kExactPowers> kPowersOfTen = ExactPowersOfTen();

// The digits from `begin` to `end` (one '.' among them at most) as the nearest double, when
// they are few enough for the digits and the power of ten to be exact: their quotient is then
// rounded once, to the double nearest the decimal value, as from_chars would give it. False,
// with nothing set, for a longer text.
bool ReadShortDecimal(const char* begin, const char* end, double& magnitude) {
  uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool inFraction = false;
  for (const char* c = begin; c != end; ++c) {
    if (*c == '.') {
      inFraction = true;
      continue;
    }
    if (++count > kShortDigits) return false;
    digits = digits * 10 + static_cast<uint64_t>(*c - '0');
    if (inFraction) ++decimals;
  }
  magnitude = ShortDecimalValue(digits, decimals);
  return true;
}

}  // namespace

double ShortDecimalValue(uint64_t digits, int decimals) {
  return static_cast<double>(digits) / kPowersOfTen[static_cast<size_t>(decimals)];
}

void TrimBlanks(char* text) {
  const size_t length = std::strlen(text);
  size_t first = 0;
  while (first < length && text[first] == ' ') ++first;
  size_t end = length;
  while (end > first && text[end - 1] == ' ') --end;
  const size_t kept = end - first;
  // Most texts have no leading blank and stay where they are.
  if (first != 0) std::memmove(text, text + first, kept);
  text[kept] = '\0';
  if (kept >= 2 && (text[0] == '-' || text[0] == '+') && text[1] == ' ') DeleteChar(text, 1);
}

void RemoveEveryChar(char* text, char c) {
  if (c == '\0') return;
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in != c) *out++ = *in;
  }
  *out = '\0';
}

void InsertChar(char* text, size_t index, char c) {
  std::memmove(text + index + 1, text + index, std::strlen(text + index) + 1);
  text[index] = c;
}

void DeleteChar(char* text, size_t index) {
  std::memmove(text + index, text + index + 1, std::strlen(text + index));
}

bool ReadLeadingInteger(const char* text, int32_t& value) {
  bool minus = false;
  const char* digit = SkipToDigits(text, minus);
  // One past the largest magnitude, so that the most negative 32-bit value still fits; the sum is
  // checked after every digit, so no digit string can overflow it.
  constexpr int64_t kMagnitudeLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; IsDigit(*digit); ++digit) {
    magnitude = magnitude * 10 + (*digit - '0');
    if (magnitude > kMagnitudeLimit) return false;
  }
  const int64_t result = minus ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(result);
  return true;
}

bool ReadLeadingReal(const char* text, double& value) {
  bool minus = false;
  const char* begin = SkipToDigits(text, minus);
  const char* end = begin;
  while (IsDigit(*end)) ++end;
  bool anyDigit = end != begin;
  if (*end == '.') {
    const char* fraction = end + 1;
    while (IsDigit(*fraction)) ++fraction;
    anyDigit = anyDigit || fraction != end + 1;
    end = fraction;
  }
  if (!anyDigit) {
    value = 0.0;
    return true;
  }
  // from_chars rounds to nearest and ignores the locale, unlike strtod; the sign is applied here
  // because it does not take a "+".
  double magnitude = 0.0;
  if (!ReadShortDecimal(begin, end, magnitude) &&
      std::from_chars(begin, end, magnitude, std::chars_format::fixed).ec != std::errc()) {
    return false;
  }
  value = minus ? -magnitude : magnitude;
  return true;
}

}  // namespace vorelkaw
