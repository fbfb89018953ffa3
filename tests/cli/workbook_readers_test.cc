// XLSX and CSV files written by the tool, read back by programs nobody on this project wrote:
// openpyxl and Python's csv module for every fact of the file, LibreOffice and Gnumeric for what
// a user sees. Each document is converted to all three formats, and the WK1 worksheet of the
// same document, read through the WK1 reading library, says what every cell must be.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <sstream>

#include "charset/charset.h"
#include "printable_text.h"
#include "process.h"
#include "reader_grids.h"
#include "testing/doc_builder.h"
#include "testing/files.h"
#if VORELKAW_WITH_XLSX
#include "testing/workbook_xml.h"
#endif
#include "tool.h"
#include "wk1_reading/worksheet_reader.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::DocBuilder;
using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;
using vorelkaw::wk1_reading::CellKind;
using vorelkaw::wk1_reading::ReadWorksheet;
using vorelkaw::wk1_reading::Worksheet;

constexpr char kPython[] = "/usr/bin/python3";
const char* const kExamples[] = {"letter", "report", "european"};

// Documents that reach every number format, font and alignment, and the texts CSV must quote.
std::map<std::string, std::string> EdgeCaseDocuments() {
  std::map<std::string, std::string> documents;
  DocBuilder prefixes;
  prefixes.Ntb({0, 12, 24, 36}, {1, 2, 0}).TableStart(4);
  prefixes.Text("first").Tab().Text("centred").Tab().Text("right").Tab().Text("left").Hnl();
  prefixes.Text("10").Tab().Text("20").Tab().Text("30").Tab().Text("40").Hnl().TableEnd();
  documents["prefixes"] = prefixes.Build();

  DocBuilder formats;
  for (const char* text : {"3.14159", "-1234.50", "2,048", "(2,048)", "2,048.50", "$2,048.50",
                           "$(5)", "12.5%", "5%", "1,250,000", "42"}) {
    formats.Text(text).Hnl();
  }
  documents["formats"] = formats.Build();

  DocBuilder fonts;
  fonts.Bbt().Text("bold").Ebt().Hnl().Ito().Text("italic").Itf().Hnl();
  fonts.Bul().Text("underlined").Eul().Hnl().Bbt().Ito().Text("both").Itf().Ebt().Hnl();
  fonts.Bbt().Text("1,234").Ebt().Hnl();
  fonts.Text("plain").Hnl().Text("plain").Hnl().Text("plain").Hnl().Text("plain").Hnl();
  fonts.Cps(24).Text("Large").Cps(10).Hnl();
  documents["fonts"] = fonts.Build();

  DocBuilder quoting;
  quoting.Hf1().Text("Fish & Chips \x80 5").Hfx(5).Hf2().Text("A&&B").Hfx(1);
  quoting.Text("say \"hi\"").Hnl().Text("one, two").Hnl().Text("caf\xE9 \x80").Hnl();
  quoting.Text("two\nlines").Hnl();
  documents["quoting"] = quoting.Build();
  return documents;
}

// The UTF-8 form of `bytes` in `charset`.
std::string Utf8Of(std::string_view bytes, Charset charset) {
  std::string utf8;
  for (char32_t c : DecodeText(bytes, charset)) {
    std::array<char, kMaxUtf8Length> encoded;
    size_t length = 0;
    (void)AppendUtf8(c, encoded, length);
    utf8.append(encoded.data(), length);
  }
  return utf8;
}

