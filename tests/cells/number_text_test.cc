#include "cells/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace vorelkaw {
namespace {

// The double nearest the decimal value, as the library's correctly rounding reader gives it.
double Nearest(const std::string& digits) {
  double value = 0.0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  return value;
}

// Short texts are read by a division of two exact doubles, longer ones by from_chars: both give
// the nearest double, bit for bit, on either side of the switch.
TEST(NumberText, ReadsARealAsTheNearestDouble) {
  const char* const texts[] = {
      "0.1",
      "0.3",
      "2.675",
      "1.005",
      "123456.789012345",
      "999999999999999",
      ".999999999999999",
      "1234567890123456",
      "12345678901234.56",
      "9007199254740993",
      "0.000000000000001",
      "0.0000000000000001",
      "1.0000000000001",
      "4503599627370497.5",
      "00000000000000012.5",
      "0",
      "0.",
      ".0",
      "7.",
  };
  for (const char* text : texts) {
    for (const char* sign : {"", "-", "+"}) {
      const std::string signed_text = std::string(sign) + text;
      SCOPED_TRACE(signed_text);
      double value = 1.0;
      ASSERT_TRUE(ReadLeadingReal(signed_text.c_str(), value));
      std::string unsigned_text = text;
      if (unsigned_text.back() == '.') unsigned_text.pop_back();
      if (unsigned_text.front() == '.') unsigned_text.insert(0, "0");
      const double nearest =
          std::string(sign) == "-" ? -Nearest(unsigned_text) : Nearest(unsigned_text);
      EXPECT_EQ(std::memcmp(&value, &nearest, sizeof value), 0) << value << " " << nearest;
    }
  }
}

}  // namespace
}  // namespace vorelkaw
