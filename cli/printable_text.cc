#include "printable_text.h"

#include <cstdint>

namespace vorelkaw::cli {

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    const auto code = static_cast<uint8_t>(byte);
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      out += '?';
    } else if (code < 0x80) {
      out += byte;
    } else {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

}  // namespace vorelkaw::cli
