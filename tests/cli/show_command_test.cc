// The show command: a worksheet as a grid, and a clean error for anything that is none.
#include <gtest/gtest.h>

#include <random>

#include "testing/doc_builder.h"
#include "testing/files.h"
#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// Takes the example's name without its extension. It uses EXPECT because ASSERT works only in
// functions that return void, so the path comes back even after a failed conversion.
std::string Converted(const TempDir& dir, const std::string& example) {
  const std::string output = dir.File(example + ".wk1");
  EXPECT_EQ(RunTool({"convert", ExamplePath(example + ".rdo"), output}).exitCode, 0);
  return output;
}

// Compares the whole output, so a change in a column's width, a blank or a number format fails
// here.
TEST(ShowCommand, ShowsTheReportAsAGridWithItsHeaderAndFooter) {
  TempDir dir;
  const ProcessResult result = RunTool({"show", Converted(dir, "report")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Checked besides the exit status, so that a warning on a successful run fails the test too.
  EXPECT_EQ(result.err, "");
  // Labels keep the blank the worksheet stores after their prefix; the headings of the figures
  // columns are right-aligned by the tab settings, and the figures show their formats.
  EXPECT_EQ(result.out,
            "Header: Annual report 2023\n"
            "   A                 B               C               D\n"
            " 1  Annual report 2023\n"
            " 2\n"
            " 3  Sales grew in every region but the South, where the loss of one\n"
            " 4  large customer cost us a fifth of the year's turnover.\n"
            " 5\n"
            " 6  Sales by region\n"
            " 7  Region                      2022            2023         Change\n"
            " 8  North                $412,500.00     $468,250.75          13.5%\n"
            " 9  East                 $388,100.00     $401,900.25           3.6%\n"
            "10  South                $295,400.00     $236,320.00         -20.0%\n"
            "11  West                 $199,750.50     $214,002.10           7.1%\n"
            "12  Total              $1,295,750.50   $1,320,473.10           1.9%\n"
            "13\n"
            "14  Costs and result\n"
            "15  Item                        2022            2023\n"
            "16  Salaries                 612,000         648,500\n"
            "17  Rent                      96,000          96,000\n"
            "18  Travel                    18,250          21,400\n"
            "19  Currency losses          (4,320)        (12,875)\n"
            "20  Write-offs            (1,200.50)        (980.25)\n"
            "21  Headcount                     31              33\n"
            "22\n"
            "23  Figures in parentheses are losses. All amounts in dollars.\n"
            "Footer: Confidential - for the board only\n");
}

// Checks only that each sheet is accepted and begins with its header; the full layout is compared
// for the report above.
TEST(ShowCommand, ShowsTheOtherExamples) {
  TempDir dir;
  for (const char* example : {"letter", "european"}) {
    SCOPED_TRACE(example);
    const ProcessResult result = RunTool({"show", Converted(dir, example)});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("Header: ")) << result.out;
  }
}

// A document in UTF-8, converted with and without naming its set: show reads labels as code
// page 437 unless told otherwise, and lays them out by characters, not bytes.
TEST(ShowCommand, DecodesLabelsFromTheSetNamed) {
  TempDir dir;
  const std::string document = dir.File("menu.rdo");
  // The heading and both cells hold one two-byte letter each: ü, è and Ø. Code page 437 has the
  // first two but not the third, so one document covers both outcomes.
  WriteFile(document, vorelkaw::testing::DocBuilder()
                          .Hf1()
                          .Text("Men\xC3\xBC")
                          .Hfx(5)
                          .Ntb({0, 12})
                          .TableStart(2)
                          .Text("Cr\xC3\xA8me")
                          .Tab()
                          .Text("\xC3\x98l")
                          .Hnl()
                          .TableEnd()
                          .Build());
  // The same document goes into two sheets: in one the labels are translated from UTF-8, in the
  // other their bytes stay as they were.
  const std::string translated = dir.File("translated.wk1");
  const std::string verbatim = dir.File("verbatim.wk1");
  // Both conversions must succeed before the test goes on, since each case below reads one of
  // these sheets.
  ASSERT_EQ(RunTool({"convert", "--charset", "UTF-8", document, translated}).exitCode, 0);
  ASSERT_EQ(RunTool({"convert", "--charset", "raw", document, verbatim}).exitCode, 0);
  // "Crème" is five characters in six bytes. Counted by characters, it leaves four blanks before
  // the next label; in the last case below, where each byte shows as a character, it is six wide
  // and leaves three.
  const std::string grid =
      "Header: Men\xC3\xBC\n"
      "  A        B\n"
      "1  Cr\xC3\xA8me    Ol\n";  // 437 has no \xC3\x98: its unaccented letter
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  // The first two cases expect the same grid, which ties the default of show to cp437. The third
  // shows its Ø because the verbatim sheet still holds that letter's own bytes.
  const Case cases[] = {
      {{"show", translated}, grid},
      {{"show", "--charset", "cp437", translated}, grid},
      {{"show", "--charset", "utf8", verbatim},
       "Header: Men\xC3\xBC\n"
       "  A        B\n"
       "1  Cr\xC3\xA8me    \xC3\x98l\n"},
      // Each byte as the character of its value: a UTF-8 pair shows as two characters, a C1
      // control among them as '?'.
      {{"show", "--charset", "raw", verbatim},
       "Header: Men\xC3\x83\xC2\xBC\n"
       "  A        B\n"
       "1  Cr\xC3\x83\xC2\xA8me   \xC3\x83?l\n"},
  };
  for (const Case& c : cases) {
    // Names the sheet and the argument before it, which is the set, or "show" itself in the case
    // that names none. Each case needs at least two arguments for this index to be in range.
    SCOPED_TRACE(c.arguments.back() + " " + c.arguments[c.arguments.size() - 2]);
    const ProcessResult result = RunTool(c.arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(ShowCommand, RefusesWhatIsNoWorksheetWithOneLineAndNoOutput) {
  TempDir dir;
  const std::string sheet = ReadFile(Converted(dir, "report"));
  // The fixed seed gives the same garbage on every run, so that a failure can be repeated.
  std::mt19937 random(20240312);
  std::string garbage(4096, '\0');
  for (char& byte : garbage) byte = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string bytes;  // none: the file does not exist
    // 1 when there is no file to open, 5 when the file is there but is not a whole worksheet.
    int exitCode;
    const char* message;
  };
  // "missing" and "empty" carry the same bytes, and the expected exit status is what tells them
  // apart. Cutting off one byte as well as half the sheet checks that even the smallest loss at
  // the end is noticed.
  const Case cases[] = {
      {"missing", "", 1, "No such file or directory"},
      {"empty", std::string("", 0), 5,
       "Not a worksheet: the file does not begin with a BOF record"},
      {"garbage", garbage, 5, "Not a worksheet: the file does not begin with a BOF record"},
      {"a document", ReadFile(ExamplePath("letter.rdo")), 5, "Not a worksheet"},
      {"cut in the middle", sheet.substr(0, sheet.size() / 2), 5, "Truncated worksheet: "},
      {"without its last byte", sheet.substr(0, sheet.size() - 1), 5, "Truncated worksheet: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(std::string(c.name) + ".wk1");
    // The exit status doubles as the sign that the file must not exist, so a new case expecting 1
    // gets no file either.
    if (c.exitCode != 1) WriteFile(file, c.bytes);
    const ProcessResult result = RunTool({"show", file});
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Must hold for the cut sheets too, although they begin like a valid one: no part of the grid
    // may be printed before the error.
    EXPECT_EQ(result.out, "");
    // Only the beginning is compared, so a case may give just the first words of its message.
    EXPECT_TRUE(result.err.starts_with("vorelkaw: " + file + ": " + c.message)) << result.err;
    // The first line break must be the last character, which means exactly one line. Empty text
    // would pass as well, since npos equals 0 - 1 in size_t, so it is the check above that demands
    // a message.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
}

}  // namespace
}  // namespace vorelkaw::cli::testing
