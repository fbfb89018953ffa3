// The number conventions a document sets (XLG, XCP, XTS, XDS, XCS): owned copies of the
// separator strings in SeparatorSettings.
#pragma once

#include "reader/reader_state.h"
#include "reader/scanner.h"
#include "sheet/separator_settings.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

// Releases the string in `field` (if any) and stores a copy of `text` from MemAlloc in it; a
// field that already holds `text` is kept as it is. ST_OUT_OF_MEMORY when the copy cannot be
// allocated; the field is then null.
StatusCode ReplaceSetting(Platform& platform, char*& field, const char* text);

// Frees the three strings and sets them to null.
void ReleaseSeparators(SeparatorSettings& settings);

// XLG and XCP set the currency position to their value; XTS, XDS and XCS replace the thousands
// separator, decimal separator and currency symbol with their text, as it stands. Sets `handled`
// to false, changing nothing, for any other code; counts every code it handles in
// settings.codesApplied. ST_OUT_OF_MEMORY from ReplaceSetting.
StatusCode ApplySeparatorCode(ReaderState& state, const Escape& escape, bool& handled);

}  // namespace vorelkaw
