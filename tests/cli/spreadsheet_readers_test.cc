// Worksheets written by the tool, read back by spreadsheet programs that nobody on this project
// wrote: libwps's wks2csv, Gnumeric's ssconvert and LibreOffice. Every example and a set of edge
// cases is converted once, each reader reads all of them once (LibreOffice in one batch), and the
// tests compare what the readers show with what was meant.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "charset/charset.h"
#include "printable_text.h"
#include "process.h"
#include "reader_grids.h"
#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/iconv.h"
#include "testing/wk1_records.h"
#include "tool.h"
#include "wk1_reading/worksheet_reader.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::DocBuilder;
using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;
using vorelkaw::wk1_reading::CellKind;
using vorelkaw::wk1_reading::kMaxColumns;
using vorelkaw::wk1_reading::kMaxRows;
using vorelkaw::wk1_reading::ReadWorksheet;
using vorelkaw::wk1_reading::Worksheet;

constexpr int kLargestRows = 8191;  // the converter adds one row: 8192, the most a worksheet has
constexpr int kLargestColumns = 8;  // 8192 times 8 is the most cells a worksheet may have

struct ReaderRun {
  ReaderRun(const char* name, double relativeTolerance, Charset labels)
      : program(name), tolerance(relativeTolerance), labelCharset(labels) {}

  const char* program;
  double tolerance;      // relative: wks2csv prints numbers with six significant digits
  Charset labelCharset;  // the set the reader takes label bytes to be in
  bool installed = false;
  std::map<std::string, ShownGrid> grids;  // by worksheet name
  std::string problems;                    // exit statuses, warnings, missing exports
};

std::string Lines(std::initializer_list<const char*> lines) {
  DocBuilder document;
  for (const char* line : lines) document.Text(line).Hnl();
  return document.Build();
}

// The edge cases of the format, as documents for the tool to convert.
std::map<std::string, std::string> EdgeCaseDocuments() {
  std::map<std::string, std::string> documents;
  DocBuilder prefixes;
  prefixes.Ntb({0, 12, 24, 36}, {1, 2, 0}).TableStart(4);
  prefixes.Text("first").Tab().Text("centred").Tab().Text("right").Tab().Text("left").Hnl();
  prefixes.Text("10").Tab().Text("20").Tab().Text("30").Tab().Text("40").Hnl().TableEnd();
  documents["prefixes"] = prefixes.Build();

  const std::string longest(236, 'L');
  documents["long_labels"] = DocBuilder().Text(longest).Hnl().Text("x").Hnl().Build();

  documents["integer_ends"] =
      Lines({"32766", "-32675", "32767", "-32676", "-32768", "0", "65535", "-65536"});
  documents["formats"] = Lines({"3.14159", "-1234.50", "2,048", "(2,048)", "2,048.50", "$2,048.50",
                                "$(5)", "12.5%", "5%", "1,250,000"});

  DocBuilder largest;
  largest.TableStart(kLargestColumns);
  for (int row = 0; row < kLargestRows; ++row) {
    for (int column = 0; column < kLargestColumns; ++column) {
      largest.Text(std::to_string(row * kLargestColumns + column + 1));
      if (column + 1 < kLargestColumns) largest.Tab();
    }
    largest.Hnl();
  }
  documents["largest"] = largest.TableEnd().Build();
  return documents;
}

// Lines in French, German, Spanish and Danish, and what a reader shows of each once the document
// is converted with its character set named: every letter that code pages 437 and 850 share as
// it is, the ones 437 lacks (À Ê Î Á Ó Ø ø) unaccented.
struct LanguageLine {
  const char* written;
  const char* shown;
};
const LanguageLine kLanguageLines[] = {
    {"À côté de l'Île, Ça Être", "A côté de l'Ile, Ça Etre"},
    {"Élève: crème brûlée, maïs, Noël, garçon", "Élève: crème brûlée, maïs, Noël, garçon"},
    {"Thé à 3,50 « très bon »", "Thé à 3,50 « très bon »"},
    {"Grüße aus Köln", "Grüße aus Köln"},
    {"Äpfel, Öl, Übermaß, süß, ½ £", "Äpfel, Öl, Übermaß, süß, ½ £"},
    {"¿Qué tal? ¡Año nuevo!", "¿Qué tal? ¡Año nuevo!"},
    {"Niño, acción, pingüino, Ñandú", "Niño, acción, pingüino, Ñandú"},
    {"Ángel y Óscar", "Angel y Oscar"},
    {"Blåbærgrød på Ærø", "Blåbærgrod på Æro"},
    {"Øresund, søster, Åse", "Oresund, soster, Åse"},
};

