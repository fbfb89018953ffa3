/*
 * Turns the text that three spreadsheet readers export into grids of shown cells. The CSV parser
 * splits each line at its commas. The XML and HTML parsers step from element to element, each
 * search starting where the last element ended, until one comes back without an end. HTML text
 * loses its tags first, and both kinds of markup have their entities decoded. A number is stored
 * beside the text only when the whole of its source reads as one.
 */
#include "reader_grids.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace vorelkaw::cli::testing {
namespace {

// Starts with one empty field, so an empty line gives one field and a trailing comma gives an
// empty last one. Commas split only outside quotes: a,"1,200" gives a and 1,200.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A doubled quote inside a quoted field is one literal quote. This test must come before the
    // toggle below, which would drop both marks.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// One element of an export, found by plain search: the exports are machine-written and regular.
struct Element {
  std::string tag;                 // the attributes inside the opening tag
  std::string content;             // what stands between the tags
  size_t end = std::string::npos;  // just after the element, or npos when there is none
};

// Callers pass the returned `end` back in as `from` to reach the next element. The first closing
// tag ends the element, so elements of the same name must not nest.
Element NextElement(const std::string& text, const std::string& name, size_t from) {
  Element element;
  size_t open = text.find("<" + name, from);
  // "<gnm:Cell" must not find "<gnm:Cells>".
  while (open != std::string::npos && open + name.size() + 1 < text.size() &&
         std::string(" >/").find(text[open + name.size() + 1]) == std::string::npos) {
    open = text.find("<" + name, open + 1);
  }
  if (open == std::string::npos) return element;
  const size_t tagEnd = text.find('>', open);
  if (tagEnd == std::string::npos) return element;
  // Keeps the blank before the first attribute, because Attribute() looks for a name with a blank
  // in front of it.
  element.tag = text.substr(open + name.size() + 1, tagEnd - open - name.size() - 1);
  if (element.tag.ends_with("/")) {  // an element without content
    element.end = tagEnd + 1;
    return element;
  }
  const std::string closing = "</" + name + ">";
  const size_t close = text.find(closing, tagEnd);
  if (close == std::string::npos) return element;
  element.content = text.substr(tagEnd + 1, close - tagEnd - 1);
  element.end = close + closing.size();
  return element;
}

std::string WithoutTags(const std::string& text) {
  std::string plain;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) plain += c;
    if (c == '>') inTag = false;
  }
  return plain;
}

// Works in one pass, so "&amp;lt;" comes out as "&lt;" and is not decoded again. A non-breaking
// space becomes a plain blank. An unknown name is copied as it stands, and so is an ampersand with
// no semicolon after it.
std::string DecodeEntities(const std::string& text) {
  static const std::map<std::string, char> kNamed = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                     {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string::npos;
    if (semicolon == std::string::npos) {
      decoded += text[i];
      continue;
    }
    const std::string name = text.substr(i + 1, semicolon - i - 1);
    if (name.starts_with("#")) {
      decoded += static_cast<char>(std::atoi(name.c_str() + 1));
    } else if (auto named = kNamed.find(name); named != kNamed.end()) {
      decoded += named->second;
    } else {
      decoded += text.substr(i, semicolon - i + 1);
    }
    i = semicolon;
  }
  return decoded;
}

// The blank in the key keeps "align" from matching inside "valign". A missing attribute and an
// empty one both give an empty string.
std::string Attribute(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t start = tag.find(key);
  if (start == std::string::npos) return "";
  const size_t valueStart = start + key.size();
  return DecodeEntities(tag.substr(valueStart, tag.find('"', valueStart) - valueStart));
}

// Empty text is turned away first because strtod would consume none of it and the end check would
// then pass, giving 0. Text left over after the number, as in "12 kg", makes the whole no number.
std::optional<double> NumberIn(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Peels the text from the outside in: parentheses, then the percent sign, then commas and dollar
// signs wherever they stand. "(12.5%)" becomes "12.5%", then "12.5", and returns -12.5 times 0.01,
// which is -0.125.
std::optional<double> ShownNumber(std::string text) {
  bool negative = false;
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = text.substr(1, text.size() - 2);
  }
  double scale = 1;
  if (!text.empty() && text.back() == '%') {
    scale = 0.01;
    text.pop_back();
  }
  std::string digits;
  for (char c : text) {
    if (c != ',' && c != '$') digits += c;
  }
  const std::optional<double> value = NumberIn(digits);
  if (!value) return std::nullopt;
  return (negative ? -*value : *value) * scale;
}

ShownGrid ParseWks2csv(const std::string& csv) {
  ShownGrid grid;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the column names
  for (int row = 0; std::getline(lines, line); ++row) {
    const std::vector<std::string> fields = CsvFields(line);
    for (size_t column = 0; column < fields.size(); ++column) {
      // An empty field still takes up its column but gets no entry, since the tests compare the
      // grid's size with the worksheet's number of cells.
      if (fields[column].empty()) continue;
      grid[{row, static_cast<int>(column)}] = {fields[column], ShownNumber(fields[column]), ""};
    }
  }
  return grid;
}

ShownGrid ParseGnumericXml(const std::string& xml) {
  ShownGrid grid;
  for (Element cell = NextElement(xml, "gnm:Cell", 0); cell.end != std::string::npos;
       cell = NextElement(xml, "gnm:Cell", cell.end)) {
    ShownCell shown{DecodeEntities(cell.content), std::nullopt, ""};
    if (Attribute(cell.tag, "ValueType") == "40") shown.value = NumberIn(shown.text);
    // std::stoi throws on an empty string, so every cell must carry both Row and Col.
    grid[{std::stoi(Attribute(cell.tag, "Row")), std::stoi(Attribute(cell.tag, "Col"))}] = shown;
  }
  return grid;
}

ShownGrid ParseCalcHtml(const std::string& html, int firstRow, int firstColumn) {
  ShownGrid grid;
  int row = firstRow;
  // Every table row is counted, even one with no filled cell, so that the rows after it keep their
  // place.
  for (Element tableRow = NextElement(html, "tr", 0); tableRow.end != std::string::npos;
       tableRow = NextElement(html, "tr", tableRow.end), ++row) {
    int column = firstColumn;
    for (Element cell = NextElement(tableRow.content, "td", 0); cell.end != std::string::npos;
         cell = NextElement(tableRow.content, "td", cell.end)) {
      // Tags go before entities are decoded. The other way round, a "&lt;" in the text would turn
      // into "<" and swallow what follows as a tag.
      const std::string text = DecodeEntities(WithoutTags(cell.content));
      if (!text.empty()) {
        const std::string value = Attribute(cell.tag, "sdval");
        grid[{row, column}] = {text, value.empty() ? std::nullopt : NumberIn(value),
                               Attribute(cell.tag, "align")};
      }
      // A cell spanning several columns moves the next one along by as many: after column 2 with a
      // colspan of 3 comes column 5. Empty cells move the count too.
      const std::string span = Attribute(cell.tag, "colspan");
      column += span.empty() ? 1 : std::stoi(span);
    }
  }
  return grid;
}

}  // namespace vorelkaw::cli::testing
