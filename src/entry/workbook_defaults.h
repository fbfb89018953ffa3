// What a workbook gets when its host asks for nothing in particular.
#pragma once

#include "sheet/workbook_settings.h"
#include "support/platform.h"

namespace vorelkaw {

// Completes `settings` as W4WT does for converting the file `inputName` into the file
// `outputName`: a sheet no one named is named after the output file (its name without directory
// and extension, which is what the host's user chose; the input is often a host's temporary
// file), and an unset time becomes the input's modification time, or the clock's when the system
// does not tell it. Either name may be null; nothing is then taken from it.
// `settings.sheetName` may point into `outputName` afterwards.
void CompleteWorkbookSettings(Platform& platform, const char* inputName, const char* outputName,
                              WorkbookSettings& settings);

}  // namespace vorelkaw
