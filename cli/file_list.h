// `convert --files-from LIST`: the names of the inputs read from a file or standard input, so
// that xargs, find, GNU parallel or a job array can hand the tool any number of them.
#pragma once

#include <string>
#include <vector>

namespace vorelkaw::cli {

// Appends to `names` every name of the list `source` ("-" for standard input): the names are
// separated by `separator` ('\n', or '\0' as `find -print0` writes them), taken byte for byte,
// and empty ones (a blank line, the separator that ends the list) are skipped. Returns 0, or the
// system's error number when the list could not be opened or read; `names` then holds what was
// read before the failure.
int ReadFileList(const std::string& source, char separator, std::vector<std::string>& names);

}  // namespace vorelkaw::cli
