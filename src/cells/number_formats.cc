#include "cells/number_formats.h"

namespace vorelkaw {
namespace {

// Appends to a fixed buffer; a text that would not fit marks the whole code as too long.
class CodeBuilder {
 public:
  explicit CodeBuilder(std::array<char, kNumberFormatSize>& buffer) : buffer_(buffer) {}

  CodeBuilder& operator<<(std::string_view text) {
    if (length_ + text.size() >= buffer_.size()) {
      overflow_ = true;
      return *this;
    }
    text.copy(buffer_.data() + length_, text.size());
    length_ += text.size();
    return *this;
  }
  CodeBuilder& operator<<(char c) { return *this << std::string_view(&c, 1); }

  bool overflow() const { return overflow_; }
  std::string_view Finish() {
    buffer_[length_] = '\0';
    return std::string_view(buffer_.data(), length_);
  }
  void Clear() {
    length_ = 0;
    overflow_ = false;
  }

 private:
  std::array<char, kNumberFormatSize>& buffer_;
  size_t length_ = 0;
  bool overflow_ = false;
};

void AddDigits(CodeBuilder& code, int decimals) {
  code << '0';
  if (decimals > 0) code << '.';
  for (int i = 0; i < decimals; ++i) code << '0';
}

// The symbol as a literal of the format code: "$" stands as it is, any other symbol in quotes,
// a quote inside it escaped by a backslash outside the quotes.
void AddSymbol(CodeBuilder& code, std::string_view symbol) {
  if (symbol == "$") {
    code << symbol;
    return;
  }
  size_t start = 0;
  while (start <= symbol.size()) {
    const size_t quote = symbol.find('"', start);
    const std::string_view run = symbol.substr(start, quote - start);
    if (!run.empty()) code << '"' << run << '"';
    if (quote == std::string_view::npos) break;
    code << "\\\"";
    start = quote + 1;
  }
}

// One section of a comma or currency code.
void AddGrouped(CodeBuilder& code, int decimals, const CurrencyConvention* currency) {
  if (currency != nullptr && !currency->symbolAfter) AddSymbol(code, currency->symbol);
  code << "#,##";
  AddDigits(code, decimals);
  if (currency != nullptr && currency->symbolAfter && !currency->symbol.empty()) {
    code << ' ';
    AddSymbol(code, currency->symbol);
  }
}

// Positives as they are with room for the closing parenthesis, negatives in parentheses.
void AddParenthesised(CodeBuilder& code, int decimals, const CurrencyConvention* currency) {
  AddGrouped(code, decimals, currency);
  code << "_);(";
  AddGrouped(code, decimals, currency);
  code << ')';
}

}  // namespace

DisplayKind DisplayKindOf(uint8_t format) {
  switch (format & 0x70) {
    case 0x40:
      return DisplayKind::kComma;
    case 0x20:
      return DisplayKind::kCurrency;
    case 0x30:
      return DisplayKind::kPercent;
    default:
      return DisplayKind::kFixed;
  }
}

std::string_view NumberFormatCode(uint8_t format, const CurrencyConvention& currency,
                                  std::array<char, kNumberFormatSize>& buffer) {
  const int decimals = DecimalsOf(format);
  CodeBuilder code(buffer);
  switch (DisplayKindOf(format)) {
    case DisplayKind::kComma:
      AddParenthesised(code, decimals, nullptr);
      break;
    case DisplayKind::kCurrency:
      AddParenthesised(code, decimals, &currency);
      if (code.overflow()) {
        code.Clear();
        AddParenthesised(code, decimals, nullptr);
      }
      break;
    case DisplayKind::kPercent:
      AddDigits(code, decimals);
      code << '%';
      break;
    case DisplayKind::kFixed:
      AddDigits(code, decimals);
      break;
  }
  return code.Finish();
}

}  // namespace vorelkaw