// The set each language document is written in: its name for --charset, and for iconv.
const std::pair<const char*, const char*> kDocumentCharsets[] = {
    {"cp1252", "CP1252"}, {"latin1", "ISO-8859-1"}, {"utf-8", "UTF-8"}};

std::string LanguageSheetName(const char* charset) { return std::string("languages_") + charset; }

// What a reader shows of a label's bytes.
std::string Shown(const std::string& label, Charset charset) {
  return PrintableText(DecodeText(label, charset));
}

class SpreadsheetReaders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    std::filesystem::create_directories(dir_->File("sheets"));
    std::vector<std::string> convert = {"convert", "-o", dir_->File("sheets")};
    for (const char* example : {"letter", "report", "european"}) {
      convert.push_back(CopyExample(*dir_, std::string(example) + ".rdo"));
    }
    for (const auto& [name, document] : EdgeCaseDocuments()) {
      convert.push_back(dir_->File(name + ".rdo"));
      WriteFile(convert.back(), document);
    }
    const ProcessResult converted = RunTool(convert);
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    for (const auto& [name, iconvName] : kDocumentCharsets) {
      DocBuilder document;
      for (const LanguageLine& line : kLanguageLines) {
        document.Text(vorelkaw::testing::Recode(line.written, iconvName)).Hnl();
      }
      const std::string path = dir_->File(LanguageSheetName(name) + ".rdo");
      WriteFile(path, document.Build());
      const ProcessResult result =
          RunTool({"convert", "--charset", name, "-o", dir_->File("sheets"), path});
      ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_->File("sheets"))) {
      sheets_[entry.path().stem().string()] = ReadFile(entry.path().string());
    }
    RunWks2csv();
    RunSsconvert();
    RunSoffice();
  }

  static void TearDownTestSuite() { dir_.reset(); }

  static std::string SheetPath(const std::string& name) {
    return dir_->File("sheets/" + name + ".wk1");
  }

  static void RunWks2csv() {
    ReaderRun& run = runs_[0];
    if (!(run.installed = !FindProgram(run.program).empty())) return;
    for (const auto& [name, bytes] : sheets_) {
      const ProcessResult result = RunProcess({run.program, SheetPath(name)});
      if (result.exitCode != 0 || !result.err.empty())
        run.problems += name + ": " + result.err + "\n";
      run.grids[name] = ParseWks2csv(result.out);
    }
  }

  static void RunSsconvert() {
    ReaderRun& run = runs_[1];
    if (!(run.installed = !FindProgram(run.program).empty())) return;
    for (const auto& [name, bytes] : sheets_) {
      const std::string xml = dir_->File(name + ".gnumeric.xml");
      // ssconvert reports some damage only as a warning and still exits 0.
      const ProcessResult result = RunProcess({run.program, "-I", "Gnumeric_lotus:lotus", "-T",
                                               "Gnumeric_XmlIO:sax:0", SheetPath(name), xml});
      if (result.exitCode != 0 || !result.err.empty() || !vorelkaw::testing::FileExists(xml)) {
        run.problems += name + ": " + result.err + "\n";
      }
      run.grids[name] = ParseGnumericXml(ReadFile(xml));
    }
  }

  // One LibreOffice start for all worksheets: it takes about a second. Its own Lotus filter is
  // named, since the default import goes through libwps, and a fresh profile keeps it from the
  // user's settings. It exits 0 even when it cannot load a file, so each export must exist.
  static void RunSoffice() {
    ReaderRun& run = runs_[2];
    if (!(run.installed = !FindProgram(run.program).empty())) return;
    std::vector<std::string> command = {run.program,
                                        "-env:UserInstallation=file://" + dir_->File("profile"),
                                        "--headless",
                                        "--norestore",
                                        "--infilter=Lotus",
                                        "--convert-to",
                                        "html",
                                        "--outdir",
                                        dir_->File("calc")};
    for (const auto& [name, bytes] : sheets_) command.push_back(SheetPath(name));
    const ProcessResult result = RunProcess(command);
    if (result.exitCode != 0 || result.out.find("Error") != std::string::npos ||
        result.err.find("Error") != std::string::npos) {
      run.problems += result.out + result.err;
    }
    for (const auto& [name, bytes] : sheets_) {
      const std::string html = dir_->File("calc/" + name + ".html");
      if (!vorelkaw::testing::FileExists(html)) run.problems += name + ": not exported\n";
      // The export starts at the first used row and column.
      Worksheet sheet;
      std::string error;
      EXPECT_TRUE(ReadWorksheet(bytes, sheet, error)) << error;
      int firstRow = kMaxRows;
      int firstColumn = kMaxColumns;
      for (const auto& [position, cell] : sheet.cells) {
        firstRow = std::min<int>(firstRow, position.first);
        firstColumn = std::min<int>(firstColumn, position.second);
      }
      run.grids[name] = ParseCalcHtml(ReadFile(html), firstRow, firstColumn);
    }
  }

  // The readers to check; a missing one fails the test in CI, which installs them all.
  static std::vector<const ReaderRun*> Readers() {
    std::vector<const ReaderRun*> readers;
    for (const ReaderRun& run : runs_) {
      if (!run.installed) {
        if (RunningInCi()) ADD_FAILURE() << run.program << " is not installed";
        continue;
      }
      EXPECT_EQ(run.problems, "") << run.program;
      readers.push_back(&run);
    }
    return readers;
  }

  static const ReaderRun& Calc() { return runs_[2]; }

  static inline std::unique_ptr<TempDir> dir_;
  static inline std::map<std::string, std::string> sheets_;
  static inline ReaderRun runs_[] = {{"wks2csv", 1e-5, Charset::kCp437},
                                     {"ssconvert", 1e-12, Charset::kCp850},
                                     {"soffice", 1e-12, Charset::kCp437}};
};

