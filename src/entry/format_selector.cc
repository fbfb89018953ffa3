#include "entry/format_selector.h"

#include <string_view>

#include "formats/registry/format_registry.h"

namespace vorelkaw {
namespace {

constexpr char kOptionSeparator = ';';
constexpr char kValueSeparator = '=';
constexpr std::string_view kCharsetOption = "charset";
constexpr std::string_view kFormulasOption = "formulas";
constexpr std::string_view kKeepFormulas = "keep";

StatusCode ApplyOption(std::string_view option, FormatSelection& selection) {
  const size_t equals = option.find(kValueSeparator);
  if (equals == std::string_view::npos) return ST_BAD_FORMAT;
  const std::string_view name = option.substr(0, equals);
  const std::string_view value = option.substr(equals + 1);
  // A second value would leave the caller guessing which one counted.
  if (name == kFormulasOption) {
    if (selection.keepFormulas || value != kKeepFormulas) return ST_BAD_FORMAT;
    selection.keepFormulas = true;
    return ST_OK;
  }
  if (name != kCharsetOption) return ST_BAD_FORMAT;
  if (selection.charset.has_value()) return ST_BAD_FORMAT;
  selection.charset = CharsetByName(value);
  return selection.charset.has_value() ? ST_OK : ST_BAD_FORMAT;
}

}  // namespace

StatusCode ParseFormatSelector(const char* selector, FormatSelection& selection) {
  if (selector == nullptr) return ST_BAD_FORMAT;
  const std::string_view text(selector);
  if (text.empty()) return ST_BAD_FORMAT;
  FormatSelection parsed;
  const OutputFormatRow* format = FormatSelectedBy(text[0]);
  if (format == nullptr || format->writer == nullptr) return ST_BAD_FORMAT;
  parsed.outputFormat = format->number;

  size_t next = text.find(kOptionSeparator, 1);
  while (next != std::string_view::npos) {
    const size_t start = next + 1;
    next = text.find(kOptionSeparator, start);
    const std::string_view option =
        text.substr(start, next == std::string_view::npos ? next : next - start);
    if (option.empty()) continue;
    if (StatusCode st = ApplyOption(option, parsed); st != ST_OK) return st;
  }
  selection = parsed;
  return ST_OK;
}

}  // namespace vorelkaw
