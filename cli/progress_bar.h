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
  // Shows the bar for the conversions of `fileNames` when `visible`, as wide as the terminal on
  // standard error (measured now and again after each SIGWINCH); otherwise only passes lines on,
  // and the names are not needed.
  ProgressBar(std::vector<std::string> fileNames, bool visible);
  // Stops redrawing and clears the bar from the terminal.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // What the bar shows, recorded only for a visible bar; safe from any thread. Begin counts
  // conversion `file` as running, so the bar may name it; SetPercent records the percentage it
  // reached (cheap: the library calls it between reads of its input); Finish counts it as
  // finished, whatever its outcome.
  void Begin(size_t file);
  void SetPercent(size_t file, int percent);
  void Finish(size_t file);
  // Writes `line` and a line end to `stream`, with the bar cleared for the moment.
  void PrintLine(std::FILE* stream, const std::string& line);

 private:
  // Each conversion's progress: 0 waiting, 1 running, 2 finished.
  enum Phase : int { kWaiting = 0, kRunning = 1, kFinished = 2 };

  void Redraw();  // Requires: mutex_ held.
  void RedrawUntilStopped();

  const std::vector<std::string> fileNames_;
  const bool visible_;
  std::vector<std::atomic<int>> percents_;  // C++20 atomics start at 0
  std::vector<std::atomic<int>> phases_;
  std::atomic<size_t> finished_{0};
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  int width_ = 0;      // of the terminal, in columns
  std::string shown_;  // the bar as last drawn, so that an unchanged bar is not drawn again
  std::thread redrawer_;
};

}  // namespace vorelkaw::cli
