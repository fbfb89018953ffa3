// The message texts of the statuses, as the tests expect them word for word: a test that took
// them from the library's own catalogue would pass whatever the catalogue said.
#pragma once

namespace vorelkaw::testing::messages {

inline constexpr char kSuccess[] = "Success";
inline constexpr char kOutOfMemory[] = "Out of memory";
inline constexpr char kNoMemoryForEntry[] = "malloc failed (creating entry): Out of memory";
inline constexpr char kNoMemoryForRow[] = "malloc failed (adding row): Out of memory";
inline constexpr char kNoMemoryForString[] = "malloc failed (adding string): Out of memory";
inline constexpr char kCantFindInput[] = "Can't find input file";
inline constexpr char kCantCreateOutput[] = "Can't create output file";
inline constexpr char kReadError[] = "File read error";
inline constexpr char kWriteError[] = "File write error";
inline constexpr char kRenameFailed[] = "No output file name specified";
inline constexpr char kStopped[] = "Conversion terminated by caller";

}  // namespace vorelkaw::testing::messages
