// Exit statuses of the tool beyond the library's return codes, which it passes on unchanged.
#pragma once

namespace vorelkaw::cli {

// The command line could not be understood; the library's codes stay below it.
inline constexpr int kUsageError = 64;

}  // namespace vorelkaw::cli