std::string WithoutLineEnds(std::string text) {
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

std::string Unhexed(const std::string& hex) {
  std::string text;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return text;
}

std::vector<std::vector<std::string>> Records(const std::string& out) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

// What openpyxl reads of one cell.
struct BookCell {
  bool text = false;
  std::string value;  // the text, or the number as Python writes it
  std::string numberFormat;
  bool bold = false;
  bool italic = false;
  std::string underline;
  double size = 0;
  std::string alignment;
};

struct Book {
  std::string sheets;  // count and name of the first
  int styles = 0;      // cell formats the workbook holds
  std::string header;
  std::string footer;
  std::map<int, double> widths;
  std::map<std::pair<int, int>, BookCell> cells;
  std::vector<std::string> tables;  // "NAME RANGE autofilter=0|1", in the workbook's order
  std::set<int> headerRows;         // the rows the tables' headers stand in
  std::string page;                 // "ORIENTATION fitToPage fitToWidth fitToHeight"
  std::string created;
  std::string modified;
};

Book ParseBook(const std::string& out) {
  Book book;
  for (const auto& f : Records(out)) {
    if (f[0] == "sheets") book.sheets = f[1] + " " + Unhexed(f[2]);
    if (f[0] == "styles") book.styles = std::stoi(f[1]);
    if (f[0] == "header") book.header = f.size() > 1 ? Unhexed(f[1]) : "";
    if (f[0] == "footer") book.footer = f.size() > 1 ? Unhexed(f[1]) : "";
    if (f[0] == "width") book.widths[std::stoi(f[1])] = std::strtod(f[2].c_str(), nullptr);
    if (f[0] == "table") {
      book.tables.push_back(Unhexed(f[1]) + " " + f[2] + " autofilter=" + f[3]);
      // "A7:D12": the header is row 7, counted from 1.
      const size_t digits = f[2].find_first_of("0123456789");
      book.headerRows.insert(std::stoi(f[2].substr(digits)) - 1);
    }
    if (f[0] == "page") book.page = f[1] + " " + f[2] + " " + f[3] + " " + f[4];
    if (f[0] == "times") {
      book.created = f[1];
      book.modified = f[2];
    }
    if (f[0] != "cell") continue;
    BookCell cell{
        f[3] == "s", f[3] == "s" ? Unhexed(f[4]) : f[4], Unhexed(f[5]), f[6] == "1", f[7] == "1",
        f[8],        std::strtod(f[9].c_str(), nullptr), f[10]};
    book.cells[{std::stoi(f[1]), std::stoi(f[2])}] = cell;
  }
  return book;
}

// The alignment a WK1 label prefix stands for.
std::string AlignmentOf(char prefix) {
  switch (prefix) {
    case '"':
      return "right";
    case '^':
      return "center";
    default:
      return "left";
  }
}

class WorkbookReaders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    std::vector<std::string> inputs;
    for (const char* example : kExamples) {
      inputs.push_back(CopyExample(*dir_, std::string(example) + ".rdo"));
    }
    for (const auto& [name, document] : EdgeCaseDocuments()) {
      inputs.push_back(dir_->File(name + ".rdo"));
      WriteFile(inputs.back(), document);
    }
    for (const char* format : {"wk1", "xlsx", "csv"}) {
      if (std::string(format) == "xlsx" && !VORELKAW_WITH_XLSX) continue;
      // The worksheets keep the documents' bytes, to be read here as the cp1252 that the
      // workbooks and CSV files are told the documents are in.
      const bool worksheet = std::string(format) == "wk1";
      std::vector<std::string> convert = {"convert",   "-q",
                                          "--format",  format,
                                          "--charset", worksheet ? "raw" : "cp1252",
                                          "-o",        dir_->File(format)};
      convert.insert(convert.end(), inputs.begin(), inputs.end());
      const ProcessResult result = RunTool(convert);
      ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    for (const std::string& input : inputs) {
      names_.push_back(std::filesystem::path(input).stem().string());
    }
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::string File(const std::string& name, const char* format) {
    return dir_->File(std::string(format) + "/" + name + "." + format);
  }

  static Worksheet SheetOf(const std::string& name) {
    Worksheet sheet;
    std::string error;
    EXPECT_TRUE(ReadWorksheet(ReadFile(File(name, "wk1")), sheet, error)) << error;
    return sheet;
  }

  // Runs read_back.py; skips without Python's readers, fails in CI, which installs them.
  static std::string ReadBack(const char* mode, const std::string& path) {
    const ProcessResult result =
        RunProcess({kPython, VORELKAW_TESTS_DIR "/cli/read_back.py", mode, path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  }

  static inline std::unique_ptr<TempDir> dir_;
  static inline std::vector<std::string> names_;
};

bool HasOpenpyxl() { return RunProcess({kPython, "-c", "import openpyxl"}).exitCode == 0; }

#define REQUIRE_OPENPYXL()                                              \
  if (!VORELKAW_WITH_XLSX) GTEST_SKIP() << "XLSX is not in this build"; \
  if (!HasOpenpyxl()) {                                                 \
    if (RunningInCi()) FAIL() << "python3-openpyxl is not installed";   \
    GTEST_SKIP() << "python3-openpyxl is not installed";                \
  }

#if VORELKAW_WITH_XLSX
TEST_F(WorkbookReaders, EveryWorkbookIsWellFormedXml) {
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    EXPECT_EQ(vorelkaw::testing::WorkbookXmlFault(File(name, "xlsx")), "");
  }
}
#endif

// Every cell of the worksheet is a cell of the workbook with the same value, labels as their own

// text in UTF-8 and aligned as their prefix says (a number in a table's header row is its column
// name, a text); the widths, the centred header and footer with every "&" doubled, and one sheet
// named after the document.
TEST_F(WorkbookReaders, OpenpyxlFindsEveryCellOfTheWorksheet) {
  REQUIRE_OPENPYXL();
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    const Worksheet sheet = SheetOf(name);
    const Book book = ParseBook(ReadBack("xlsx", File(name, "xlsx")));
    EXPECT_EQ(book.sheets, "1 " + name);
    EXPECT_EQ(book.cells.size(), sheet.cells.size());
    // One format per distinct look, and the workbook's default.
    std::set<std::string> looks;
    for (const auto& [place, cell] : book.cells) {
      looks.insert(cell.numberFormat + "|" + std::to_string(cell.bold) +
                   std::to_string(cell.italic) + cell.underline + std::to_string(cell.size) +
                   cell.alignment);
    }
    EXPECT_EQ(book.styles, static_cast<int>(looks.size()) + 1);
    for (const auto& [position, cell] : sheet.cells) {
      SCOPED_TRACE("row " + std::to_string(position.first) + " column " +
                   std::to_string(position.second));
      const auto found = book.cells.find({position.first, position.second});
      ASSERT_NE(found, book.cells.end());
      const BookCell& shown = found->second;
      if (cell.kind == CellKind::kLabel) {
        ASSERT_TRUE(shown.text);
        EXPECT_EQ(shown.value, Utf8Of(cell.text.substr(1), Charset::kCp1252));
        EXPECT_EQ(shown.alignment, AlignmentOf(cell.prefix));
      } else if (shown.text) {
        EXPECT_TRUE(book.headerRows.contains(position.first));
        EXPECT_EQ(shown.value, std::to_string(static_cast<int>(cell.value)));
      } else {
        // The workbook library writes 16 significant digits.
        const double value = std::strtod(shown.value.c_str(), nullptr);
        EXPECT_NEAR(value, cell.value, 1e-15 * std::max(1.0, std::fabs(cell.value)));
      }
    }
    for (const auto& [column, width] : sheet.columnWidths) {
      EXPECT_EQ(std::floor(book.widths.at(column)), width) << "column " << column;
    }
    auto centred = [](const std::string& text) {
      std::string doubled;
      for (char c : text) doubled += c == '&' ? "&&" : std::string(1, c);
      return text.empty() ? "" : doubled;
    };
    EXPECT_EQ(book.header, centred(Utf8Of(sheet.header, Charset::kCp1252)));
    EXPECT_EQ(book.footer, centred(Utf8Of(sheet.footer, Charset::kCp1252)));
  }
}

TEST_F(WorkbookReaders, OpenpyxlFindsTheNumberFormatsAndFonts) {
  REQUIRE_OPENPYXL();
  struct Case {
    const char* document;
    int row;
    const char* numberFormat;
    bool bold, italic;
    const char* underline;
    double size;
  };
  const Case cases[] = {
      {"formats", 0, "0.00000", false, false, "none", 11},
      {"formats", 1, "0.00", false, false, "none", 11},
      {"formats", 2, "#,##0_);(#,##0)", false, false, "none", 11},
      {"formats", 3, "#,##0_);(#,##0)", false, false, "none", 11},
      {"formats", 4, "#,##0.00_);(#,##0.00)", false, false, "none", 11},
      {"formats", 5, "$#,##0.00_);($#,##0.00)", false, false, "none", 11},
      {"formats", 6, "$#,##0_);($#,##0)", false, false, "none", 11},
      {"formats", 7, "0.0%", false, false, "none", 11},
      {"formats", 8, "0%", false, false, "none", 11},
      {"formats", 10, "0", false, false, "none", 11},
      {"fonts", 0, "General", true, false, "none", 11},
      {"fonts", 1, "General", false, true, "none", 11},
      {"fonts", 2, "General", false, false, "single", 11},
      {"fonts", 3, "General", true, true, "none", 11},
      {"fonts", 4, "#,##0_);(#,##0)", true, false, "none", 11},
      {"fonts", 9, "General", false, false, "none", 14},
      {"european", 5, "#,##0.00 \"kr\"_);(#,##0.00 \"kr\")", false, false, "none", 11},
  };
  std::map<std::string, Book> books;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " row " + std::to_string(c.row));
    if (!books.contains(c.document)) {
      books[c.document] = ParseBook(ReadBack("xlsx", File(c.document, "xlsx")));
    }
    const Book& book = books[c.document];
    const int column = std::string(c.document) == "european" ? 1 : 0;
    const auto found = book.cells.find({c.row, column});
    ASSERT_NE(found, book.cells.end());
    EXPECT_EQ(found->second.numberFormat, c.numberFormat);
    EXPECT_EQ(found->second.bold, c.bold);
    EXPECT_EQ(found->second.italic, c.italic);
    EXPECT_EQ(found->second.underline, c.underline);
    EXPECT_EQ(found->second.size, c.size);
  }
}

