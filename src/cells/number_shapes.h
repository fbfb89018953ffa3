// The WK1 display format bytes and the integer range that numeric recognition gives, shared by
// the full recognition and the one-pass reading of the common amounts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cells/number_recognition.h"

namespace vorelkaw {

inline constexpr uint8_t kFixedFormat = kPlainNumberFormat;
inline constexpr uint8_t kCommaFormat = 0xC0;
inline constexpr uint8_t kCurrencyFormat = 0xA0;
inline constexpr uint8_t kPercentFormat = 0xB0;
// The format byte holds the decimal places in four bits; longer fractions show as many as fit.
inline constexpr size_t kMostDecimals = 15;

// The integers a cell keeps as INTEGER; the bounds are deliberately not symmetric, and anything
// outside them is written as a NUMBER.
inline constexpr int32_t kSmallestInteger = -32675;
inline constexpr int32_t kLargestInteger = 32766;

// The characters recognition gives a meaning of their own: digits, the blank, the percent sign,
// parentheses and signs.
inline constexpr std::array<bool, 256> kMarkChars = [] {
  std::array<bool, 256> marks{};
  for (const char c : std::string_view("0123456789 %()+-")) marks[static_cast<uint8_t>(c)] = true;
  return marks;
}();

inline bool IsMarkChar(char c) { return kMarkChars[static_cast<uint8_t>(c)]; }

// The display kind of a number from what surrounded it: a percent sign wins over a currency
// symbol, which wins over grouping or parentheses.
inline uint8_t ChooseFormatBase(bool comma, bool currency, bool percent) {
  if (percent) return kPercentFormat;
  if (currency) return kCurrencyFormat;
  if (comma) return kCommaFormat;
  return kFixedFormat;
}

}  // namespace vorelkaw
