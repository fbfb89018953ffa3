#include "formats/xlsx/page_text.h"

#include <cstdint>

#include "charset/charset.h"

namespace vorelkaw {
namespace {

constexpr std::string_view kCentre = "&C";
// The workbook library takes every "&G" and "&[Picture]" in a page text for an image placeholder,
// even after a doubled "&", and refuses the text (its refusal then corrupts the sheet it keeps).
// An ampersand that would stand before either is written as the fullwidth ampersand instead,
// which reads the same and is no code of the header language.
constexpr std::string_view kFullwidthAmpersand = "\xEF\xBC\x86";

bool StartsPlaceholder(std::string_view rest) {
  return rest.substr(0, 1) == "G" || rest.substr(0, 9) == "[Picture]";
}

}  // namespace

std::string_view CentredPageText(std::string_view text, std::array<char, kPageTextSize>& buffer) {
  size_t length = 0;
  if (!text.empty()) {
    kCentre.copy(buffer.data(), kCentre.size());
    length = kCentre.size();
    size_t characters = kCentre.size();
    for (size_t at = 0; at < text.size();) {
      if (text[at] == '&' && StartsPlaceholder(text.substr(at + 1))) {
        if (characters + 1 > kMaxPageTextCharacters) break;
        kFullwidthAmpersand.copy(buffer.data() + length, kFullwidthAmpersand.size());
        length += kFullwidthAmpersand.size();
        ++characters;
        ++at;
        continue;
      }
      if (text[at] == '&') {
        if (characters + 2 > kMaxPageTextCharacters) break;
        buffer[length++] = '&';
        buffer[length++] = '&';
        characters += 2;
        ++at;
        continue;
      }
      if (characters + 1 > kMaxPageTextCharacters) break;
      const std::string_view rest = text.substr(at);
      const size_t size =
          DecodeCharacter(Charset::kUtf8,
                          {reinterpret_cast<const uint8_t*>(rest.data()), rest.size()})
              .length;
      text.copy(buffer.data() + length, size, at);
      length += size;
      ++characters;
      at += size;
    }
  }
  buffer[length] = '\0';
  return std::string_view(buffer.data(), length);
}

}  // namespace vorelkaw
