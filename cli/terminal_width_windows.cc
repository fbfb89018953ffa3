// Windows sends no signal when a console window changes size; the width is compared with the
// last measurement instead, which the progress line asks for on each redraw.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "terminal_width.h"

namespace vorelkaw::cli {
namespace {

std::atomic<int> measuredWidth{0};

int ConsoleWidth() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

}  // namespace

int MeasureTerminalWidth() {
  const int width = ConsoleWidth();
  measuredWidth.store(width);
  return width;
}

void WatchTerminalWidth() {}

bool TerminalWidthChanged() { return ConsoleWidth() != measuredWidth.load(); }

}  // namespace vorelkaw::cli
