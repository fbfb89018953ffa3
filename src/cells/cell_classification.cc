#include "cells/cell_classification.h"

#include <array>
#include <cstring>

#include "support/memory_blocks.h"

namespace vorelkaw {
namespace {

// Recognition may insert two characters; the copy also needs its NUL.
constexpr size_t kRecognitionRoom = 3;
// Room for any text the readers deliver, so the usual cell needs no block.
constexpr size_t kLocalCopySize = 256;

CellValue ClassifyThrough(char* copy, const char* text, size_t length,
                          const SeparatorSettings& separators) {
  std::memcpy(copy, text, length + 1);
  return ClassifyUncommonText(copy, separators);
}

}  // namespace

StatusCode ClassifyCell(Platform& platform, const SeparatorSettings& separators, const char* text,
                        CellValue& value) {
  return CellClassifier(platform, separators).Classify(text, value);
}

StatusCode CellClassifier::ClassifyUncommon(const char* text, CellValue& value) const {
  const size_t length = std::strlen(text);
  if (length + kRecognitionRoom <= kLocalCopySize) {
    std::array<char, kLocalCopySize> copy;
    value = ClassifyThrough(copy.data(), text, length, separators_);
    return ST_OK;
  }
  // Only a direct caller can hand in a text this long; it still gets a whole copy, since cutting
  // it could turn a label into a number.
  if (length > kMaxBlockSize - kRecognitionRoom) return ST_OUT_OF_MEMORY;
  BlockPtr<char> copy(
      static_cast<char*>(MemAlloc(platform_, static_cast<uint32_t>(length + kRecognitionRoom))));
  if (copy == nullptr) return ST_OUT_OF_MEMORY;
  value = ClassifyThrough(copy.get(), text, length, separators_);
  return ST_OK;
}

}  // namespace vorelkaw
