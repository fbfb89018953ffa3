/*
 * Builds the name in one pass of decoding, replacing and cutting, then trims it and encodes it
 * into the caller's buffer. The order matters: the trim follows the cut, which can leave an
 * apostrophe at the end, and the reserved-name test follows the trim, so that 'History' in
 * apostrophes still gets its underscore.
 */
#include "formats/xlsx/sheet_name.h"

#include <span>

#include "charset/charset.h"
#include "formats/xlsx/workbook_text.h"

namespace vorelkaw {
namespace {

constexpr size_t kMaxUnits = 31;
constexpr std::u32string_view kForbidden = U"[]:*?/\\";
constexpr char32_t kReplacement = U'_';
constexpr char32_t kApostrophe = U'\'';
constexpr char32_t kFirstNonControl = 0x20;
constexpr std::string_view kDefaultName = "Sheet1";
constexpr std::u32string_view kReservedName = U"history";

size_t Utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

char32_t LowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

bool IsReserved(std::span<const char32_t> name) {
  if (name.size() != kReservedName.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (LowerAscii(name[i]) != kReservedName[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view SheetName(std::string_view wanted, std::array<char, kSheetNameSize>& buffer) {
  const std::span bytes(reinterpret_cast<const uint8_t*>(wanted.data()), wanted.size());
  Utf8Evidence evidence;
  // The whole name is judged before its first character is decoded, so one character set holds for
  // all of it.
  evidence.Add(bytes);
  // One character more than fits, so a reserved name can take its underscore.
  std::array<char32_t, kMaxUnits + 1> name{};
  size_t length = 0;
  size_t units = 0;
  for (char32_t c : CodePoints(evidence.Verdict(), bytes)) {
    if (c < kFirstNonControl || NeedsXmlReplacement(c) ||
        kForbidden.find(c) != std::u32string_view::npos) {
      c = kReplacement;
    }
    // Counted after the replacement, so a replaced character costs one unit. A character above
    // U+FFFF met at 30 units would make 32, so the name ends at 30 instead of holding half a pair.
    if (units + Utf16Units(c) > kMaxUnits) break;
    units += Utf16Units(c);
    name[length++] = c;
  }
  size_t first = 0;
  while (first < length && name[first] == kApostrophe) ++first;
  while (length > first && name[length - 1] == kApostrophe) --length;
  const std::span<char32_t> kept(name.data() + first, length - first);
  // Reached for a name of nothing but apostrophes as well as for an empty one.
  if (kept.empty()) {
    kDefaultName.copy(buffer.data(), kDefaultName.size());
    buffer[kDefaultName.size()] = '\0';
    return {buffer.data(), kDefaultName.size()};
  }
  size_t written = 0;
  const std::span<char> out(buffer.data(), buffer.size() - 1);  // room for the NUL
  for (char32_t c : kept) (void)AppendUtf8(c, out, written);
  if (IsReserved(kept)) (void)AppendUtf8(kReplacement, out, written);
  buffer[written] = '\0';
  return {buffer.data(), written};
}

}  // namespace vorelkaw
