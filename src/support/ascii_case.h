// Names of options, formats and character sets compare without regard to ASCII case: a
// locale's case rules have no say in them.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorelkaw {

inline char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `given` is `known` in any ASCII case. Requires: `known` is in lower case.
inline bool SameNameIgnoringCase(std::string_view given, std::string_view known) {
  if (given.size() != known.size()) return false;
  for (size_t i = 0; i < given.size(); ++i) {
    if (LowerAscii(given[i]) != known[i]) return false;
  }
  return true;
}

}  // namespace vorelkaw
