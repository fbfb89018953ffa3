// The names by which a caller names a character set.
#include <array>

#include "charset/charset.h"
#include "support/ascii_case.h"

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

}  // namespace

// The span views the static table itself, so it stays valid for the whole run.
std::span<const CharsetName> CharsetNames() { return kNames; }

// A name not in the table gives nullopt, not a default. "auto" is found like the others and gives
// kAuto, which is settled later from the texts.
std::optional<Charset> CharsetByName(std::string_view name) {
  for (const CharsetName& known : kNames) {
    if (SameNameIgnoringCase(name, known.name)) return known.charset;
  }
  return std::nullopt;
}

}  // namespace vorelkaw
