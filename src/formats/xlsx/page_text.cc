#include "formats/xlsx/page_text.h"

#include <algorithm>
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

size_t CharacterLength(std::string_view rest) {
  return DecodeCharacter(Charset::kUtf8,
                         {reinterpret_cast<const uint8_t*>(rest.data()), rest.size()})
      .length;
}

size_t CountCharacters(std::string_view text) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); at += CharacterLength(text.substr(at))) ++characters;
  return characters;
}

}  // namespace

std::string_view CentredPageText(std::string_view text, std::array<char, kPageTextSize>& buffer) {
  size_t length = 0;
  if (!text.empty()) {
    kCentre.copy(buffer.data(), kCentre.size());
    length = kCentre.size();
    size_t characters = kCentre.size();
    // Each doubled "&" takes a second character of the limit. Those the limit leaves no room
    // for are written as the fullwidth ampersand, which takes one, so that no text is lost.
    const size_t textRoom = kMaxPageTextCharacters - kCentre.size();
    size_t spareForDoubling = textRoom - std::min(textRoom, CountCharacters(text));
    for (size_t at = 0; at < text.size() && characters < kMaxPageTextCharacters; ++characters) {
      const std::string_view rest = text.substr(at);
      if (rest[0] == '&' && spareForDoubling > 0 && !StartsPlaceholder(rest.substr(1))) {
        --spareForDoubling;
        ++characters;
        buffer[length++] = '&';
        buffer[length++] = '&';
        ++at;
      } else if (rest[0] == '&') {
        kFullwidthAmpersand.copy(buffer.data() + length, kFullwidthAmpersand.size());
        length += kFullwidthAmpersand.size();
        ++at;
      } else {
        const size_t size = CharacterLength(rest);
        text.copy(buffer.data() + length, size, at);
        length += size;
        at += size;
      }
    }
  }
  buffer[length] = '\0';
  return std::string_view(buffer.data(), length);
}

}  // namespace vorelkaw
