// Character sets: what the bytes of a document's texts mean, and how a text is written in the
// sets the output formats use. Pure functions over byte spans: no locale, no global, no
// allocation, so any thread may call them at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vorelkaw {

// The character sets a document's texts may be written in. kRaw names none: its bytes travel
// verbatim where a format allows it, and decode as the code point of the same value. kAuto asks
// for the set to be told from the texts themselves (Utf8Evidence): a conversion settles it to
// kUtf8 or kCp1252 before any text is written; where it is decoded unsettled it reads as cp1252.
enum class Charset : uint8_t { kRaw, kCp1252, kLatin1, kUtf8, kCp437, kCp850, kAuto };

// One name by which a caller may name a set.
struct CharsetName {
  std::string_view name;
  Charset charset;
};

// Every accepted name, in the order a help text lists them: auto, cp1252, windows-1252, latin1,
// iso-8859-1, utf-8, utf8, cp437, cp850, raw.
std::span<const CharsetName> CharsetNames();

// The set called `name`, compared without regard to ASCII case; nullopt for any other name
// (the empty one included).
std::optional<Charset> CharsetByName(std::string_view name);

// The replacement character: what a byte decodes to when it is no character of its set (an
// undefined cp1252 code, or a byte that starts no complete, valid UTF-8 sequence).
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read from the front of a byte span.
struct DecodedCharacter {
  char32_t codePoint;
  size_t length;  // the bytes it took: 1 to 4, never more than were given
};

// Decodes the character at the front of `bytes` in `charset`. The single-byte sets take one
// byte each. UTF-8 takes a whole sequence only when it is complete, shortest-form, no surrogate
// and at most U+10FFFF; any other byte gives kReplacementCharacter and takes that one byte, so
// the bytes after it are read afresh and nothing past the span is looked at.
// Requires: `bytes` is not empty.
DecodedCharacter DecodeCharacter(Charset charset, std::span<const uint8_t> bytes);

// The characters of a byte span, for a range-based for:
//   for (char32_t c : CodePoints(Charset::kUtf8, bytes)) ...
// The span must outlive the iteration.
class CodePoints {
 public:
  class Iterator {
   public:
    Iterator(Charset charset, std::span<const uint8_t> rest) : charset_(charset), rest_(rest) {
      Decode();
    }
    char32_t operator*() const { return current_.codePoint; }
    Iterator& operator++() {
      rest_ = rest_.subspan(current_.length);
      Decode();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return rest_.data() != other.rest_.data(); }

   private:
    void Decode() {
      if (!rest_.empty()) current_ = DecodeCharacter(charset_, rest_);
    }

    Charset charset_;
    std::span<const uint8_t> rest_;
    DecodedCharacter current_{0, 0};
  };

  CodePoints(Charset charset, std::span<const uint8_t> bytes) : charset_(charset), bytes_(bytes) {}
  Iterator begin() const { return Iterator(charset_, bytes_); }
  Iterator end() const { return Iterator(charset_, bytes_.last(0)); }

 private:
  Charset charset_;
  std::span<const uint8_t> bytes_;
};

// The code page 437 byte for `codePoint`. A character 437 lacks becomes its unaccented letter
// where it has one (À gives A, Ê E, Õ O, ý y, ø o, Ø O, Š S), anything else '?'.
uint8_t EncodeCp437(char32_t codePoint);

// Translates `text`, written in `from`, into code page 437 at `out`, one byte per character, and
// returns the number of bytes written. From kRaw the bytes are copied unchanged. The result is
// never longer than the text, so an `out` as long as `text` always suffices; a shorter `out` gets
// the first out.size() bytes.
size_t TranslateToCp437(Charset from, std::span<const uint8_t> text, std::span<uint8_t> out);

// What a document's texts, read in order, say about their set: UTF-8 when all of them together
// are valid UTF-8 (whole, shortest-form sequences, no surrogate, nothing above U+10FFFF) and hold
// at least one byte above 0x7F; cp1252 otherwise, pure ASCII included, where the two agree.
// A sequence may be split between two calls of Add.
class Utf8Evidence {
 public:
  void Add(std::span<const uint8_t> bytes);
  // kUtf8 or kCp1252, from everything added so far; a sequence still unfinished counts against.
  Charset Verdict() const;

 private:
  uint8_t awaited_ = 0;  // continuation bytes the current sequence still needs
  // The range the next continuation byte must lie in: narrower than 0x80..0xBF only for the
  // second byte after E0, ED, F0 and F4, which rules out overlong forms, surrogates and values
  // beyond U+10FFFF.
  uint8_t lowest_ = 0x80;
  uint8_t highest_ = 0xBF;
  bool sawNonAscii_ = false;
  bool invalid_ = false;
};

// `charset`, with kAuto settled by `evidence`.
Charset SettledCharset(Charset charset, const Utf8Evidence& evidence);

// The longest UTF-8 form of one character.
inline constexpr size_t kMaxUtf8Length = 4;

// Appends the UTF-8 form of `codePoint` to `out` at `length` and advances `length` past it.
// A surrogate or a value above U+10FFFF is written as U+FFFD. Returns false, leaving `out` and
// `length` unchanged, when the form does not fit in out.size() - length bytes.
// Requires: length <= out.size().
bool AppendUtf8(char32_t codePoint, std::span<char> out, size_t& length);

}  // namespace vorelkaw
