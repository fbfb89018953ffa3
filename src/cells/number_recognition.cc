#include "cells/number_recognition.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "cells/common_number.h"
#include "cells/number_shapes.h"
#include "cells/number_text.h"

namespace vorelkaw {
namespace {

// The separators as recognition reads them. Only the first character of each separator counts; an
// empty or missing one is NUL, which no character of a text equals. A missing currency symbol is an
// empty one, and an empty symbol stands at either end of every text.
struct Separators {
  char decimal;
  char thousands;
  std::string_view currency;
  bool currencyFollows;
};

char FirstChar(const char* text) { return text != nullptr ? text[0] : '\0'; }

Separators ReadSeparators(const SeparatorSettings& settings) {
  return {FirstChar(settings.decimalSeparator), FirstChar(settings.thousandsSeparator),
          settings.currencySymbol != nullptr ? std::string_view(settings.currencySymbol)
                                             : std::string_view(),
          settings.currencyPosition != 0};
}

// True when the currency symbol stands at the end of `text` where the settings expect it.
bool HasCurrencySymbol(std::string_view text, const Separators& separators) {
  return separators.currencyFollows ? text.ends_with(separators.currency)
                                    : text.starts_with(separators.currency);
}

// True when `text`, apart from a currency symbol where the settings expect it (and the blanks
// between it and the number), is made only of the parts a number may have, each where it may
// stand. A parenthesis may close only at the very end of the text, there is at most one sign and
// none after a decimal separator, and there must be at least three digits for every thousands
// separator.
bool LooksNumeric(std::string_view text, bool blanksAllowed, const Separators& separators) {
  size_t begin = 0;
  size_t end = text.size();
  if (HasCurrencySymbol(text, separators)) {
    if (separators.currencyFollows) {
      end -= separators.currency.size();
      while (end > 0 && text[end - 1] == ' ') --end;
    } else {
      begin = separators.currency.size();
      while (begin < end && text[begin] == ' ') ++begin;
    }
  }
  int digits = 0;
  int thousands = 0;
  bool signSeen = false;
  bool decimalSeen = false;
  bool percentSeen = false;
  // The order of the tests matters: when a separator is also a sign, a blank or a parenthesis,
  // the earlier rule decides.
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == ' ') {
      if (!blanksAllowed) return false;
    } else if (c == '%') {
      if (digits == 0 || percentSeen) return false;
      percentSeen = true;
    } else if (c == '(') {
      if (digits > 0) return false;
    } else if (c == '+' || c == '-') {
      // The conversions read one sign only, before the number: "--5" or ".-5" would silently
      // become 0 and lose its text.
      if (digits > 0 || signSeen || decimalSeen) return false;
      signSeen = true;
    } else if (c == ')') {
      if (i + 1 != text.size()) return false;
    } else if (c == separators.thousands) {
      if (digits == 0 || decimalSeen) return false;
      ++thousands;
    } else if (c == separators.decimal) {
      if (decimalSeen) return false;
      decimalSeen = true;
    } else {
      return false;
    }
  }
  // A text without a digit is no number; the digits counted are those outside the symbol, so only
  // when there are none is the whole text looked at.
  if (digits == 0 && std::none_of(text.begin(), text.end(), IsDigit)) return false;
  return 3 * thousands <= digits;
}

// Takes off the parentheses of a negative amount written as "(5)". Returns whether it did.
bool StripParentheses(char* text) {
  // Most texts open with no parenthesis: no need to measure them.
  if (text[0] != '(') return false;
  const size_t length = std::strlen(text);
  if (text[length - 1] != ')') return false;
  RemoveEveryChar(text, '(');
  RemoveEveryChar(text, ')');
  TrimBlanks(text);
  return true;
}

// Takes off the currency symbol where the settings expect it. Returns whether it did.
bool StripCurrencySymbol(char* text, const Separators& separators) {
  const std::string_view view(text);
  if (!HasCurrencySymbol(view, separators)) return false;
  const size_t symbolLength = separators.currency.size();
  if (separators.currencyFollows) {
    text[view.size() - symbolLength] = '\0';
  } else {
    std::memmove(text, text + symbolLength, view.size() - symbolLength + 1);
  }
  TrimBlanks(text);
  return true;
}

// Takes off a trailing percent sign (with any other "%"). Returns whether it did.
bool StripPercent(char* text) {
  const size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] != '%') return false;
  RemoveEveryChar(text, '%');
  TrimBlanks(text);
  return true;
}

// True when the separators after the first are each followed by exactly three characters before
// the next one; the group after the last may have up to three characters, or run on to a decimal
// separator after three. The group before the first separator may have any length.
bool HasThousandsGrouping(std::string_view text, const Separators& separators) {
  if (text.size() < 5) return false;
  const size_t first = text.find(separators.thousands);
  if (first == std::string_view::npos || first == 0) return false;
  std::string_view rest = text.substr(first + 1);
  while (rest.size() > 3) {
    if (rest.find(separators.thousands) != 3) return rest.find(separators.decimal) == 3;
    rest.remove_prefix(4);
  }
  return true;
}

bool IsIntegerChar(char c) { return IsDigit(c) || c == '+' || c == '-'; }

// A percent is divided by 100 in the text by moving the decimal separator, so the separator must
// read back as a decimal point: a NUL would cut the text short, and a digit or a sign would read
// as part of an integer.
bool CanMarkDecimalPoint(char decimal) { return decimal != '\0' && !IsIntegerChar(decimal); }

