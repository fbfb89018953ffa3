#include "cells/number_recognition.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "testing/locales.h"

namespace vorelkaw {
namespace {

// Owns the strings a SeparatorSettings points at; a null argument leaves the field null.
class OwnedSeparators {
 public:
  OwnedSeparators(const char* decimal, const char* thousands, const char* symbol, int16_t position)
      : decimal_(decimal != nullptr ? decimal : ""),
        thousands_(thousands != nullptr ? thousands : ""),
        symbol_(symbol != nullptr ? symbol : "") {
    settings_.currencyPosition = position;
    settings_.decimalSeparator = decimal != nullptr ? decimal_.data() : nullptr;
    settings_.thousandsSeparator = thousands != nullptr ? thousands_.data() : nullptr;
    settings_.currencySymbol = symbol != nullptr ? symbol_.data() : nullptr;
  }
  OwnedSeparators(const OwnedSeparators&) = delete;
  OwnedSeparators& operator=(const OwnedSeparators&) = delete;

  const SeparatorSettings& settings() const { return settings_; }

 private:
  std::string decimal_;
  std::string thousands_;
  std::string symbol_;
  SeparatorSettings settings_;
};

enum Variant {
  kDefault,          // ".", ",", "$" before the number
  kCommaDecimal,     // ",", ".", "$" before the number
  kSymbolAfter,      // ".", ",", "DM" after the number
  kEmptySymbol,      // ".", ",", ""
  kNullStrings,      // all three strings null
  kEmptySeparators,  // "", "", "$"
  kSignDecimal,      // "-", ",", "$"
  kDigitThousands,   // ".", "5", "$"
  kVariantCount
};

const SeparatorSettings& SettingsFor(Variant variant) {
  static const OwnedSeparators kSettings[kVariantCount] = {
      {".", ",", "$", 0},
      {",", ".", "$", 0},
      {".", ",", "DM", 1},
      {".", ",", "", 0},
      {nullptr, nullptr, nullptr, 0},
      {"", "", "$", 0},
      {"-", ",", "$", 0},
      {".", "5", "$", 0},
  };
  return kSettings[variant].settings();
}

// Classifies a copy of `text` in a buffer of exactly the size the caller promises (the text, its
// NUL and two characters of growth), so the sanitizers see any access beyond it.
CellValue Classify(const char* text, const SeparatorSettings& settings) {
  const size_t length = std::strlen(text);
  std::vector<char> buffer(length + 3, 'x');
  std::memcpy(buffer.data(), text, length + 1);
  return ClassifyCellText(buffer.data(), settings);
}

struct Case {
  const char* text;
  Variant variant;
  CellKind kind;
  double value;    // the integer's value for kInteger
  uint8_t format;  // not checked for labels
};

constexpr CellKind kLabel = CellKind::kLabel;
constexpr CellKind kInteger = CellKind::kInteger;
constexpr CellKind kNumber = CellKind::kNumber;

const Case kCases[] = {
    // Plain integers, signs and blanks.
    {"42", kDefault, kInteger, 42, 0x80},
    {"007", kDefault, kInteger, 7, 0x80},
    {"+5", kDefault, kInteger, 5, 0x80},
    {" -  7 ", kDefault, kInteger, -7, 0x80},
    // Parentheses, grouping and the currency symbol.
    {"(2,048)", kDefault, kInteger, -2048, 0xC0},
    {"2,048", kDefault, kInteger, 2048, 0xC0},
    {"$2,048.50", kDefault, kNumber, 2048.5, 0xA2},
    {"$ 2,048", kDefault, kInteger, 2048, 0xA0},
    {"$(5)", kDefault, kInteger, -5, 0xA0},
    {"($5)", kDefault, kLabel, 0, 0},
    {"-$5", kDefault, kLabel, 0, 0},
    {"(-5)", kDefault, kInteger, 5, 0xC0},
    {"(0.5)", kDefault, kNumber, -0.5, 0xC1},
    // Percent: the value is divided by 100 and two of the decimals leave the format.
    {"12.5%", kDefault, kNumber, 0.125, 0xB1},
    {"5%", kDefault, kNumber, 0.05, 0xB0},
    {"-5%", kDefault, kNumber, -0.05, 0xB0},
    {"2,048.5%", kDefault, kNumber, 20.485, 0xB1},
    {".5%", kDefault, kNumber, 0.005, 0xB1},
    {"1.5%", kDefault, kNumber, 0.015, 0xB1},
    {"25%", kDefault, kNumber, 0.25, 0xB0},
    {"125%", kDefault, kNumber, 1.25, 0xB0},
    {"123.45%", kDefault, kNumber, 1.2345, 0xB2},
    {"$5%", kDefault, kNumber, 0.05, 0xB0},
    {"(5%)", kDefault, kNumber, -0.05, 0xB0},
    // Decimals.
    {"3.14159", kDefault, kNumber, 3.14159, 0x85},
    {"1.", kDefault, kNumber, 1.0, 0x80},
    {"+.5", kDefault, kNumber, 0.5, 0x81},
    // The format byte shows at most 15 decimals; more do not wrap round to fewer.
    {"0.123456789012345", kDefault, kNumber, 0.123456789012345, 0x8F},
    {"0.1234567890123456", kDefault, kNumber, 0.1234567890123456, 0x8F},
    {"0.12345678901234567890", kDefault, kNumber, 0.12345678901234567890, 0x8F},
    // The integer range, and negation after the range test.
    {"32766", kDefault, kInteger, 32766, 0x80},
    {"-32675", kDefault, kInteger, -32675, 0x80},
    {"32767", kDefault, kNumber, 32767, 0x80},
    {"-32676", kDefault, kNumber, -32676, 0x80},
    {"(-32675)", kDefault, kInteger, 32675, 0xC0},
    {"(32767)", kDefault, kNumber, -32767, 0xC0},
    {"4294967296", kDefault, kNumber, 4294967296.0, 0x80},
    {"-2147483649", kDefault, kNumber, -2147483649.0, 0x80},
    {"99999999999999999999", kDefault, kNumber, 1e20, 0x80},
    // Exact rounding to the nearest double.
    {"0.1", kDefault, kNumber, 0.1, 0x81},
    {"0.30000000000000004", kDefault, kNumber, 0.30000000000000004, 0x8F},
    {"0.1000000000000000055511151231257827021181583404541015625", kDefault, kNumber, 0.1, 0x8F},
    {"1.00000000000000011102230246251565404236316680908203125", kDefault, kNumber, 1.0, 0x8F},
    {"1.00000000000000011102230246251565404236316680908203126", kDefault, kNumber,
     1.0000000000000002, 0x8F},
    {"9007199254740993.0000000001", kDefault, kNumber, 9007199254740994.0, 0x8A},
    // Grouping.
    {"20,48", kDefault, kInteger, 2048, 0xC0},
    {"1,234,567.25", kDefault, kNumber, 1234567.25, 0xC2},
    {"1,23", kDefault, kLabel, 0, 0},
    {"2,048,2048", kDefault, kLabel, 0, 0},
    {"1,2,3", kDefault, kLabel, 0, 0},
    {"1 234", kDefault, kLabel, 0, 0},
    {"12,34,567", kDefault, kLabel, 0, 0},
    {"0,123", kDefault, kInteger, 123, 0xC0},
    {"1234,567", kDefault, kNumber, 1234567, 0xC0},
    {"1,234,56", kDefault, kNumber, 123456, 0xC0},
    {"1,2345", kDefault, kLabel, 0, 0},
    {"1,234.5,6", kDefault, kLabel, 0, 0},
    // The decorations together, and the orders they may come in.
    {"$(1,234.50)", kDefault, kNumber, -1234.5, 0xA2},
    {"(1,234.5%)", kDefault, kNumber, -12.345, 0xB1},
    {"$(5%)", kDefault, kLabel, 0, 0},
    {"(5)%", kDefault, kLabel, 0, 0},
    {"$.5", kDefault, kNumber, 0.5, 0xA1},
    {"$+1,234", kDefault, kInteger, 1234, 0xA0},
    {"5$", kDefault, kLabel, 0, 0},
    {"$$5", kDefault, kLabel, 0, 0},
    // Fifteen digits are read exactly; more go through the text's conversion.
    {"123456789012345", kDefault, kNumber, 123456789012345.0, 0x80},
    {"1234567890123456", kDefault, kNumber, 1234567890123456.0, 0x80},
    {"99.9999999999999%", kDefault, kNumber, 0.999999999999999, 0xBD},
    {"999,999,999,999.999", kDefault, kNumber, 999999999999.999, 0xC3},
    // Not numbers.
    {"5-", kDefault, kLabel, 0, 0},
    {"%5", kDefault, kLabel, 0, 0},
    {"5%%", kDefault, kLabel, 0, 0},
    {"1.2.3", kDefault, kLabel, 0, 0},
    {"1.5e3", kDefault, kLabel, 0, 0},
    {"12/31/90", kDefault, kLabel, 0, 0},
    {"10:30", kDefault, kLabel, 0, 0},
    {"abc", kDefault, kLabel, 0, 0},
    {"   ", kDefault, kLabel, 0, 0},
    {"", kDefault, kLabel, 0, 0},
    {"5\t", kDefault, kLabel, 0, 0},
    {"(5", kDefault, kLabel, 0, 0},
    {"5)", kDefault, kLabel, 0, 0},
    // More than one sign, wherever the others stand, keeps the text.
    {"--5", kDefault, kLabel, 0, 0},
    {"+-12", kDefault, kLabel, 0, 0},
    {"-+3", kDefault, kLabel, 0, 0},
    {"(--5)", kDefault, kLabel, 0, 0},
    {"$--5", kDefault, kLabel, 0, 0},
    {"- -5", kDefault, kLabel, 0, 0},
    {"$-5", kDefault, kInteger, -5, 0xA0},
    // A sign after the decimal separator would be read as no number at all.
    {".-5", kDefault, kLabel, 0, 0},
    {"(.-5)", kDefault, kLabel, 0, 0},
    {"-.5", kDefault, kNumber, -0.5, 0x81},
    // Other separators.
    {"2.048,5", kCommaDecimal, kNumber, 2048.5, 0xC1},
    {"2,048", kCommaDecimal, kNumber, 2.048, 0x83},
    {"3,25%", kCommaDecimal, kNumber, 0.0325, 0xB2},
    {"2,048.5", kCommaDecimal, kLabel, 0, 0},
    {"5 DM", kSymbolAfter, kInteger, 5, 0xA0},
    {"2,048.50 DM", kSymbolAfter, kNumber, 2048.5, 0xA2},
    {"DM 5", kSymbolAfter, kLabel, 0, 0},
    {"$5", kSymbolAfter, kLabel, 0, 0},
    {"5", kSymbolAfter, kInteger, 5, 0x80},
    {"-5DM", kSymbolAfter, kInteger, -5, 0xA0},
    {"5%DM", kSymbolAfter, kNumber, 0.05, 0xB0},
    {"(5)DM", kSymbolAfter, kLabel, 0, 0},
    {"(5%)", kSymbolAfter, kNumber, -0.05, 0xB0},
    {"5DMDM", kSymbolAfter, kLabel, 0, 0},
    {"42", kEmptySymbol, kInteger, 42, 0xA0},
    {"(2,048)", kEmptySymbol, kInteger, -2048, 0xA0},
    {"12.5%", kEmptySymbol, kNumber, 0.125, 0xB1},
    {"abc", kEmptySymbol, kLabel, 0, 0},
    {"42", kNullStrings, kInteger, 42, 0xA0},
    {"1.5", kNullStrings, kLabel, 0, 0},
    {"1,234", kNullStrings, kLabel, 0, 0},
    // An empty separator matches nothing, and a percent without a usable decimal separator
    // cannot be divided in the text.
    {"1234", kEmptySeparators, kInteger, 1234, 0x80},
    {"$7", kEmptySeparators, kInteger, 7, 0xA0},
    {"1.5", kEmptySeparators, kLabel, 0, 0},
    {"1,234", kEmptySeparators, kLabel, 0, 0},
    {"125%", kEmptySeparators, kLabel, 0, 0},
    {"-5%", kEmptySeparators, kLabel, 0, 0},
    {"25%", kSignDecimal, kLabel, 0, 0},
    // Plain digits are still grouped, and a sign still read as one, when a separator is a digit
    // or a sign.
    {"15155", kDigitThousands, kInteger, 11, 0xC0},
    {"1.5", kDigitThousands, kNumber, 1.5, 0x81},
    {"-5", kSignDecimal, kInteger, -5, 0x80},
    {"5-5", kSignDecimal, kLabel, 0, 0},
};

void ExpectCase(const Case& c) {
  SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\", settings " << c.variant);
  const CellValue result = Classify(c.text, SettingsFor(c.variant));
  ASSERT_EQ(result.kind, c.kind);
  if (c.kind == kInteger) {
    EXPECT_EQ(result.integer, static_cast<int16_t>(c.value));
  } else if (c.kind == kNumber) {
    EXPECT_EQ(result.number, c.value);
  }
  if (c.kind != kLabel) {
    EXPECT_EQ(result.format, c.format);
  }
}

TEST(NumberRecognition, ClassifiesCellText) {
  for (const Case& c : kCases) ExpectCase(c);
}

// A zero keeps the sign its text gives it, a sign inside parentheses negating it twice.
TEST(NumberRecognition, KeepsTheSignOfZero) {
  const struct {
    const char* text;
    bool negative;
  } kZeros[] = {{"0.0", false},  {"-0.0", true}, {"(0.0)", true}, {"(-0.0)", false},
                {"$-0.0", true}, {"-0%", true},  {"(0%)", true}};
  for (const auto& zero : kZeros) {
    SCOPED_TRACE(zero.text);
    const CellValue result = Classify(zero.text, SettingsFor(kDefault));
    ASSERT_EQ(result.kind, kNumber);
    EXPECT_EQ(result.number, 0.0);
    EXPECT_EQ(std::signbit(result.number), zero.negative);
  }
}

TEST(NumberRecognition, IgnoresTheProcessLocale) {
  const std::vector<std::string> locales = testing::DecimalCommaLocales();
  REQUIRE_DECIMAL_COMMA_LOCALES(locales);
  testing::LocaleGuard guard;
  for (const std::string& name : locales) {
    SCOPED_TRACE(name);
    ASSERT_NE(std::setlocale(LC_ALL, name.c_str()), nullptr);
    for (const Case& c : kCases) ExpectCase(c);
  }
}

// Every short text over the characters that steer recognition, under every settings variant:
// the answer is well formed, and the sanitizers see any access outside the promised buffer.
TEST(NumberRecognition, StaysInsideItsBufferOnShortTexts) {
  const char kAlphabet[] = "1(),.$%- DM";
  const size_t kLetters = sizeof(kAlphabet) - 1;
  char text[5] = {};
  for (size_t length = 1; length <= 4; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= kLetters;
    for (size_t n = 0; n < combinations; ++n) {
      size_t rest = n;
      for (size_t i = 0; i < length; ++i, rest /= kLetters) text[i] = kAlphabet[rest % kLetters];
      text[length] = '\0';
      for (int variant = 0; variant < kVariantCount; ++variant) {
        const CellValue result = Classify(text, SettingsFor(static_cast<Variant>(variant)));
        if (result.kind == kLabel) continue;
        SCOPED_TRACE(::testing::Message() << "\"" << text << "\", settings " << variant);
        EXPECT_EQ(result.format & 0x80, 0x80);
        if (result.kind == kInteger) {
          EXPECT_EQ(result.format & 0x0F, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorelkaw
