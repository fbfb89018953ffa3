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

struct ShownCell {
  std::string text;
  Placement placement;
};

ShownCell Show(const Cell& cell) {
  if (cell.kind != CellKind::kLabel)
    return {FormatNumber(cell.value, cell.format), Placement::kRight};
  switch (cell.prefix) {
    case '"':
      return {cell.text, Placement::kRight};
    case '^':
      return {cell.text, Placement::kCentre};
    case '\\':
      return {cell.text, Placement::kRepeat};
    default:
      return {cell.text, Placement::kLeft};
  }
}

// The text of a cell laid into `width` characters.
std::string Laid(const ShownCell& cell, size_t width) {
  const size_t length = cell.text.size();
  switch (cell.placement) {
    case Placement::kRight:
      return std::string(width - length, ' ') + cell.text;
    case Placement::kCentre: {
      const size_t before = (width - length) / 2;
      return std::string(before, ' ') + cell.text + std::string(width - length - before, ' ');
    }
    case Placement::kRepeat: {
      std::string filled;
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

Layout MeasureColumns(const Worksheet& sheet, size_t rowNumberWidth) {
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
    const ShownCell shown = Show(cell);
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

std::string RenderRow(const Worksheet& sheet, const Layout& layout, uint16_t row,
                      size_t rowNumberWidth) {
  const std::string number = std::to_string(row + 1);
  std::string line = std::string(rowNumberWidth - number.size(), ' ') + number;
  auto cell = sheet.cells.lower_bound({row, 0});
  while (cell != sheet.cells.end() && cell->first.first == row) {
    const size_t column = cell->first.second;
    const ShownCell shown = Show(cell->second);
    const size_t width = layout.widths[column];
    std::string text = Laid(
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

std::string RenderWorksheet(const Worksheet& sheet) {
  std::string out;
  if (!sheet.header.empty()) out += "Header: " + PrintableText(sheet.header) + "\n";
  if (sheet.cells.empty()) {
    out += "(no cells)\n";
  } else {
    const uint16_t lastRow = sheet.cells.rbegin()->first.first;
    const size_t rowNumberWidth = std::to_string(lastRow + 1).size();
    const Layout layout = MeasureColumns(sheet, rowNumberWidth);
    std::string letters;
    for (size_t column = 0; column < layout.widths.size(); ++column) {
      letters.resize(layout.starts[column], ' ');
      letters += ColumnLetters(static_cast<int>(column));
    }
    out += letters + "\n";
    for (uint16_t row = 0; row <= lastRow; ++row)
      out += RenderRow(sheet, layout, row, rowNumberWidth);
  }
  if (!sheet.footer.empty()) out += "Footer: " + PrintableText(sheet.footer) + "\n";
  return out;
}

}  // namespace vorelkaw::cli