// Every line holds as many fields as the worksheet has columns; every cell is its field, a
// number as text that reads back as the same double.
TEST_F(WorkbookReaders, PythonCsvFindsEveryCellOfTheWorksheet) {
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    const Worksheet sheet = SheetOf(name);
    std::map<std::pair<int, int>, std::string> fields;
    std::set<std::string> lineLengths;
    for (const auto& f : Records(ReadBack("csv", File(name, "csv")))) {
      // The csv module reads the empty line of a one-column file as no field at all.
      if (f[0] == "line") lineLengths.insert(f[2] == "0" ? "1" : f[2]);
      if (f[0] == "cell") fields[{std::stoi(f[1]), std::stoi(f[2])}] = Unhexed(f[3]);
    }
    EXPECT_EQ(lineLengths.size(), 1u) << "lines of different lengths";
    EXPECT_EQ(fields.size(), sheet.cells.size());
    for (const auto& [position, cell] : sheet.cells) {
      SCOPED_TRACE("row " + std::to_string(position.first) + " column " +
                   std::to_string(position.second));
      const auto found = fields.find({position.first, position.second});
      ASSERT_NE(found, fields.end());
      if (cell.kind == CellKind::kLabel) {
        EXPECT_EQ(found->second, Utf8Of(cell.text.substr(1), Charset::kCp1252));
      } else {
        EXPECT_EQ(std::strtod(found->second.c_str(), nullptr), cell.value) << found->second;
      }
    }
  }
}

