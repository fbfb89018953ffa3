// Shows a number the way its WK1 format byte asks: fixed, scientific, currency, percent or comma.
#pragma once

#include <cstdint>
#include <string>

namespace vorelkaw::cli {

// `value` in the display kind of bits 6 to 4 of `format` with the decimal places of bits 3 to 0:
// fixed "-1234.50", scientific "1.23E+03", currency "$1,234.50", percent "12.5%" (the value times
// 100), comma "1,234.50"; currency and comma put negative amounts in parentheses. The special
// kinds (dates, times, the default format 0xFF) show the value in general form, the shortest
// text that reads back as the same double.
std::string FormatNumber(double value, uint8_t format);

}  // namespace vorelkaw::cli
