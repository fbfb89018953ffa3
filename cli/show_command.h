// `vorelkaw show`: a worksheet file as a grid of text, so it can be read without a spreadsheet.
#pragma once

#include <string>

namespace vorelkaw::cli {

// Prints the worksheet `fileName` on standard output (RenderWorksheet). Returns 0; 1 when the file
// cannot be read; 5 when it is no well-formed worksheet, after printing why on standard error.
int RunShow(const std::string& fileName);

}  // namespace vorelkaw::cli
