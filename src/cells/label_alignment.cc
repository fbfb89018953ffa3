/*
 * Picks a label's alignment by column kind first, then by width, and scans the text's bytes only
 * when neither has settled it.
 */
#include "cells/label_alignment.h"

#include "cells/number_text.h"

namespace vorelkaw {

LabelAlignment ChooseLabelAlignment(std::string_view text, int16_t kind, int16_t width) {
  if (kind == kCentredColumnKind) return LabelAlignment::kCentred;
  if (kind == kRightColumnKind) return LabelAlignment::kRight;
  const auto bodyLength = static_cast<int>(text.size()) + 2;
  // Equality stays left: 8 bytes give 10, and width 21 halves to 10.
  if (width / 2 <= bodyLength) return LabelAlignment::kLeft;
  int digits = 0;
  for (char c : text) {
    if (c == ' ') return LabelAlignment::kLeft;
    if (IsDigit(c)) ++digits;
  }
  // "12-34" has 4 digits against 7 / 2 = 3 and goes right; an empty text has 0 against 1 and stays
  // left.
  return digits > bodyLength / 2 ? LabelAlignment::kRight : LabelAlignment::kLeft;
}

}  // namespace vorelkaw
