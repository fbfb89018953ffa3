// The text of CSV fields: when a field needs quotes, how a quoted field is written, and numbers
// in the shortest text that reads back to the same double.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "support/output_sink.h"
#include "support/status.h"

namespace vorelkaw {

// Enough for any double in its shortest form ("-2.2250738585072014e-308" and the like).
inline constexpr size_t kNumberTextSize = 32;

// The text of `value` that reads back as exactly that double, with "." for the decimal point,
// no grouping, independent of the process locale: for 0 and magnitudes from 1e-6 to 1e15 as a
// person types it, every digit and no exponent (1000000, 0.000125), the fewest such digits;
// otherwise the shortest text, with an exponent where that is shorter (1e+16, 1e-07).
std::string_view NumberText(double value, std::array<char, kNumberTextSize>& buffer);

// A field needs quotes when it holds a quote, a comma, a CR or an LF.
bool NeedsQuotes(std::string_view field);

// True for a label a spreadsheet would run as a formula when it reads the file: one that begins
// with "=", "+", "-", "@", TAB or CR.
bool RunsAsFormula(std::string_view label);

// Writes `field` to `sink`: as it is, or in quotes with every quote doubled when it needs them;
// with `guarded`, behind a "'" inside the quotes, which a spreadsheet takes for "text, not a
// formula". ST_OK or ST_WRITE_ERROR.
StatusCode PutField(const OutputSink& sink, std::string_view field, bool guarded = false);

}  // namespace vorelkaw