// "B7" -> row 6, column 1.
std::pair<int, int> Place(const std::string& reference) {
  int column = 0;
  size_t i = 0;
  for (; i < reference.size() && std::isalpha(static_cast<unsigned char>(reference[i])); ++i) {
    column = column * 26 + (reference[i] - 'A' + 1);
  }
  return {std::stoi(reference.substr(i)) - 1, column - 1};
}

::testing::AssertionResult ShowsNumber(const ReaderRun& reader, const ShownGrid& grid,
                                       std::pair<int, int> place, double expected) {
  const auto shown = grid.find(place);
  if (shown == grid.end()) return ::testing::AssertionFailure() << "empty, expected " << expected;
  const std::optional<double> value =
      shown->second.value ? shown->second.value : ShownNumber(shown->second.text);
  if (!value)
    return ::testing::AssertionFailure() << "\"" << shown->second.text << "\" is no number";
  if (std::fabs(*value - expected) > reader.tolerance * std::max(1.0, std::fabs(expected))) {
    return ::testing::AssertionFailure()
           << "shows " << shown->second.text << ", expected " << expected;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsLabel(const ShownGrid& grid, std::pair<int, int> place,
                                      const std::string& expected) {
  const auto shown = grid.find(place);
  if (shown == grid.end())
    return ::testing::AssertionFailure() << "empty, expected \"" << expected << "\"";
  if (shown->second.text != expected) {
    return ::testing::AssertionFailure()
           << "shows \"" << shown->second.text << "\", expected \"" << expected << "\"";
  }
  return ::testing::AssertionSuccess();
}

// Each reader shows exactly the cells of each worksheet, labels with their text and numbers with
// their value: nothing lost, moved, garbled or added.
TEST_F(SpreadsheetReaders, ShowEveryCellOfEveryWorksheet) {
  for (const ReaderRun* reader : Readers()) {
    for (const auto& [name, bytes] : sheets_) {
      SCOPED_TRACE(std::string(reader->program) + " " + name);
      Worksheet sheet;
      std::string error;
      ASSERT_TRUE(ReadWorksheet(bytes, sheet, error)) << error;
      const ShownGrid& grid = reader->grids.at(name);
      EXPECT_EQ(grid.size(), sheet.cells.size());
      for (const auto& [position, cell] : sheet.cells) {
        const std::pair<int, int> place(position.first, position.second);
        if (cell.kind == CellKind::kLabel) {
          EXPECT_TRUE(ShowsLabel(grid, place, Shown(cell.text, reader->labelCharset)))
              << "row " << place.first << " column " << place.second;
        } else {
          EXPECT_TRUE(ShowsNumber(*reader, grid, place, cell.value))
              << "row " << place.first << " column " << place.second;
        }
      }
    }
  }
}

// What the documents mean, cell by cell: the figures of the examples, the integers at the ends of
// the 16-bit range, the display formats and the largest worksheet.
TEST_F(SpreadsheetReaders, ShowTheValuesTheDocumentsMean) {
  struct Case {
    const char* sheet;
    const char* cell;
    double value;
  };
  std::vector<Case> cases = {
      {"report", "B7", 2022},         {"report", "B8", 412500},
      {"report", "C8", 468250.75},    {"report", "D8", 0.135},
      {"report", "D10", -0.2},        {"report", "B12", 1295750.5},
      {"report", "C19", -12875},      {"report", "B20", -1200.5},
      {"report", "C21", 33},          {"european", "B6", 64.95},
      {"european", "C7", 0.125},      {"european", "D6", 1240},
      {"european", "B9", 1499},       {"european", "B10", -120},
      {"european", "D10", -3},        {"european", "A13", 12345.678},
      {"integer_ends", "A1", 32766},  {"integer_ends", "A2", -32675},
      {"integer_ends", "A3", 32767},  {"integer_ends", "A4", -32676},
      {"integer_ends", "A5", -32768}, {"integer_ends", "A7", 65535},
      {"integer_ends", "A8", -65536}, {"formats", "A1", 3.14159},
      {"formats", "A2", -1234.5},     {"formats", "A3", 2048},
      {"formats", "A4", -2048},       {"formats", "A5", 2048.5},
      {"formats", "A6", 2048.5},      {"formats", "A7", -5},
      {"formats", "A8", 0.125},       {"formats", "A9", 0.05},
      {"formats", "A10", 1250000},    {"largest", "A1", 1},
      {"largest", "H1", 8},           {"largest", "A8191", 65521},
      {"largest", "H8191", 65528},
  };
  for (const ReaderRun* reader : Readers()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader->program) + " " + c.sheet + " " + c.cell);
      EXPECT_TRUE(ShowsNumber(*reader, reader->grids.at(c.sheet), Place(c.cell), c.value));
    }
    EXPECT_TRUE(ShowsLabel(reader->grids.at("report"), Place("A7"), " Region"));
    EXPECT_TRUE(ShowsLabel(reader->grids.at("european"), Place("A6"), " Kaffe, 500 g"));
    EXPECT_TRUE(ShowsLabel(reader->grids.at("letter"), Place("A15"),
                           " thank you for your order of glazed tiles, which left our warehouse"));
    // The longest text a line may hold comes through whole, after the blank every label has.
    EXPECT_TRUE(
        ShowsLabel(reader->grids.at("long_labels"), Place("A1"), " " + std::string(236, 'L')));
    EXPECT_TRUE(ShowsLabel(reader->grids.at("long_labels"), Place("A2"), " x"));
  }
}

