// Progress reporting and cancellation: percentages of the input bytes consumed over both passes,
// handed to the host's procedure, whose non-zero answer asks the conversion to stop.
#pragma once

#include <cstdint>

#include "support/buffered_file.h"
#include "support/status.h"

namespace vorelkaw {

// The host's procedure with the pointer it gets back on every report, so that a host running
// several conversions can tell them apart.
using ProgressFunction = int (*)(void* user, int percent);

struct ProgressState {
  ProgressFunction progressCallback = nullptr;  // may be null: nothing is reported
  void* progressUser = nullptr;                 // handed back to progressCallback
  int64_t progressTotal = 0;                    // twice the input's size
  int64_t progressDone = 0;                     // bytes reported as consumed, over both passes
  int16_t lastPercent = 0;
  // Steps that leave progressDone below sameUntil give lastPercent again and need no division;
  // 0 makes the next step compute. progressDone only grows, and sameUntil is set from it (the
  // first value of the next percentage) only for a total above 0.
  int64_t sameUntil = 0;
};

// Takes the size of `input` (seeking to its end and back) and reports 0 percent; `hostAnswer`
// receives the callback's answer, 0 when it was not called. Returns ST_READ_ERROR for an empty
// input or a failed seek (nothing is reported), else ST_OK: the answer is the host's own number,
// not a status. Requires: `input` is positioned at its start.
StatusCode ProgressStart(ProgressState& progress, FileLayer& files, BufferedFile input,
                         int16_t& hostAnswer);

// ProgressStep once the consumed bytes have been added and may have changed the percentage.
int16_t ComputeProgress(ProgressState& progress);

// Adds `count` consumed bytes; reports the new percentage when it lies in 1..99 and differs from
// the last. Returns the callback's answer when it was called, else 0.
inline int16_t ProgressStep(ProgressState& progress, int16_t count) {
  progress.progressDone += count;
  // Inline: a step is taken for every text run and every escape sequence, and nearly all of
  // them stay within the bytes of the last percentage.
  if (progress.progressDone < progress.sameUntil) return 0;
  return ComputeProgress(progress);
}

// Reports 100 percent and returns the callback's answer.
int16_t ProgressEnd(ProgressState& progress);

}  // namespace vorelkaw
