// The number format of a workbook cell for a WK1 display format: what the worksheet writer would
// show, written in the format codes of today's spreadsheets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorelkaw {

// The longest format code the workbook library keeps, NUL included.
inline constexpr size_t kNumberFormatSize = 128;

// The display kinds numeric recognition gives, in the order of their slots.
enum class DisplayKind : uint8_t { kFixed, kComma, kCurrency, kPercent };
inline constexpr int kDisplayKinds = 4;

// The display kind of a WK1 format byte (bits 6 to 4); one recognition never gives counts as
// fixed.
DisplayKind DisplayKindOf(uint8_t format);
// The decimal places of a WK1 format byte (bits 3 to 0).
inline int DecimalsOf(uint8_t format) { return format & 0x0F; }

// The currency convention a currency format shows: the symbol as UTF-8, and where it stands.
struct CurrencyConvention {
  std::string_view symbol;
  bool symbolAfter = false;
};

// The format code for the WK1 format byte `format` (bits 6 to 4 the display kind, bits 3 to 0
// the decimal places d), with d decimals written as "0." and d zeros:
// - fixed: "0.00"; percent: "0.0%";
// - comma: "#,##0.00_);(#,##0.00)", negatives in parentheses;
// - currency: the comma code with the symbol in front ("$#,##0.00_);($#,##0.00)") or after it
//   with a blank ("#,##0.00 \"€\"_);(#,##0.00 \"€\")"); a symbol other than "$" stands in quotes.
// A display kind recognition never gives is shown as fixed. A code too long for the workbook
// library (a very long symbol) leaves the symbol out. Returns a view into `buffer`, which is
// NUL-terminated.
std::string_view NumberFormatCode(uint8_t format, const CurrencyConvention& currency,
                                  std::array<char, kNumberFormatSize>& buffer);

}  // namespace vorelkaw
