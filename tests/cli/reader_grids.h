// What the real spreadsheet readers show of a worksheet, read back from the files they export:
// wks2csv's CSV, ssconvert's Gnumeric XML and LibreOffice's HTML.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vorelkaw::cli::testing {

struct ShownCell {
  std::string text;             // as the reader shows it
  std::optional<double> value;  // the number behind the text, where the export tells it apart
  std::string alignment;        // LibreOffice only: "left", "center" or "right"
};

// Keyed by row and column, both from 0. Empty cells are left out.
using ShownGrid = std::map<std::pair<int, int>, ShownCell>;

// wks2csv's output: a heading line of column names, then one line per row from row 1.
ShownGrid ParseWks2csv(const std::string& csv);

// ssconvert's uncompressed Gnumeric XML: every cell with its row and column; numbers carry
// ValueType 40 and their value as text.
ShownGrid ParseGnumericXml(const std::string& xml);

// LibreOffice's HTML export, whose table starts at the first used row and column: those are
// `firstRow` and `firstColumn`. Numbers carry their value in sdval and their format in sdnum.
ShownGrid ParseCalcHtml(const std::string& html, int firstRow, int firstColumn);

// A number as wks2csv or LibreOffice shows it ("-1,200.50", "13.5%", "$412500.00", "1.29575e+06"),
// or nothing for a text that is no number.
std::optional<double> ShownNumber(std::string text);

}  // namespace vorelkaw::cli::testing
