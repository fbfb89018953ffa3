#include "cells/common_number.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cells/number_shapes.h"
#include "cells/number_text.h"

namespace vorelkaw {
namespace {

// Whether the one-pass reading can take these settings: a separator or symbol holding a mark
// character could be read either way, so those settings are left to the full recognition.
bool CanRead(const SeparatorSettings& settings, CommonConventions& conventions) {
  const char* decimal = settings.decimalSeparator;
  const char* thousands = settings.thousandsSeparator;
  const char* symbol = settings.currencySymbol;
  if (decimal == nullptr || decimal[0] == '\0' || IsMarkChar(decimal[0])) return false;
  conventions.decimal = decimal[0];
  conventions.thousands = thousands != nullptr ? thousands[0] : '\0';
  if (IsMarkChar(conventions.thousands) || conventions.thousands == conventions.decimal) {
    return false;
  }
  if (symbol == nullptr || symbol[0] == '\0') return false;
  size_t length = 0;
  for (; symbol[length] != '\0'; ++length) {
    const char c = symbol[length];
    if (IsMarkChar(c) || c == conventions.decimal || c == conventions.thousands) return false;
  }
  conventions.symbol = symbol;
  conventions.symbolLength = length;
  conventions.symbolFollows = settings.currencyPosition != 0;
  return true;
}

bool StartsWith(const char* text, const CommonConventions& conventions) {
  // Most symbols are one character long.
  return text[0] == conventions.symbol[0] &&
         (conventions.symbolLength == 1 ||
          std::strncmp(text + 1, conventions.symbol + 1, conventions.symbolLength - 1) == 0);
}

// The digits of a number as one integer, and how many there were.
struct Digits {
  uint64_t value = 0;
  int count = 0;
};

// Reads the digits at `c` into `digits`; returns where they end.
const char* ReadDigits(const char* c, Digits& digits) {
  const char* const start = c;
  uint64_t value = digits.value;
  for (auto digit = static_cast<uint8_t>(*c - '0'); digit <= 9;
       digit = static_cast<uint8_t>(*++c - '0')) {
    value = value * 10 + digit;
  }
  digits.value = value;
  digits.count += static_cast<int>(c - start);
  return c;
}

// What one of the common shapes showed around its digits.
struct Shape {
  bool negative = false;  // in parentheses
  bool currency = false;
  bool percent = false;
  bool grouped = false;
  bool minus = false;
  bool point = false;
  Digits digits;
  int decimals = 0;
};

// Reads an integer part, ungrouped or 1 to 3 digits and then groups of a separator and three
// digits, and the decimals after it. Returns where they end, or null when a group is wrong.
const char* ReadAmount(const char* c, const CommonConventions& conventions, Shape& shape) {
  c = ReadDigits(c, shape.digits);
  if (conventions.thousands != '\0' && *c == conventions.thousands) {
    if (shape.digits.count == 0 || shape.digits.count > 3) return nullptr;
    shape.grouped = true;
    while (*c == conventions.thousands) {
      if (!IsDigit(c[1]) || !IsDigit(c[2]) || !IsDigit(c[3])) return nullptr;
      const int before = shape.digits.count;
      c = ReadDigits(c + 1, shape.digits);
      if (shape.digits.count != before + 3) return nullptr;
    }
  }
  const int integerDigits = shape.digits.count;
  shape.point = *c == conventions.decimal;
  if (shape.point) c = ReadDigits(c + 1, shape.digits);
  shape.decimals = shape.digits.count - integerDigits;
  return c;
}

// True when `text` is one of the common shapes with 1 to 15 digits, described in `shape`.
bool ReadShape(const char* text, const CommonConventions& conventions, Shape& shape) {
  const char* c = text;
  if (*c == '(') {
    shape.negative = true;
    ++c;
  } else if (!conventions.symbolFollows && StartsWith(c, conventions)) {
    shape.currency = true;
    c += conventions.symbolLength;
    if (*c == '(') {
      shape.negative = true;
      ++c;
    }
  }
  // A sign inside parentheses negates twice; full recognition reads those.
  if (!shape.negative && (*c == '+' || *c == '-')) {
    shape.minus = *c == '-';
    ++c;
  }
  c = ReadAmount(c, conventions, shape);
  if (c == nullptr || shape.digits.count == 0 || shape.digits.count > kShortDigits) return false;
  // "$(5%)" is no number to full recognition: the percent sign hides behind the parenthesis.
  shape.percent = *c == '%' && !(shape.currency && shape.negative);
  if (shape.percent) ++c;
  if (shape.negative) {
    if (*c != ')') return false;
    ++c;
  } else if (conventions.symbolFollows && *c != '\0') {
    if (std::strcmp(c, conventions.symbol) != 0) return false;
    shape.currency = true;
    c += conventions.symbolLength;
  }
  return *c == '\0';
}

// The value full recognition gives the text `shape` describes: an INTEGER in its range, else the
// nearest double, negated once for a sign and once more for parentheses.
CellValue ValueOf(const Shape& shape) {
  const uint8_t base =
      ChooseFormatBase(shape.grouped || shape.negative, shape.currency, shape.percent);
  const uint64_t digits = shape.digits.value;
  CellValue value;
  if (!shape.point && !shape.percent) {
    const int64_t integer =
        shape.minus ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
    if (integer >= kSmallestInteger && integer <= kLargestInteger) {
      value.kind = CellKind::kInteger;
      value.integer = static_cast<int16_t>(shape.negative ? -integer : integer);
      value.format = base;
      return value;
    }
  }
  // A percent is a hundredth of the number, and its two extra decimals do not show.
  const double magnitude = ShortDecimalValue(digits, shape.decimals + (shape.percent ? 2 : 0));
  const double number = shape.minus ? -magnitude : magnitude;
  value.kind = CellKind::kNumber;
  value.number = shape.negative ? -number : number;
  value.format =
      static_cast<uint8_t>(base | std::min(static_cast<size_t>(shape.decimals), kMostDecimals));
  return value;
}

// Whether a common shape may open with `first`: most labels are turned down here.
bool MayOpenShape(char first, const CommonConventions& conventions) {
  return IsDigit(first) || first == '(' || first == '+' || first == '-' ||
         first == conventions.decimal || first == conventions.symbol[0];
}

}  // namespace

CommonConventions ReadCommonConventions(const SeparatorSettings& settings) {
  CommonConventions conventions;
  conventions.usable = CanRead(settings, conventions);
  return conventions;
}

bool ReadCommonNumber(const char* text, const CommonConventions& conventions, CellValue& value) {
  Shape shape;
  if (!conventions.usable || !MayOpenShape(text[0], conventions) ||
      !ReadShape(text, conventions, shape)) {
    return false;
  }
  value = ValueOf(shape);
  return true;
}

}  // namespace vorelkaw
