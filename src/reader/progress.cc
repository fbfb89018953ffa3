#include "reader/progress.h"

#include <cstdint>

namespace vorelkaw {
namespace {

int16_t Report(const ProgressState& progress, int16_t percent) {
  if (progress.progressCallback == nullptr) return 0;
  const int answer = progress.progressCallback(progress.progressUser, percent);
  // The answer is the host's own number; one too wide to keep still asks to stop.
  return answer >= INT16_MIN && answer <= INT16_MAX ? static_cast<int16_t>(answer) : int16_t{1};
}

}  // namespace

StatusCode ProgressStart(ProgressState& progress, FileLayer& files, BufferedFile input,
                         int16_t& hostAnswer) {
  hostAnswer = 0;
  progress.progressDone = 0;
  progress.sameUntil = 0;
  const int64_t size = files.BufSeek(input, 0, 2);
  if (size <= 0) {
    progress.progressTotal = 0;
    return ST_READ_ERROR;
  }
  (void)files.BufSeek(input, 0, 0);
  progress.progressTotal = size * 2;
  progress.lastPercent = 0;
  hostAnswer = Report(progress, 0);
  return ST_OK;
}

int16_t ComputeProgress(ProgressState& progress) {
  if (progress.progressTotal == 0) {
    progress.lastPercent = 0;
    return 0;
  }
  const int64_t done = progress.progressDone;
  // 64-bit arithmetic: the product outgrows 32 bits above about 10 MB of input, and for smaller
  // inputs the quotient is the same either way.
  const int64_t total = progress.progressTotal;
  const int64_t exact = done * 100 / total;
  const auto percent = static_cast<int16_t>(exact);
  if (done >= 0 && total > 0) {
    // The quotient stays `exact` from `done` up to ceil((exact + 1) * total / 100).
    progress.sameUntil = ((exact + 1) * total + 99) / 100;
  }
  int16_t answer = 0;
  if (percent >= 1 && percent <= 99 && percent != progress.lastPercent) {
    answer = Report(progress, percent);
  }
  progress.lastPercent = percent;
  return answer;
}

int16_t ProgressEnd(ProgressState& progress) { return Report(progress, 100); }

}  // namespace vorelkaw
