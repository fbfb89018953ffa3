#include "entry/format_selector.h"

#include <iterator>
#include <string_view>

#include "entry/workbook_options.h"
#include "formats/registry/format_registry.h"

namespace vorelkaw {
namespace {

constexpr char kOptionSeparator = ';';
constexpr char kValueSeparator = '=';

// For the worksheet only: no other format has the records it chooses.
bool ReadPageTexts(std::string_view value, FormatSelection& selection) {
  if (selection.outputFormat != kWorksheetFormat || (value != "fitted" && value != "fixed")) {
    return false;
  }
  selection.fixedPageTexts = value == "fixed";
  return true;
}

bool ReadFormulas(std::string_view value, FormatSelection& selection) {
  selection.keepFormulas = value == "keep";
  return selection.keepFormulas;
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
    {"pagetexts", ReadPageTexts},
    {"formulas", ReadFormulas},
};
// One bit of `given` per option: these, then the workbook's.
static_assert(std::size(kOptions) + kWorkbookOptions <= 32);

// Marks the option of bit `index` as given; false when it was already: a second value would
// leave the caller guessing which one counted.
bool FirstTime(size_t index, uint32_t& given) {
  const uint32_t bit = uint32_t{1} << index;
  if ((given & bit) != 0) return false;
  given |= bit;
  return true;
}

StatusCode ApplyOption(std::string_view option, FormatSelection& selection, uint32_t& given) {
  const size_t equals = option.find(kValueSeparator);
  if (equals == std::string_view::npos) return ST_BAD_FORMAT;
  const std::string_view name = option.substr(0, equals);
  const std::string_view value = option.substr(equals + 1);
  for (size_t index = 0; index < std::size(kOptions); ++index) {
    if (kOptions[index].name != name) continue;
    if (!FirstTime(index, given)) return ST_BAD_FORMAT;
    return kOptions[index].read(value, selection) ? ST_OK : ST_BAD_FORMAT;
  }
  const std::optional<WorkbookOption> workbook = WorkbookOptionNamed(name);
  if (!workbook.has_value()) return ST_BAD_FORMAT;
  if (!FirstTime(std::size(kOptions) + static_cast<size_t>(*workbook), given)) {
    return ST_BAD_FORMAT;
  }
  return ReadWorkbookOption(*workbook, value, selection.workbook) ? ST_OK : ST_BAD_FORMAT;
}

}  // namespace

StatusCode ParseFormatSelector(const char* selector, FormatSelection& selection) {
  if (selector == nullptr) return ST_BAD_FORMAT;
  const std::string_view text(selector);
  if (text.empty()) return ST_BAD_FORMAT;
  FormatSelection parsed;
  const OutputFormatRow* format = FormatSelectedBy(text[0]);
  if (format == nullptr || format->findWriter == nullptr) return ST_BAD_FORMAT;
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