// A document written in any of the host sets and converted with the set named shows its accented
// letters in every reader, and the unaccented letter where code page 437 has none.
TEST_F(SpreadsheetReaders, ShowTheAccentedLettersOfEachLanguage) {
  for (const ReaderRun* reader : Readers()) {
    for (const auto& [name, iconvName] : kDocumentCharsets) {
      const std::string sheet = LanguageSheetName(name);
      for (size_t row = 0; row < std::size(kLanguageLines); ++row) {
        SCOPED_TRACE(std::string(reader->program) + " " + sheet + " row " + std::to_string(row));
        EXPECT_TRUE(ShowsLabel(reader->grids.at(sheet), {static_cast<int>(row), 0},
                               std::string(" ") + kLanguageLines[row].shown));
      }
    }
  }
}

// Values in the 16-bit range travel as INTEGER records, the others as NUMBER records.
TEST_F(SpreadsheetReaders, WriteIntegersInRangeAsIntegerRecords) {
  const std::vector<uint16_t> expected = {13, 13, 14, 14, 14, 13, 14, 14};
  std::vector<uint16_t> opcodes;
  for (const auto& cell : vorelkaw::testing::CellsOf(sheets_.at("integer_ends"))) {
    opcodes.push_back(cell.opcode);
  }
  EXPECT_EQ(opcodes, expected);
}

// LibreOffice shows the display format of each number and places labels by their prefix:
// ' left, ^ centred, " right.
TEST_F(SpreadsheetReaders, CalcShowsDisplayFormatsAndLabelAlignment) {
  REQUIRE_PROGRAM("soffice");
  ASSERT_EQ(Calc().problems, "");
  const ShownGrid& formats = Calc().grids.at("formats");
  const char* shown[] = {"3.14159",  "-1234.50", "2,048", "-2,048", "2,048.50",
                         "$2048.50", "-$5",      "12.5%", "5%",     "1,250,000"};
  for (int row = 0; row < 10; ++row) {
    SCOPED_TRACE(shown[row]);
    ASSERT_TRUE(formats.contains({row, 0}));
    EXPECT_EQ(formats.at({row, 0}).text, shown[row]);
    EXPECT_EQ(formats.at({row, 0}).alignment, "right");
  }
  const ShownGrid& prefixes = Calc().grids.at("prefixes");
  const char* alignments[] = {"left", "center", "right", "left"};
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(prefixes.at({0, column}).alignment, alignments[column]);
    EXPECT_EQ(prefixes.at({1, column}).alignment, "right");  // numbers, whatever the column
  }
}

}  // namespace
}  // namespace vorelkaw::cli::testing
