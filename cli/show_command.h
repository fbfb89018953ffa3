// `vorelkaw show`: worksheet files as grids of text, so they can be read without a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "charset/charset.h"

namespace vorelkaw::cli {

// Prints each worksheet of `fileNames` on standard output (RenderWorksheet, with the texts read as
// written in `labelCharset`), standard input for none or for "-"; with several, each under a line
// "==> NAME <==" and after a blank line, as head does. A file that cannot be read gives
// "vorelkaw: NAME: REASON" with the system's reason, one that is no well-formed worksheet
// "vorelkaw: NAME: WHY", on standard error; the others are shown all the same. Returns 0; else 1
// when a file could not be read, 5 when one is no worksheet, whichever came first; kUsageError,
// before anything is shown, when standard input is to be read and is a terminal.
int RunShow(const std::vector<std::string>& fileNames, Charset labelCharset);

}  // namespace vorelkaw::cli
