// VorelkawConvert and its result object: one conversion as its options say, with input and
// output served through the platform seam, and everything the host may ask afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "entry/api_options.h"
#include "support/memory_blocks.h"
#include "support/platform.h"
#include "support/warnings.h"

struct VorelkawResult {
  int status = 0;
  int systemError = 0;
  int64_t offset = -1;
  int64_t line = 0;
  int64_t rows = 0;
  int32_t columns = 0;
  const char* format = "";  // constant text
  std::array<char, 512> message{};
  vorelkaw::Warnings warnings;
  // With output to memory, the finished output until the host takes it.
  vorelkaw::BlockPtr<unsigned char> output;  // null for an empty one
  size_t outputSize = 0;
  bool holdsOutput = false;
};

namespace vorelkaw {

// Converts as `options` say on `platform` (which the served input and output are placed on, and
// whose blocks the result and a memory output are) and returns the status. `result`, when not
// null, receives a result object the caller frees with FreeResult, also on failure; null only
// when not even that could be had (ST_OUT_OF_MEMORY).
StatusCode ConvertWithOptions(Platform& platform, const VorelkawOptions* options,
                              VorelkawResult** result);

// Null is allowed.
void FreeResult(VorelkawResult* result);

// Hands the memory output to the caller (VorelkawResultTakeOutput): ST_OK, or ST_BAD_OPTION
// with null and 0 when the result holds none. Requires: `data` and `size` are not null.
StatusCode TakeOutput(VorelkawResult* result, void** data, size_t* size);

}  // namespace vorelkaw
