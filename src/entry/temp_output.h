// The temporary output file: a free name in the output's directory, reserved by creating the
// file, and the file operations that put the finished worksheet in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/buffered_file.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

inline constexpr char kTempTemplate[] = "vkXXXXXX";

// Which names a conversion tries first for its temporary file.
enum class TempNaming : uint8_t {
  // The process number's, as W4WT has always chosen (MakeUniqueName).
  kProcessNumberFirst,
  // The calling thread's own (MakeThreadsOwnName): a host that runs conversions on several
  // threads into one directory does not have them all try, and fail, the same names first.
  kThreadsOwn,
};

// Length of the directory part of `path`: up to and including its last character that the
// platform counts as a directory separator; 0 when it has none.
size_t DirectoryPartLength(Platform& platform, const char* path);

// Bytes the temporary name for `outputName` takes: its directory part, the template and the
// terminating NUL. Requires: `outputName` is not null.
size_t TempNameSize(Platform& platform, const char* outputName);

// Fills `tempName` (TempNameSize bytes) with the output's directory part followed by a free
// "vk" name of those `naming` chooses and creates that file, empty, so no other conversion can
// take it; `reserved` receives the handle of the created file, which the caller owns. Returns
// ST_NO_OUTPUT_NAME for a null output name and ST_CANT_CREATE_OUTPUT when no name can be
// reserved.
StatusCode MakeTempName(Platform& platform, char* tempName, const char* outputName,
                        TempNaming naming, int& reserved);

// Replaces the six trailing 'X' of `path` and creates the first candidate that it can create
// exclusively: the process number in six digits, then 'a' to 'z' in place of the first digit,
// and, when all 27 exist, further names of two letters and four digits. Returns the created
// file's handle, or -1 when the path does not end in exactly six 'X' or no candidate can be
// created (the further names are tried only while the candidates fail for being taken).
int MakeUniqueName(Platform& platform, char* path);

// Replaces the six trailing 'X' of `path` as MakeUniqueName does after its 27 names, from a
// point of the calling thread's own on: two letters and four digits, so never one of those 27.
// The first 27 candidates are tried whatever made the one before fail, the further ones only
// while the candidates fail for being taken. Returns the created file's handle, or -1 as
// MakeUniqueName does.
int MakeThreadsOwnName(Platform& platform, char* path);

// Deletes a file: 0, or -1 on failure.
int RemoveFile(Platform& platform, const char* name);

// Renames `from` over `to` in one atomic step, so `to` holds either its old contents or the new
// file at every moment. 0, or -1 with BE_RENAME in the file layer's last error.
int RenameFile(Platform& platform, FileLayer& files, const char* from, const char* to);

}  // namespace vorelkaw
