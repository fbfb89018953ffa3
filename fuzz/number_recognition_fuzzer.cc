// Numeric recognition of arbitrary cell texts under arbitrary separator settings.
//
// Input: the cell text, then optionally NUL-separated fields for the decimal separator, the
// thousands separator and the currency symbol, then one byte for the currency position. A field
// that is missing keeps the default (".", ",", "$"); a field that is the single byte 0xFF stands
// for a null string.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cells/number_recognition.h"

namespace {

// The readers never deliver a longer text to a cell.
constexpr size_t kMaxCellText = 236;
// Recognition may insert this many characters into the text.
constexpr size_t kInsertRoom = 2;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "number_recognition_fuzzer: %s\n", what);
  std::abort();
}

struct Fields {
  std::string_view text;
  std::vector<std::string> strings{".", ",", "$"};
  std::vector<bool> isNull{false, false, false};
  int16_t currencyPosition = 0;
};

Fields Split(std::string_view input) {
  Fields fields;
  size_t end = input.find('\0');
  fields.text = input.substr(0, end);
  for (size_t field = 0; field < 3 && end != std::string_view::npos; ++field) {
    const size_t start = end + 1;
    end = input.find('\0', start);
    const std::string_view value =
        input.substr(start, end == std::string_view::npos ? end : end - start);
    fields.strings[field] = std::string(value);
    fields.isNull[field] = value == "\xff";
  }
  if (end != std::string_view::npos && end + 1 < input.size()) {
    fields.currencyPosition = static_cast<int16_t>(static_cast<uint8_t>(input[end + 1]) % 2);
  }
  return fields;
}

vorelkaw::CellValue Classify(std::string_view text, Fields& fields) {
  vorelkaw::SeparatorSettings settings;
  settings.currencyPosition = fields.currencyPosition;
  char* strings[3];
  for (size_t field = 0; field < 3; ++field) {
    strings[field] = fields.isNull[field] ? nullptr : fields.strings[field].data();
  }
  settings.decimalSeparator = strings[0];
  settings.thousandsSeparator = strings[1];
  settings.currencySymbol = strings[2];
  // Exactly the room the contract asks for, so that a write past it is caught.
  std::vector<char> buffer(text.size() + 1 + kInsertRoom, '\0');
  std::copy(text.begin(), text.end(), buffer.begin());
  const vorelkaw::CellValue value = vorelkaw::ClassifyCellText(buffer.data(), settings);
  Require(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr,
          "the edited text lost its NUL");
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Fields fields = Split(input);
  const std::string_view text = fields.text.substr(0, kMaxCellText);
  const vorelkaw::CellValue value = Classify(text, fields);
  if (value.kind != vorelkaw::CellKind::kLabel) {
    Require((value.format & 0x80) != 0, "a number's format byte lacks bit 7");
  }
  if (value.kind == vorelkaw::CellKind::kNumber) {
    Require(std::isfinite(value.number), "a number that is not finite");
  }
  if (value.kind == vorelkaw::CellKind::kInteger) {
    Require(value.integer >= -32675 && value.integer <= 32766, "an integer outside its range");
  }
  // Same text, same settings, same answer: nothing may depend on an earlier call.
  const vorelkaw::CellValue again = Classify(text, fields);
  Require(again.kind == value.kind && again.integer == value.integer &&
              again.format == value.format &&
              std::memcmp(&again.number, &value.number, sizeof value.number) == 0,
          "a second classification of the same text differs");
  return 0;
}
