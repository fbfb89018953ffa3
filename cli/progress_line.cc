#include "progress_line.h"

#include <algorithm>

namespace vorelkaw::cli {
namespace {

constexpr int kNarrowWidth = 20;  // below it, only the percentage
constexpr int kMaxBarMarks = 40;
constexpr int kMinBarMarks = 10;  // fewer, and the counts give way to the bar
constexpr int kMinNameShown = 8;  // fewer characters of a name would not tell files apart
constexpr char kCut[] = "...";

int Length(const std::string& text) { return static_cast<int>(text.size()); }

std::string Bar(int percent, int marks) {
  const int filled = std::clamp(percent, 0, 100) * marks / 100;
  // Appended piece by piece: GCC 12 at -O2 warns of a false overlap in operator+ (-Wrestrict).
  std::string bar = "[";
  bar.append(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(marks - filled), '.');
  bar += ']';
  return bar;
}

// The end of `name` in at most `room` characters.
std::string Shortened(const std::string& name, int room) {
  if (Length(name) <= room) return name;
  std::string shortened = kCut;
  shortened += name.substr(name.size() - static_cast<size_t>(room - Length(kCut)));
  return shortened;
}

}  // namespace

std::string ProgressLine(const ProgressFigures& figures, int width) {
  const int room = width - 1;
  std::string percent = std::to_string(figures.percent);
  percent += '%';
  if (width < kNarrowWidth) return percent;
  std::string counts;
  if (figures.fileCount > 1) {
    counts = "  ";
    counts += std::to_string(figures.finished);
    counts += '/';
    counts += std::to_string(figures.fileCount);
    counts += " files";
  }
  const int besideBar = 1 + Length(percent);  // the blank, then the percentage
  // The bar's brackets take two columns.
  if (room - besideBar - Length(counts) - 2 < kMinBarMarks) counts.clear();
  const int marks = std::min(kMaxBarMarks, room - besideBar - Length(counts) - 2);
  std::string line = Bar(figures.percent, marks);
  line += ' ';
  line += percent;
  line += counts;
  const int nameRoom = room - Length(line) - 2;
  if (figures.fileCount > 1 && !figures.converting.empty() && nameRoom >= kMinNameShown) {
    line += "  ";
    line += Shortened(figures.converting, nameRoom);
  }
  return line;
}

}  // namespace vorelkaw::cli
