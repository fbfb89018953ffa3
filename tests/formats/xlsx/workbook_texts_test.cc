#include <gtest/gtest.h>

#include <string>

#include "cells/number_formats.h"
#include "formats/xlsx/currency_symbol.h"
#include "formats/xlsx/page_text.h"
#include "support/platform.h"

namespace vorelkaw {
namespace {

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(NumberFormats, EachDisplayFormatHasItsCode) {
  struct Case {
    uint8_t format;
    const char* symbol;
    bool after;
    const char* code;
  };
  const std::string longSymbol(60, 'k');
  const Case cases[] = {
      {0x80, "$", false, "0"},
      {0x85, "$", false, "0.00000"},
      {0xC0, "$", false, "#,##0_);(#,##0)"},
      {0xC2, "$", false, "#,##0.00_);(#,##0.00)"},
      {0xA2, "$", false, "$#,##0.00_);($#,##0.00)"},
      {0xA0, "\xE2\x82\xAC", true, "#,##0 \"\xE2\x82\xAC\"_);(#,##0 \"\xE2\x82\xAC\")"},
      {0xA1, "kr", false, "\"kr\"#,##0.0_);(\"kr\"#,##0.0)"},
      // A quote in the symbol stands escaped outside the quotes; no symbol, no literal.
      {0xA0, "a\"b", false, "\"a\"\\\"\"b\"#,##0_);(\"a\"\\\"\"b\"#,##0)"},
      {0xA0, "", true, "#,##0_);(#,##0)"},
      {0xB0, "$", false, "0%"},
      {0xB3, "$", false, "0.000%"},
      {0x8F, "$", false, "0.000000000000000"},
      // Kinds recognition never gives show as fixed.
      {0xF2, "$", false, "0.00"},
      // A symbol too long for the code is left out.
      {0xA2, longSymbol.c_str(), false, "#,##0.00_);(#,##0.00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + " " + c.symbol);
    std::array<char, kNumberFormatSize> buffer;
    const std::string_view code = NumberFormatCode(c.format, {c.symbol, c.after}, buffer);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(buffer[code.size()], '\0');
  }
}

// The conventions change their symbol in place (a new one of the same length keeps its block),
// so the decoded symbol is kept only while the written bytes and their set are the same.
TEST(CurrencySymbol, DecodesAgainWheneverTheWrittenSymbolOrItsSetChanges) {
  struct Step {
    Charset charset;
    const char* written;  // copied into the same buffer for each step; null: no symbol
    const char* decoded;
  };
  const std::string longSymbol(300, 'k');
  const Step steps[] = {
      {Charset::kCp1252, "DM", "DM"},
      {Charset::kCp1252, "DM", "DM"},
      {Charset::kCp1252, "F\x80", "F\xE2\x82\xAC"},
      {Charset::kLatin1, "F\x80", "F\xC2\x80"},
      {Charset::kLatin1, nullptr, ""},
      {Charset::kLatin1, "kr", "kr"},
      {Charset::kLatin1, longSymbol.c_str(), longSymbol.c_str()},
      {Charset::kLatin1, longSymbol.c_str(), longSymbol.c_str()},
      {Charset::kLatin1, "kr", "kr"},
  };
  CurrencySymbol symbol;
  std::string buffer(512, '\0');
  for (const Step& step : steps) {
    SCOPED_TRACE(step.written == nullptr ? "(none)" : step.written);
    const char* written = nullptr;
    if (step.written != nullptr) {
      buffer.assign(step.written);
      written = buffer.c_str();
    }
    std::string_view decoded;
    ASSERT_EQ(symbol.Decode(SystemPlatform(), step.charset, written, decoded), ST_OK);
    EXPECT_EQ(decoded, step.decoded);
  }
}

TEST(PageText, CentresAndDoublesAmpersandsWithinTheLimit) {
  struct Case {
    std::string text;
    std::string page;
  };
  const Case cases[] = {
      {"", ""},
      {"Title", "&CTitle"},
      {"Fish & Chips", "&CFish && Chips"},
      // Before "G" or "[Picture]" a doubled "&" would still read as an image placeholder.
      {"AT&G &[Picture] &&G", "&CAT\xEF\xBC\x86G \xEF\xBC\x86[Picture] &&\xEF\xBC\x86G"},
      {"&[Pic]", "&C&&[Pic]"},
      {std::string(300, 'a'), "&C" + std::string(253, 'a')},
      // Where doubling every "&" would pass the limit, those beyond the room for doubling take
      // the fullwidth form and every character stays: 53 doubled, 147 fullwidth.
      {std::string(200, '&'), "&C" + std::string(106, '&') + Repeated("\xEF\xBC\x86", 147)},
      {Repeated("L&", 118), "&C" + Repeated("L&&", 17) + Repeated("L\xEF\xBC\x86", 101)},
  };
  for (const Case& c : cases) {
    std::array<char, kPageTextSize> buffer;
    EXPECT_EQ(CentredPageText(c.text, buffer), c.page);
  }
  // Characters count, not bytes: 239 euro signs take 717 bytes and all stay.
  std::string euros;
  for (int i = 0; i < 239; ++i) euros += "\xE2\x82\xAC";
  std::array<char, kPageTextSize> buffer;
  EXPECT_EQ(CentredPageText(euros, buffer), "&C" + euros);
}

}  // namespace
}  // namespace vorelkaw
