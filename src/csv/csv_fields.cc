/*
 * Formats numbers and fields for CSV output. PutField writes a field in pieces straight to the
 * sink, without building the escaped text in memory, and returns at the first piece that fails.
 * The caller decides on the formula guard; RunsAsFormula only answers for a label.
 */
#include "csv/csv_fields.h"

#include <charconv>

namespace vorelkaw {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kFormulaGuard = "'";
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

}  // namespace

std::string_view NumberText(double value, std::array<char, kNumberTextSize>& buffer) {
  // Without a format argument, to_chars writes the shortest text that reads back as the same
  // double, with a point in every locale and no terminating null. The view returned points into
  // `buffer` and lasts no longer than it.
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
}

bool NeedsQuotes(std::string_view field) {
  return field.find_first_of("\",\r\n") != std::string_view::npos;
}

bool RunsAsFormula(std::string_view label) {
  return !label.empty() && kFormulaStarts.find(label[0]) != std::string_view::npos;
}

StatusCode PutField(const OutputSink& sink, std::string_view field, bool guarded) {
  const bool quoted = NeedsQuotes(field);
  if (quoted) {
    if (StatusCode st = PutText(sink, std::string_view(&kQuote, 1)); st != ST_OK) return st;
  }
  // The guard goes inside the opening quote, so that it is part of the field's value: =A1,B1
  // becomes "'=A1,B1".
  if (guarded) {
    if (StatusCode st = PutText(sink, kFormulaGuard); st != ST_OK) return st;
  }
  if (!quoted) return PutText(sink, field);
  // Each run up to and including a quote, then that quote once more.
  for (size_t quote = field.find(kQuote); quote != std::string_view::npos;
       quote = field.find(kQuote)) {
    // For a"b this writes a" and then one more quote, leaving b for the write after the loop, so
    // the field ends up as "a""b".
    if (StatusCode st = PutText(sink, field.substr(0, quote + 1)); st != ST_OK) return st;
    if (StatusCode st = PutText(sink, std::string_view(&kQuote, 1)); st != ST_OK) return st;
    field.remove_prefix(quote + 1);
  }
  if (StatusCode st = PutText(sink, field); st != ST_OK) return st;
  return PutText(sink, std::string_view(&kQuote, 1));
}

}  // namespace vorelkaw
