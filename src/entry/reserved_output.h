// The reserved temporary file from its creation to the rename over the output. The handle made
// when the name is reserved is the one the worksheet is written through: the file is never
// reopened by name, so nothing planted at the name meanwhile can receive the worksheet.
#pragma once

#include "entry/temp_output.h"
#include "support/buffered_file.h"
#include "support/memory_blocks.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

class ReservedOutput {
 public:
  explicit ReservedOutput(Platform& platform) : platform_(platform) {}
  ReservedOutput(const ReservedOutput&) = delete;
  ReservedOutput& operator=(const ReservedOutput&) = delete;
  // Discards the file unless it was put in place.
  ~ReservedOutput() { Discard(); }

  // Reserves a temporary name of those `naming` chooses in the directory of `outputName`.
  // ST_NO_OUTPUT_NAME, ST_OUT_OF_MEMORY (no block for the name) or ST_CANT_CREATE_OUTPUT (no name
  // can be reserved).
  StatusCode Reserve(const char* outputName, TempNaming naming);

  // Gives the finished file `attributes` just before it takes the output's place, closes it and
  // renames it over `outputName`. ST_CANT_CREATE_OUTPUT when the temporary name no longer
  // denotes the reserved file, ST_WRITE_ERROR when the close fails, ST_NO_OUTPUT_NAME when the
  // rename does (BE_RENAME in `files`); after a failure the name is removed.
  StatusCode PutInPlace(FileLayer& files, const char* outputName, const FileAttributes& attributes);

  // Closes and removes the file, if there is one.
  void Discard();

  const char* name() const { return name_.get(); }
  int handle() const { return handle_; }

 private:
  Platform& platform_;
  BlockPtr<char> name_;
  int handle_ = -1;
};

}  // namespace vorelkaw
