// The directory the workbook library keeps its scratch files in while it writes a workbook: the
// output's own, so that they sit on the output's file system and vanish with its directory.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorelkaw {

// Writes into `buffer` (NUL-terminated, `size` bytes) the directory of `path` as the C library's
// directory test and file creation accept it: "." for a bare name; the directory part without
// its trailing separators ("a/b/c" gives "a/b"), except a root, which keeps its own ("/name"
// gives "/", "C:\name" gives "C:\"); a drive-relative "C:name" gives "C:.". `separators` are the
// platform's directory separators ("/", or "\\/:" on Windows, where ':' ends a drive). False,
// with nothing usable in `buffer`, when the directory does not fit.
bool WriteScratchDirectory(std::string_view path, const char* separators, char* buffer,
                           size_t size);

}  // namespace vorelkaw