// The document's tables become worksheet tables by name, with their header rows and no filter
// buttons unless asked; the sheet prints one page wide, landscape when wider than a portrait
// page; the workbook is stamped with SOURCE_DATE_EPOCH, else the input's modification time, and
// is byte for byte the same for the same document and time.
TEST_F(WorkbookReaders, OpenpyxlFindsTheTablesPagesAndTimes) {
  REQUIRE_OPENPYXL();
  TempDir dir;
  const std::string report = CopyExample(dir, "report.rdo");
  DocBuilder wide;
  wide.Ntb({0, 12, 24, 36, 48, 60, 72, 84, 96, 108}).TableStart(10);
  for (const char* row : {"Year", "1990"}) {
    for (int column = 0; column < 10; ++column) {
      if (column > 0) wide.Tab();
      wide.Text(std::string(row) + " column " + std::to_string(column));
    }
    wide.Hnl();
  }
  WriteFile(dir.File("wide.rdo"), wide.TableEnd().Build());
  const auto inputTime = std::filesystem::file_time_type::clock::from_sys(
      std::chrono::sys_seconds(std::chrono::seconds(1000000000)));  // 2001-09-09T01:46:40Z
  for (const char* input : {"report.rdo", "wide.rdo"}) {
    std::filesystem::last_write_time(dir.File(input), inputTime);
  }
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<std::string> tables;
    const char* page;
    const char* created;
  };
  const std::vector<std::string> reportTables = {"Table1 A7:D12 autofilter=0",
                                                 "Table2 A15:C21 autofilter=0"};
  const Case cases[] = {
      {"report", {report}, {}, reportTables, "portrait 1 1 0", "2001-09-09T01:46:40"},
      {"no tables", {"--no-tables", report}, {}, {}, "portrait 1 1 0", "2001-09-09T01:46:40"},
      {"filters",
       {"--autofilter", report},
       {},
       {"Table1 A7:D12 autofilter=1", "Table2 A15:C21 autofilter=1"},
       "portrait 1 1 0",
       "2001-09-09T01:46:40"},
      {"reproducible",
       {report},
       {"SOURCE_DATE_EPOCH=1700000000"},
       reportTables,
       "portrait 1 1 0",
       "2023-11-14T22:13:20"},
      {"ten wide columns",
       {dir.File("wide.rdo")},
       {},
       {"Table1 A1:J2 autofilter=0"},
       "landscape 1 1 0",
       "2001-09-09T01:46:40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"convert", "-q", "--format",
                                          "xlsx",    "-o", dir.File(c.name)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ProcessOptions options;
    options.environment = c.environment;
    if (c.environment.empty()) options.unset = {"SOURCE_DATE_EPOCH"};
    const ProcessResult result = RunTool(arguments, options);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string stem = std::filesystem::path(c.arguments.back()).stem().string();
    const Book book =
        ParseBook(ReadBack("xlsx", dir.File(std::string(c.name) + "/" + stem + ".xlsx")));
    EXPECT_EQ(book.sheets, "1 " + stem);
    EXPECT_EQ(book.tables, c.tables);
    EXPECT_EQ(book.page, c.page);
    EXPECT_EQ(book.created, c.created);
    EXPECT_EQ(book.modified, c.created);
  }
  // Another input time changes nothing when SOURCE_DATE_EPOCH is set.
  std::filesystem::last_write_time(report, inputTime + std::chrono::hours(24));
  ProcessOptions reproducible;
  reproducible.environment = {"SOURCE_DATE_EPOCH=1700000000"};
  const ProcessResult again = RunTool({"convert", report, dir.File("again.xlsx")}, reproducible);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::string first = ReadFile(dir.File("reproducible/report.xlsx"));
  const std::string second = ReadFile(dir.File("again.xlsx"));
  EXPECT_TRUE(vorelkaw::testing::BytesEqual(first, second));
}

