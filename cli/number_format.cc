#include "number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vorelkaw::cli {
namespace {

enum DisplayKind : int { kFixed = 0, kScientific = 1, kCurrency = 2, kPercent = 3, kComma = 4 };

std::string Printed(const char* pattern, int decimals, double value) {
  char text[400];  // the largest double in fixed form has 309 digits, plus 15 decimals
  std::snprintf(text, sizeof text, pattern, decimals, value);
  return text;
}

// Puts a comma between each group of three digits before the decimal point. Built by appending:
// GCC 12 at -O2 sees an overlap that is not there in insert() and operator+ (-Wrestrict).
std::string Grouped(const std::string& digits) {
  const size_t end = std::min(digits.find('.'), digits.size());
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i < end && (end - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Enclosed(char open, const std::string& text, char close) {
  std::string enclosed(1, open);
  enclosed += text;
  enclosed += close;
  return enclosed;
}

std::string General(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string FormatNumber(double value, uint8_t format) {
  if (!std::isfinite(value)) return General(value);
  const int decimals = format & 0x0F;
  const int kind = (format >> 4) & 0x07;
  switch (kind) {
    case kFixed:
      return Printed("%.*f", decimals, value);
    case kScientific:
      return Printed("%.*E", decimals, value);
    case kPercent: {
      std::string percent = Printed("%.*f", decimals, value * 100);
      percent += '%';
      return percent;
    }
    case kCurrency:
    case kComma: {
      std::string amount = kind == kCurrency ? "$" : "";
      amount += Grouped(Printed("%.*f", decimals, std::fabs(value)));
      return value < 0 ? Enclosed('(', amount, ')') : amount;
    }
    default:
      return General(value);
  }
}

}  // namespace vorelkaw::cli
