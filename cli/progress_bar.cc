#include "progress_bar.h"

#include <chrono>

#include "progress_line.h"
#include "standard_output.h"
#include "terminal_width.h"

namespace vorelkaw::cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// What a terminal that does not tell its width most likely has.
constexpr int kUsualWidth = 80;
// Carriage return, then erase to the end of the line.
constexpr char kClearLine[] = "\r\033[K";

int CurrentWidth() {
  const int width = MeasureTerminalWidth();
  return width > 0 ? width : kUsualWidth;
}

}  // namespace

ProgressBar::ProgressBar(std::vector<std::string> fileNames, bool visible)
    : fileNames_(std::move(fileNames)),
      visible_(visible),
      percents_(fileNames_.size()),
      phases_(fileNames_.size()) {
  if (!visible_) return;
  WatchTerminalWidth();
  width_ = CurrentWidth();
  redrawer_ = std::thread([this] { RedrawUntilStopped(); });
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

// Only the bar reads the figures. Neighbouring conversions share a cache line of them, so a
// store that nobody reads, or a locked one, would pass that line among the cores of a batch.

void ProgressBar::Begin(size_t file) {
  if (visible_) phases_[file] = kRunning;
}

void ProgressBar::SetPercent(size_t file, int percent) {
  if (visible_) percents_[file].store(percent, std::memory_order_relaxed);
}

void ProgressBar::Finish(size_t file) {
  if (!visible_) return;
  percents_[file] = 100;
  phases_[file] = kFinished;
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
  ProgressFigures figures;
  figures.fileCount = fileNames_.size();
  figures.finished = finished_.load();
  long sum = 0;
  for (size_t file = 0; file < fileNames_.size(); ++file) {
    sum += percents_[file];
    if (figures.converting.empty() && phases_[file] == kRunning) {
      figures.converting = fileNames_[file];
    }
  }
  figures.percent = static_cast<int>(sum / static_cast<long>(fileNames_.size()));
  const std::string bar = ProgressLine(figures, width_);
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
    if (TerminalWidthChanged()) {
      width_ = CurrentWidth();
      shown_.clear();
    }
    Redraw();
    stopped_.wait_for(lock, kRedrawInterval, [this] { return stopping_; });
  } while (!stopping_);
}

}  // namespace vorelkaw::cli
