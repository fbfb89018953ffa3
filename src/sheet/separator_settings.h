// The number conventions a document declares: where the currency symbol stands and which
// strings separate decimals and thousands. Read by numeric recognition.
#pragma once

#include <cstdint>

namespace vorelkaw {

struct SeparatorSettings {
  int16_t currencyPosition = 0;      // 0: the symbol precedes the number; else it follows
  char* decimalSeparator = nullptr;  // owned copies from MemAlloc, or null
  char* thousandsSeparator = nullptr;
  char* currencySymbol = nullptr;
  // The separator codes applied so far: whether the conventions may have changed while a table
  // region was read.
  uint64_t codesApplied = 0;
};

}  // namespace vorelkaw
