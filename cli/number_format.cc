#include "number_format.h"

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

// Puts a comma between each group of three digits before the decimal point.
std::string Grouped(std::string digits) {
  size_t end = digits.find('.');
  if (end == std::string::npos) end = digits.size();
  for (size_t at = end; at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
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
    case kPercent:
      return Printed("%.*f", decimals, value * 100) + "%";
    case kCurrency:
    case kComma: {
      const std::string amount =
          (kind == kCurrency ? "$" : "") + Grouped(Printed("%.*f", decimals, std::fabs(value)));
      return value < 0 ? "(" + amount + ")" : amount;
    }
    default:
      return General(value);
  }
}

}  // namespace vorelkaw::cli