// Divides the number in `text` by 100 by moving or inserting the decimal separator; leading signs
// stay in front. Grows the text by at most two characters. Requires: CanMarkDecimalPoint(decimal).
void ShiftForPercent(char* text, char decimal) {
  while (*text == '+' || *text == '-') ++text;
  const std::string_view part(text);
  if (part.empty()) return;
  const size_t point = part.find(decimal);
  if (part.size() == 1) {  // 5 -> .05
    InsertChar(text, 0, '0');
    InsertChar(text, 0, decimal);
  } else if (point == std::string_view::npos) {  // 125 -> 1.25
    InsertChar(text, part.size() - 2, decimal);
  } else if (point == 0) {  // .5 -> .005
    InsertChar(text, 1, '0');
    InsertChar(text, 1, '0');
  } else if (point == 1) {  // 1.5 -> .015
    text[1] = text[0];
    text[0] = '0';
    InsertChar(text, 0, decimal);
  } else {  // 12.5 -> .125
    text[point] = text[point - 1];
    text[point - 1] = text[point - 2];
    text[point - 2] = decimal;
  }
}

bool IsIntegerText(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsIntegerChar(c)) return false;
  }
  return true;
}

// True when `text` holds only digits, signs and decimal separators; each separator is then
// replaced by "." for the conversion, and `decimals` is the number of characters after the last.
bool IsRealText(char* text, char decimal, size_t& decimals) {
  if (*text == '\0') return false;
  const char* lastPoint = nullptr;
  char* c = text;
  for (; *c != '\0'; ++c) {
    if (*c == decimal) {
      *c = '.';
      lastPoint = c;
    } else if (!IsIntegerChar(*c)) {
      return false;
    }
  }
  decimals = lastPoint != nullptr ? static_cast<size_t>(c - lastPoint - 1) : 0;
  return true;
}

// True when `text` is a bare number, an optional sign, then digits with at most one decimal
// separator, and no currency symbol where the settings expect one: the text that the blanks,
// parentheses, symbol, percent and grouping of a number leave as it is, and that looks numeric as
// it stands. A decimal separator that a blank, a sign, a parenthesis, a percent sign, a digit or
// the thousands separator would be taken for first never makes a text bare, nor does a thousands
// separator that is a digit (the grouping would take it out).
bool IsBareNumber(const char* text, const Separators& separators) {
  const char decimal = separators.decimal;
  if (decimal == '\0' || IsMarkChar(decimal) || IsDigit(separators.thousands)) {
    return false;
  }
  const char* c = text;
  if (*c == '+' || *c == '-') ++c;
  bool digitSeen = false;
  bool decimalSeen = false;
  for (; *c != '\0'; ++c) {
    if (IsDigit(*c)) {
      digitSeen = true;
    } else if (*c != decimal || decimalSeen || *c == separators.thousands) {
      return false;
    } else {
      decimalSeen = true;
    }
  }
  return digitSeen &&
         !HasCurrencySymbol(std::string_view(text, static_cast<size_t>(c - text)), separators);
}

// What a number may carry around it, as the text showed it.
struct NumberMarks {
  bool negative = false;  // in parentheses
  bool currency = false;
  bool percent = false;
  bool grouped = false;  // thousands separators, now taken out
};

// Takes the blanks, parentheses, currency symbol, percent sign and thousands separators off a
// text that looks numeric, noting them in `marks`. Returns whether what is left looks numeric
// (and, for a percent, can be divided by 100 in the text, which is then done).
bool StripNumberMarks(char* text, const Separators& separators, NumberMarks& marks) {
  TrimBlanks(text);
  if (!LooksNumeric(text, /*blanksAllowed=*/true, separators)) return false;
  marks.negative = StripParentheses(text);
  marks.currency = StripCurrencySymbol(text, separators);
  marks.percent = StripPercent(text);
  // Again, for "$(5)", whose parentheses show only once the symbol is gone.
  marks.negative = StripParentheses(text) || marks.negative;
  marks.grouped = HasThousandsGrouping(text, separators);
  if (marks.grouped) RemoveEveryChar(text, separators.thousands);
  TrimBlanks(text);
  if (!LooksNumeric(text, /*blanksAllowed=*/false, separators)) return false;
  if (marks.percent) {
    if (!CanMarkDecimalPoint(separators.decimal)) return false;
    ShiftForPercent(text, separators.decimal);
  }
  return true;
}

}  // namespace

CellValue ClassifyCellText(char* text, const SeparatorSettings& settings) {
  CellValue value;
  if (ReadCommonNumber(text, ReadCommonConventions(settings), value)) return value;
  return ClassifyUncommonText(text, settings);
}

CellValue ClassifyUncommonText(char* text, const SeparatorSettings& settings) {
  CellValue value;
  const Separators separators = ReadSeparators(settings);
  const CellValue label;
  // Most numbers of a table are bare, and one pass over them shows that nothing is to be taken
  // off.
  NumberMarks marks;
  if (!IsBareNumber(text, separators) && !StripNumberMarks(text, separators, marks)) return label;
  const bool negative = marks.negative;
  const bool percent = marks.percent;
  const uint8_t base = ChooseFormatBase(marks.grouped || negative, marks.currency, percent);

  int32_t integer = 0;
  if (IsIntegerText(text) && ReadLeadingInteger(text, integer) && integer >= kSmallestInteger &&
      integer <= kLargestInteger) {
    value.kind = CellKind::kInteger;
    value.integer = static_cast<int16_t>(negative ? -integer : integer);
    value.format = base;
    return value;
  }

  size_t decimals = 0;
  double number = 0.0;
  if (!IsRealText(text, separators.decimal, decimals) || !ReadLeadingReal(text, number)) {
    return label;
  }
  // The percent shift added two decimals that the display should not show.
  if (percent && decimals >= 2) decimals -= 2;
  value.kind = CellKind::kNumber;
  value.number = negative ? -number : number;
  value.format = static_cast<uint8_t>(base | std::min(decimals, kMostDecimals));
  return value;
}

}  // namespace vorelkaw
