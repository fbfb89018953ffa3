#include "entry/format_selector.h"

#include <charconv>
#include <iterator>
#include <string_view>

#include "formats/registry/format_registry.h"

namespace vorelkaw {
namespace {

constexpr char kOptionSeparator = ';';
constexpr char kValueSeparator = '=';

constexpr size_t kMaxSheetNameBytes = 255;
constexpr int64_t kLatestTime = 253402300799;  // 9999-12-31T23:59:59Z

bool ReadSwitch(std::string_view value, bool& on) {
  if (value != "0" && value != "1") return false;
  on = value == "1";
  return true;
}

bool ReadSheetName(std::string_view value, std::string_view& name) {
  if (value.empty() || value.size() > kMaxSheetNameBytes) return false;
  name = value;
  return true;
}

bool ReadTime(std::string_view value, std::optional<int64_t>& time) {
  int64_t seconds = 0;
  const char* end = value.data() + value.size();
  const auto [stop, failure] = std::from_chars(value.data(), end, seconds);
  if (failure != std::errc() || stop != end || seconds < 1 || seconds > kLatestTime) return false;
  time = seconds;
  return true;
}

bool ReadCharset(std::string_view value, std::optional<Charset>& charset) {
  charset = CharsetByName(value);
  return charset.has_value();
}

// Reads one option's value into `selection`; false for a value the option does not take.
using OptionReader = bool (*)(std::string_view value, FormatSelection& selection);

struct SelectorOption {
  std::string_view name;
  OptionReader read;
};

constexpr SelectorOption kOptions[] = {
    {"charset", [](std::string_view v, FormatSelection& s) { return ReadCharset(v, s.charset); }},
    {"tables",
     [](std::string_view v, FormatSelection& s) { return ReadSwitch(v, s.workbook.tables); }},
    {"autofilter",
     [](std::string_view v, FormatSelection& s) { return ReadSwitch(v, s.workbook.autofilter); }},
    {"sheet",
     [](std::string_view v, FormatSelection& s) { return ReadSheetName(v, s.workbook.sheetName); }},
    {"time", [](std::string_view v, FormatSelection& s) { return ReadTime(v, s.workbook.time); }},
};
static_assert(std::size(kOptions) <= 32, "one bit of `given` per option");

StatusCode ApplyOption(std::string_view option, FormatSelection& selection, uint32_t& given) {
  const size_t equals = option.find(kValueSeparator);
  if (equals == std::string_view::npos) return ST_BAD_FORMAT;
  const std::string_view name = option.substr(0, equals);
  const std::string_view value = option.substr(equals + 1);
  for (size_t index = 0; index < std::size(kOptions); ++index) {
    if (kOptions[index].name != name) continue;
    // A second value would leave the caller guessing which one counted.
    const uint32_t bit = uint32_t{1} << index;
    if ((given & bit) != 0) return ST_BAD_FORMAT;
    given |= bit;
    return kOptions[index].read(value, selection) ? ST_OK : ST_BAD_FORMAT;
  }
  return ST_BAD_FORMAT;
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
  uint32_t given = 0;  // one bit for each option met

  size_t next = text.find(kOptionSeparator, 1);
  while (next != std::string_view::npos) {
    const size_t start = next + 1;
    next = text.find(kOptionSeparator, start);
    const std::string_view option =
        text.substr(start, next == std::string_view::npos ? next : next - start);
    if (option.empty()) continue;
    if (StatusCode st = ApplyOption(option, parsed, given); st != ST_OK) return st;
  }
  selection = parsed;
  return ST_OK;
}

}  // namespace vorelkaw
