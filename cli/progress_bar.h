// A progress bar on standard error for a set of conversions running in parallel, and the one
// place that writes lines while the bar is shown, so that lines and bar never interleave.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorelkaw::cli {

class ProgressBar {
 public:
  // Shows the bar for `fileCount` conversions when `visible`; otherwise only passes lines on.
  ProgressBar(size_t fileCount, bool visible);
  // Stops redrawing and clears the bar from the terminal.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Records the percentage reached by conversion `file`. Safe from any thread; cheap, since the
  // library calls it between reads of its input.
  void SetPercent(size_t file, int percent);
  // Counts conversion `file` as finished, whatever its outcome.
  void Finish(size_t file);
  // Writes `line` and a line end to `stream`, with the bar cleared for the moment.
  void PrintLine(std::FILE* stream, const std::string& line);

 private:
  void Redraw();  // Requires: mutex_ held.
  void RedrawUntilStopped();

  const size_t fileCount_;
  const bool visible_;
  std::vector<std::atomic<int>> percents_;  // C++20 atomics start at 0
  std::atomic<size_t> finished_{0};
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::string shown_;  // the bar as last drawn, so that an unchanged bar is not drawn again
  std::thread redrawer_;
};

}  // namespace vorelkaw::cli
