// The number conventions a document sets (XLG, XCP, XTS, XDS, XCS): owned copies of the
// separator strings in SeparatorSettings.
#pragma once

#include <cstdint>

#include "reader/code_table.h"
#include "reader/reader_state.h"
#include "reader/scanner.h"
#include "sheet/separator_settings.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

// Releases the string in `field` (if any) and stores a copy of `text` from MemAlloc in it.
// ST_OUT_OF_MEMORY when the copy cannot be allocated; the field is then null.
StatusCode StoreNewSetting(Platform& platform, char*& field, const char* text);

// StoreNewSetting, except that a field holding a text of the same length as `text` (`text`
// itself among them) takes it into its block: documents restate their conventions all along and
// switch between values of one length, as "." and ",". Inline: separator codes are a third of
// the codes of formatted text, and their texts a character or two.
inline StatusCode ReplaceSetting(Platform& platform, char*& field, const char* text) {
  if (char* const held = field; held != nullptr) {
    // One pass copies and measures both: the bytes copied over a held text of another length
    // go with its block.
    size_t at = 0;
    for (; held[at] != '\0' && text[at] != '\0'; ++at) held[at] = text[at];
    if (held[at] == text[at]) return ST_OK;
  }
  return StoreNewSetting(platform, field, text);
}

// Frees the three strings and sets them to null.
void ReleaseSeparators(SeparatorSettings& settings);

// The codes ApplySeparatorCode acts on, one bit for each id.
inline constexpr uint64_t kSeparatorCodeSet = uint64_t{1} << kCodeXlg | uint64_t{1} << kCodeXcp |
                                              uint64_t{1} << kCodeXts | uint64_t{1} << kCodeXds |
                                              uint64_t{1} << kCodeXcs;

// XLG and XCP set the currency position to their value; XTS, XDS and XCS replace the thousands
// separator, decimal separator and currency symbol with their text, as it stands. Sets `handled`
// to false, changing nothing, for any other code; counts every code it handles in
// settings.codesApplied. ST_OUT_OF_MEMORY from ReplaceSetting.
StatusCode ApplySeparatorCode(ReaderState& state, const Escape& escape, bool& handled);

}  // namespace vorelkaw
