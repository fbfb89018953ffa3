// Where a label sits in its cell. Every output format places labels the same way, so the choice
// is made once here from the column's kind and width and the text itself.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorelkaw {

enum class LabelAlignment : uint8_t { kLeft, kRight, kCentred };

// The column kinds that fix a label's alignment whatever its text.
inline constexpr int16_t kCentredColumnKind = 1;
inline constexpr int16_t kRightColumnKind = 2;
// The kind of a table's first column, the text before its first tab, and of running text.
inline constexpr int16_t kFirstColumnKind = 5;

// Kind 1 centres, kind 2 aligns right. Any other kind aligns left, except for a short,
// digit-heavy text, which is aligned right like a number: half the width (truncated) exceeds
// the text's length + 2, the text has no blank and more than (length + 2) / 2 of its bytes are
// digits. The "+ 2" counts the blank and the NUL a worksheet label carries around its text.
LabelAlignment ChooseLabelAlignment(std::string_view text, int16_t kind, int16_t width);

}  // namespace vorelkaw
