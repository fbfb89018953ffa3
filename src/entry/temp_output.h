// The temporary output file: a free name in the output's directory, reserved by creating the
// file, and the file operations that put the finished worksheet in place.
#pragma once

#include <cstdint>

#include "support/buffered_file.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

inline constexpr int kTempNameSize = 65;
inline constexpr int kMaxDirectoryPart = 56;
inline constexpr char kTempTemplate[] = "vkXXXXXX";

// Fills `tempName` (kTempNameSize bytes) with the output's directory part followed by a free
// "vk" name and creates that file, empty, so no other conversion can take it. Returns
// ST_NO_OUTPUT_NAME for a null output name and ST_CANT_CREATE_OUTPUT when the directory part
// is longer than kMaxDirectoryPart or no name can be reserved.
StatusCode MakeTempName(Platform& platform, char* tempName, const char* outputName);

// Replaces the six trailing 'X' of `path` with the process number in six digits and reserves
// the first of up to 27 candidates (the digits, then 'a' to 'z' in place of the first one)
// that it can create exclusively. Returns `path`, or null when the path does not end in
// exactly six 'X' or no candidate can be created.
char* MakeUniqueName(Platform& platform, char* path);

// Deletes a file: 0, or -1 on failure.
int RemoveFile(Platform& platform, const char* name);

// Renames `from` over `to` in one atomic step, so `to` holds either its old contents or the new
// file at every moment. 0, or -1 with BE_RENAME in the file layer's last error.
int RenameFile(Platform& platform, FileLayer& files, const char* from, const char* to);

}  // namespace vorelkaw