// LibreOffice finds the tables as database ranges of their names over the same cells.
TEST_F(WorkbookReaders, LibreOfficeFindsTheTablesByName) {
  if (!VORELKAW_WITH_XLSX) GTEST_SKIP() << "XLSX is not in this build";
  REQUIRE_PROGRAM("soffice");
  const std::string exports = dir_->File("soffice-ods");
  const ProcessResult result = RunProcess(
      {"soffice", "-env:UserInstallation=file://" + dir_->File("profile"), "--headless",
       "--norestore", "--convert-to", "ods", "--outdir", exports, File("report", "xlsx")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const ProcessResult content = RunProcess({"unzip", "-p", exports + "/report.ods", "content.xml"});
  ASSERT_EQ(content.exitCode, 0) << content.err;
  for (const char* range :
       {"table:name=\"Table1\" table:target-range-address=\"report.A7:report.D12\"",
        "table:name=\"Table2\" table:target-range-address=\"report.A15:report.C21\""}) {
    EXPECT_NE(content.out.find(range), std::string::npos) << range;
  }
}

// LibreOffice opens the workbooks and the CSV files (as UTF-8, comma-separated), Gnumeric the
// workbooks: each shows exactly the worksheet's cells.
TEST_F(WorkbookReaders, LibreOfficeAndGnumericShowEveryCell) {
  struct Reader {
    const char* program;
    const char* format;
  };
  const Reader readers[] = {{"ssconvert", "xlsx"}, {"soffice", "xlsx"}, {"soffice", "csv"}};
  for (const Reader& reader : readers) {
    if (FindProgram(reader.program).empty()) {
      if (RunningInCi()) ADD_FAILURE() << reader.program << " is not installed";
      continue;
    }
    if (std::string(reader.format) == "xlsx" && !VORELKAW_WITH_XLSX) continue;
    const std::string exports = dir_->File(std::string(reader.program) + "-" + reader.format);
    std::filesystem::create_directories(exports);
    if (std::string(reader.program) == "soffice") {
      std::vector<std::string> command = {
          reader.program, "-env:UserInstallation=file://" + dir_->File("profile"),
          "--headless",   "--norestore",
          "--convert-to", "html",
          "--outdir",     exports};
      if (std::string(reader.format) == "csv") command.push_back("--infilter=CSV:44,34,76");
      for (const std::string& name : names_) command.push_back(File(name, reader.format));
      const ProcessResult result = RunProcess(command);
      EXPECT_EQ(result.exitCode, 0) << result.err;
    }
    for (const std::string& name : names_) {
      SCOPED_TRACE(std::string(reader.program) + " " + reader.format + " " + name);
      const Worksheet sheet = SheetOf(name);
      ShownGrid grid;
      if (std::string(reader.program) == "ssconvert") {
        const std::string xml = exports + "/" + name + ".xml";
        const ProcessResult result = RunProcess(
            {reader.program, "-T", "Gnumeric_XmlIO:sax:0", File(name, reader.format), xml});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        grid = ParseGnumericXml(ReadFile(xml));
      } else {
        int firstRow = 1 << 20;
        int firstColumn = 1 << 20;
        for (const auto& [position, cell] : sheet.cells) {
          firstRow = std::min<int>(firstRow, position.first);
          firstColumn = std::min<int>(firstColumn, position.second);
        }
        // A CSV file has every row from the first and every column from the first.
        if (std::string(reader.format) == "csv") firstRow = firstColumn = 0;
        grid = ParseCalcHtml(ReadFile(exports + "/" + name + ".html"), firstRow, firstColumn);
      }
      EXPECT_EQ(grid.size(), sheet.cells.size());
      for (const auto& [position, cell] : sheet.cells) {
        const auto shown = grid.find({position.first, position.second});
        ASSERT_NE(shown, grid.end()) << "row " << position.first << " column " << position.second;
        if (cell.kind == CellKind::kLabel) {
          // A line end inside a cell is kept by Gnumeric and shown as a break by LibreOffice:
          // either way the cell stays one cell.
          EXPECT_EQ(WithoutLineEnds(shown->second.text),
                    WithoutLineEnds(Utf8Of(cell.text.substr(1), Charset::kCp1252)));
        } else {
          const std::optional<double> value =
              shown->second.value ? shown->second.value : ShownNumber(shown->second.text);
          ASSERT_TRUE(value.has_value()) << shown->second.text;
          EXPECT_NEAR(*value, cell.value, 1e-12 * std::max(1.0, std::fabs(cell.value)));
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorelkaw::cli::testing
