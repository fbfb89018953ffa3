// What a workbook gets when its host asks for nothing in particular.
#pragma once

#include "sheet/workbook_settings.h"
#include "support/platform.h"

namespace vorelkaw {

// Completes `settings` for converting `inputName` into `outputName`: a sheet no one named is
// named after the output file (its name without directory and extension, which is what the host's
// user chose; the input is often a host's temporary file), and an unset time becomes the input's
// modification time when the system tells it. Either name may be null; nothing is then taken
// from it. `settings.sheetName` may point into `outputName` afterwards.
void CompleteWorkbookSettings(Platform& platform, const char* inputName, const char* outputName,
                              WorkbookSettings& settings);

}  // namespace vorelkaw
