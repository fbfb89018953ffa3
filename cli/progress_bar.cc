#include "progress_bar.h"

#include <chrono>

#include "standard_output.h"

namespace vorelkaw::cli {
namespace {

constexpr int kBarWidth = 40;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// Carriage return, then erase to the end of the line.
constexpr char kClearLine[] = "\r\033[K";

}  // namespace

ProgressBar::ProgressBar(size_t fileCount, bool visible)
    : fileCount_(fileCount), visible_(visible), percents_(fileCount) {
  if (visible_) redrawer_ = std::thread([this] { RedrawUntilStopped(); });
}

ProgressBar::~ProgressBar() {
  if (!visible_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  redrawer_.join();
  std::fputs(kClearLine, stderr);
  std::fflush(stderr);
}

void ProgressBar::SetPercent(size_t file, int percent) { percents_[file] = percent; }

void ProgressBar::Finish(size_t file) {
  percents_[file] = 100;
  ++finished_;
}

void ProgressBar::PrintLine(std::FILE* stream, const std::string& line) {
  std::lock_guard lock(mutex_);
  if (visible_) {
    std::fputs(kClearLine, stderr);
    shown_.clear();
  }
  if (stream == stdout) {
    (void)WriteStandardOutput(line + '\n');  // a failure is reported once, as the tool ends
  } else {
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
  }
  if (visible_) Redraw();
}

void ProgressBar::Redraw() {
  long sum = 0;
  for (size_t file = 0; file < fileCount_; ++file) sum += percents_[file];
  const long percent = sum / static_cast<long>(fileCount_);
  const long filled = percent * kBarWidth / 100;
  // Appended piece by piece: GCC 12 at -O2 warns of a false overlap in operator+ (-Wrestrict).
  std::string bar = "[";
  bar.append(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kBarWidth - filled), '.');
  bar += "] ";
  bar += std::to_string(percent);
  bar += '%';
  if (fileCount_ > 1) {
    bar += "  ";
    bar += std::to_string(finished_.load());
    bar += '/';
    bar += std::to_string(fileCount_);
    bar += " files";
  }
  if (bar == shown_) return;
  shown_ = bar;
  std::fputs(kClearLine, stderr);
  std::fputs(bar.c_str(), stderr);
  std::fflush(stderr);
}

void ProgressBar::RedrawUntilStopped() {
  std::unique_lock lock(mutex_);
  // Drawn once even when the conversion is over before this thread first runs, so a terminal
  // always sees the bar, if only at its end.
  do {
    Redraw();
    stopped_.wait_for(lock, kRedrawInterval, [this] { return stopping_; });
  } while (!stopping_);
}

}  // namespace vorelkaw::cli
