// The text of the progress bar, laid out for the width of the terminal.
#pragma once

#include <cstddef>
#include <string>

namespace vorelkaw::cli {

struct ProgressFigures {
  int percent = 0;         // of all files together
  size_t finished = 0;     // files done, whatever their outcome
  size_t fileCount = 1;    // files in the batch
  std::string converting;  // the name of a file being converted; only a batch shows it
};

// The bar for a terminal `width` columns wide, at most width - 1 characters, so that the cursor
// never reaches the last column and the terminal never wraps the line:
// "[#####.....] 42%  3/12 files  NAME", the bar up to 40 marks wide, then the counts, then the
// file's name when at least a few characters of it fit (its end, after "...", when it is
// longer). Parts that do not fit go, the name first, then the counts; narrower than 20 columns
// the line is the percentage alone, "42%". Requires: width >= 4.
std::string ProgressLine(const ProgressFigures& figures, int width);

}  // namespace vorelkaw::cli
