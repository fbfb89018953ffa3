// Progress reporting and cancellation: percentages of the input bytes consumed over both passes,
// handed to the host's procedure, whose non-zero answer asks the conversion to stop.
#pragma once

#include <cstdint>

#include "support/buffered_file.h"
#include "support/status.h"
#include "vorelkaw/vorelkaw.h"

namespace vorelkaw {

struct ProgressState {
  ProgressCallback progressCallback = nullptr;  // may be null: nothing is reported
  int64_t progressTotal = 0;  // twice the input's size
  int64_t progressDone = 0;   // bytes reported as consumed, over both passes
  int16_t lastPercent = 0;
  // progressDone values in [sameFrom, sameUntil) give lastPercent again, so a step inside
  // them needs no division; an empty range makes the next step compute.
  int64_t sameFrom = 1;
  int64_t sameUntil = 0;
};

// Takes the size of `input` (seeking to its end and back) and reports 0 percent. Returns
// ST_READ_ERROR for an empty input or a failed seek (nothing is reported), else the callback's
// answer. Requires: `input` is positioned at its start.
StatusCode ProgressStart(ProgressState& progress, FileLayer& files, BufferedFile input);

// Adds `count` consumed bytes; reports the new percentage when it lies in 1..99 and differs from
// the last. Returns the callback's answer when it was called, else 0.
int16_t ProgressStep(ProgressState& progress, int16_t count);

// Reports 100 percent and returns the callback's answer.
int16_t ProgressEnd(ProgressState& progress);

}  // namespace vorelkaw
