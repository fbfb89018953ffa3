#include "grid_renderer.h"

#include <algorithm>
#include <vector>

#include "number_format.h"
#include "printable_text.h"

namespace vorelkaw::cli {

std::string ColumnLetters(int column) {
  std::string letters;
  for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return letters;
}

namespace {

// The width a column has when the worksheet stores none (the WK1 global default).
constexpr size_t kDefaultWidth = 9;

enum class Placement { kLeft, kRight, kCentre, kRepeat };

// Texts are laid out as characters, not bytes, so that a character of several UTF-8 bytes takes
// one place on the terminal like any other.
struct ShownCell {
  std::u32string text;
  Placement placement;
};

std::u32string Widened(const std::string& ascii) {
  return std::u32string(ascii.begin(), ascii.end());
}

ShownCell Show(const Cell& cell, Charset labelCharset) {
  if (cell.kind != CellKind::kLabel)
    return {Widened(FormatNumber(cell.value, cell.format)), Placement::kRight};
  std::u32string text = DecodeText(cell.text, labelCharset);
  switch (cell.prefix) {
    case '"':
      return {text, Placement::kRight};
    case '^':
      return {text, Placement::kCentre};
    case '\\':
      return {text, Placement::kRepeat};
    default:
      return {text, Placement::kLeft};
  }
}

// The text of a cell laid into `width` characters.
std::u32string Laid(const ShownCell& cell, size_t width) {
  const size_t length = cell.text.size();
  switch (cell.placement) {
    case Placement::kRight:
      return std::u32string(width - length, ' ') + cell.text;
    case Placement::kCentre: {
      const size_t before = (width - length) / 2;
      return std::u32string(before, ' ') + cell.text + std::u32string(width - length - before, ' ');
    }
    case Placement::kRepeat: {
      std::u32string filled;
      while (!cell.text.empty() && filled.size() < width) filled += cell.text;
      filled.resize(width, ' ');
      return filled;
    }
    case Placement::kLeft:
      break;
  }
  return cell.text;
}

struct Layout {
  std::vector<size_t> widths;  // per column, up to the last column holding a cell
  std::vector<size_t> starts;  // where each column begins on a line, the row numbers included
};

Layout MeasureColumns(const Worksheet& sheet, Charset labelCharset, size_t rowNumberWidth) {
  size_t columnCount = 0;
  for (const auto& [position, cell] : sheet.cells) {
    columnCount = std::max(columnCount, static_cast<size_t>(position.second) + 1);
  }
  Layout layout;
  for (size_t column = 0; column < columnCount; ++column) {
    const auto stored = sheet.columnWidths.find(static_cast<uint16_t>(column));
    const size_t width = stored == sheet.columnWidths.end() ? kDefaultWidth : stored->second;
    // Even a hidden column (width 0) shows its letters, so that the grid stays readable.
    layout.widths.push_back(std::max(width, ColumnLetters(static_cast<int>(column)).size()));
  }
  for (const auto& [position, cell] : sheet.cells) {
    const ShownCell shown = Show(cell, labelCharset);
    size_t& width = layout.widths[position.second];
    if (shown.placement == Placement::kRepeat) continue;  // a repeated text fits any width
    // A left-aligned label runs on into an empty neighbour; with none, its column must hold it.
    const bool runsOn = shown.placement == Placement::kLeft &&
                        !sheet.cells.contains({position.first, position.second + 1});
    if (!runsOn) width = std::max(width, shown.text.size());
  }
  size_t start = rowNumberWidth + 1;
  for (size_t width : layout.widths) {
    layout.starts.push_back(start);
    start += width + 1;
  }
  return layout;
}

std::string RenderRow(const Worksheet& sheet, Charset labelCharset, const Layout& layout,
                      uint16_t row, size_t rowNumberWidth) {
  const std::string number = std::to_string(row + 1);
  std::u32string line = std::u32string(rowNumberWidth - number.size(), ' ') + Widened(number);
  auto cell = sheet.cells.lower_bound({row, 0});
  while (cell != sheet.cells.end() && cell->first.first == row) {
    const size_t column = cell->first.second;
    const ShownCell shown = Show(cell->second, labelCharset);
    const size_t width = layout.widths[column];
    std::u32string text = Laid(
        shown, shown.placement == Placement::kRepeat ? width : std::max(width, shown.text.size()));
    auto next = std::next(cell);
    if (next != sheet.cells.end() && next->first.first == row) {
      text.resize(
          std::min(text.size(), layout.starts[next->first.second] - 1 - layout.starts[column]));
    }
    line.resize(layout.starts[column], ' ');
    line += text;
    cell = next;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return PrintableText(line) + "\n";
}

}  // namespace

std::string RenderWorksheet(const Worksheet& sheet, Charset labelCharset) {
  std::string out;
  if (!sheet.header.empty()) {
    out += "Header: " + PrintableText(DecodeText(sheet.header, labelCharset)) + "\n";
  }
  if (sheet.cells.empty()) {
    out += "(no cells)\n";
  } else {
    const uint16_t lastRow = sheet.cells.rbegin()->first.first;
    const size_t rowNumberWidth = std::to_string(lastRow + 1).size();
    const Layout layout = MeasureColumns(sheet, labelCharset, rowNumberWidth);
    std::string letters;
    for (size_t column = 0; column < layout.widths.size(); ++column) {
      letters.resize(layout.starts[column], ' ');
      letters += ColumnLetters(static_cast<int>(column));
    }
    out += letters + "\n";
    for (uint16_t row = 0; row <= lastRow; ++row)
      out += RenderRow(sheet, labelCharset, layout, row, rowNumberWidth);
  }
  if (!sheet.footer.empty()) {
    out += "Footer: " + PrintableText(DecodeText(sheet.footer, labelCharset)) + "\n";
  }
  return out;
}

}  // namespace vorelkaw::cli
