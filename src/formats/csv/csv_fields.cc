#include "formats/csv/csv_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorelkaw {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kFormulaGuard = "'";
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// Within this range of magnitudes a number is written as a person types it, all its digits and
// no exponent (1000000, 0.000125); beyond it the shortest text, which may have an exponent.
constexpr double kSmallestPlain = 1e-6;
constexpr double kLargestPlain = 1e15;

}  // namespace

std::string_view NumberText(double value, std::array<char, kNumberTextSize>& buffer) {
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0 || (magnitude >= kSmallestPlain && magnitude <= kLargestPlain);
  // Fixed notation is still the shortest text that reads back exactly, among those without an
  // exponent; in the range it needs at most 24 characters.
  const std::to_chars_result result =
      plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                            std::chars_format::fixed)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
}

bool NeedsQuotes(std::string_view field) {
  // One pass over the field; find_first_of would search the four characters for every one.
  return std::any_of(field.begin(), field.end(),
                     [](char c) { return c == kQuote || c == ',' || c == '\r' || c == '\n'; });
}

bool RunsAsFormula(std::string_view label) {
  return !label.empty() && kFormulaStarts.find(label[0]) != std::string_view::npos;
}

StatusCode PutField(const OutputSink& sink, std::string_view field, bool guarded) {
  const bool quoted = NeedsQuotes(field);
  if (quoted) {
    if (StatusCode st = PutText(sink, std::string_view(&kQuote, 1)); st != ST_OK) return st;
  }
  if (guarded) {
    if (StatusCode st = PutText(sink, kFormulaGuard); st != ST_OK) return st;
  }
  if (!quoted) return PutText(sink, field);
  // Each run up to and including a quote, then that quote once more.
  for (size_t quote = field.find(kQuote); quote != std::string_view::npos;
       quote = field.find(kQuote)) {
    if (StatusCode st = PutText(sink, field.substr(0, quote + 1)); st != ST_OK) return st;
    if (StatusCode st = PutText(sink, std::string_view(&kQuote, 1)); st != ST_OK) return st;
    field.remove_prefix(quote + 1);
  }
  if (StatusCode st = PutText(sink, field); st != ST_OK) return st;
  return PutText(sink, std::string_view(&kQuote, 1));
}

}  // namespace vorelkaw
