// The names by which a caller names a character set.
#include <array>

#include "charset/charset.h"

namespace vorelkaw {
namespace {

constexpr std::array<CharsetName, 10> kNames = {{
    {"auto", Charset::kAuto},
    {"cp1252", Charset::kCp1252},
    {"windows-1252", Charset::kCp1252},
    {"latin1", Charset::kLatin1},
    {"iso-8859-1", Charset::kLatin1},
    {"utf-8", Charset::kUtf8},
    {"utf8", Charset::kUtf8},
    {"cp437", Charset::kCp437},
    {"cp850", Charset::kCp850},
    {"raw", Charset::kRaw},
}};

// ASCII only: a locale's case rules have no say in a file format's option names.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view given, std::string_view known) {
  if (given.size() != known.size()) return false;
  for (size_t i = 0; i < given.size(); ++i) {
    if (LowerAscii(given[i]) != known[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const CharsetName> CharsetNames() { return kNames; }

std::optional<Charset> CharsetByName(std::string_view name) {
  for (const CharsetName& known : kNames) {
    if (SameName(name, known.name)) return known.charset;
  }
  return std::nullopt;
}

}  // namespace vorelkaw
