// The tool's answers to command lines, exactly: exit status, standard output and standard error
// for usage errors, file errors with the system's reason, and write errors on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/files.h"
#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// Ends the line itself, because UsageError adds nothing after it.
constexpr char kTryHelp[] = "Try 'vorelkaw --help'.\n";
// Outputs are compared exactly, so a change to the tool's names or their order has to be made here
// too.
constexpr char kCharsetNames[] =
    "auto, cp1252, windows-1252, latin1, iso-8859-1, utf-8, utf8, cp437, cp850, raw";

// The xlsx format is listed in either build, and only its limits give way to a note.
// VORELKAW_WITH_XLSX is also used as a value in the test below, so it must be defined as a number,
// 0 included, and not just left undefined.
constexpr char kFormatList[] =
    "wk1   .wk1   up to 8192 rows, 255 columns\n"
#if VORELKAW_WITH_XLSX
    "xlsx  .xlsx  up to 1048576 rows, 16384 columns\n"
#else
    "xlsx  .xlsx  not in this build\n"
#endif
    "csv   .csv   up to 2147483647 rows, any number of columns\n";

// Gives the two lines a usage error ends with, the message and the hint. File and write errors
// carry no hint, so the table spells them out in full.
std::string UsageError(const std::string& message) {
  return "vorelkaw: " + message + "\n" + kTryHelp;
}

// The cases run one after another in a single directory, and what one writes stays there for the
// next and for the checks after the loop. A new case must therefore not create a name that another
// expects to be absent, such as "none", nor write over a file compared at the end.
TEST(CommandLine, AnswersEachCommandLineWithItsStatusAndExactLines) {
  TempDir dir;
  CopyExample(dir, "letter.rdo");
  CopyExample(dir, "report.rdo");
  // "sub" serves as an output directory and as a directory wrongly given to show, "both" as the
  // existing DIR after two inputs, and "old.csv" as a directory whose name looks like an output
  // file.
  std::filesystem::create_directories(dir.File("sub"));
  std::filesystem::create_directories(dir.File("both"));
  std::filesystem::create_directories(dir.File("old.csv"));
  // Outputs that are their inputs under other names, found only by asking the file system.
  std::filesystem::create_directories(dir.File("linked"));
  // A hard link is the same file under a second name, so comparing paths, even with links
  // resolved, would not reveal it.
  std::filesystem::create_hard_link(dir.File("letter.rdo"), dir.File("linked/letter.wk1"));
  // The target is read relative to the link's own directory, so "../report.rdo" leads to the copy
  // made above.
  std::filesystem::create_symlink("../report.rdo", dir.File("linked/report.wk1"));
  // A batch of 200, whose threads take the checks in runs of jobs: an output over its input in
  // the last, short run alone; then also in a middle run, which is named however the runs fall.
  std::string batchList;
  // The names run from d0.rdo to d199.rdo, and just two of them will exist. The expected answer is
  // the usage error alone, so the run has to end before the missing ones are reported.
  for (int input = 0; input < 200; ++input) batchList += "d" + std::to_string(input) + ".rdo\n";
  WriteFile(dir.File("batch.txt"), batchList);
  for (const char* directory : {"last", "middle"}) {
    std::filesystem::create_directories(dir.File(directory));
  }
  for (const char* input : {"d130", "d199"}) {
    // Empty files will do, since the check for an output over its input comes before their
    // contents matter.
    WriteFile(dir.File(std::string(input) + ".rdo"), "");
  }
  std::filesystem::create_hard_link(dir.File("d199.rdo"), dir.File("last/d199.wk1"));
  // "middle" holds two clashes, d199 and d130. The answer must name d130, which comes first in the
  // list, even if another thread finds d199 sooner.
  std::filesystem::create_hard_link(dir.File("d199.rdo"), dir.File("middle/d199.wk1"));
  std::filesystem::create_hard_link(dir.File("d130.rdo"), dir.File("middle/d130.wk1"));
  // Running inside the directory lets the cases use short relative names, and keeps the temporary
  // path out of the messages compared.
  ProcessOptions inDir;
  inDir.workingDirectory = dir.path();
  // Gives the show cases a sheet to read, and its bytes are the reference for the wk1 outputs
  // checked after the loop. Nothing further makes sense if this conversion fails.
  ASSERT_EQ(RunTool({"convert", "letter.rdo", "sheet.wk1"}, inDir).exitCode, 0);
  const std::string sheetGrid = RunTool({"show", "sheet.wk1"}, inDir).out;
  // The case that shows this sheet on /dev/full expects a write error, which needs something to
  // write.
  ASSERT_NE(sheetGrid, "");

  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string err;
    // Left empty by the cases that leave it out, and standard output is then captured. With
    // /dev/full nothing is captured, so those cases expect an empty out.
    std::string standardOutput = "";  // a file in place of the captured standard output
  };
  const std::string kUnknownCharset =
      UsageError("--charset: unknown character set 'ebcdic' (" + std::string(kCharsetNames) + ")");
  // The status is 64 for a usage error, 1 for a failed file or write, and 0 for success. Some
  // messages use one fixed spelling of an option: "--jobs abc" is answered with "-j", and "-o"
  // without a value with "--output". The spelling the user typed counts when an option is given
  // twice. A single INPUT and OUTPUT convert without a word, while writing into a directory
  // reports a line such as "letter.rdo -> sub/letter.wk1", unless -q is given.
  const Case cases[] = {
      {{},
       64,
       "",
       "Usage: vorelkaw convert [OPTIONS] INPUT [OUTPUT]\n"
       "       vorelkaw convert [OPTIONS] -o DIR INPUT...\n"
       "       vorelkaw show [FILE...]\n" +
           std::string(kTryHelp)},
      {{"conv"}, 64, "", UsageError("unknown command 'conv'")},
      {{"--bogus", "convert"}, 64, "", UsageError("unknown option '--bogus'")},
      {{"convert"}, 64, "", UsageError("convert: name the INPUT")},
      {{"convert", "--no-such-option", "letter.rdo", "a.wk1"},
       64,
       "",
       UsageError("unknown option '--no-such-option'")},
      {{"convert", "-j", "0", "letter.rdo", "-o", "out"},
       64,
       "",
       UsageError("-j: expected a whole number from 1 to 16")},
      {{"convert", "--jobs", "abc", "letter.rdo", "-o", "out"},
       64,
       "",
       UsageError("-j: expected a whole number from 1 to 16")},
      {{"convert", "-j", "17", "letter.rdo", "-o", "out"},
       64,
       "",
       UsageError("-j: expected a whole number from 1 to 16")},
      {{"convert", "letter.rdo", "-o"}, 64, "", UsageError("--output: expected a value")},
      {{"convert", "--quiet=maybe", "letter.rdo"},
       64,
       "",
       UsageError("--quiet: value not accepted")},
      {{"convert", "letter.rdo", "a.wk1", "b.wk1"},
       64,
       "",
       UsageError("convert: several inputs need an output directory: -o DIR, or an existing DIR "
                  "last")},
      {{"convert", "letter.rdo", "letter.rdo"},
       64,
       "",
       UsageError("convert: letter.rdo: the output would replace its own input")},
      // No file to compare: the names alone, made absolute and normal, meet. Threads share the
      // checks; the first input in the command line's order is the one named.
      {{"convert", "-j", "3", "-o", "sub/..", "letter.rdo", "missing.wk1", "other.wk1"},
       64,
       "",
       UsageError("convert: missing.wk1: the output would replace its own input")},
      {{"convert", "-o", "linked", "letter.rdo"},
       64,
       "",
       UsageError("convert: letter.rdo: the output would replace its own input")},
      {{"convert", "-j", "2", "-o", "linked", "letter.rdo", "report.rdo"},
       64,
       "",
       UsageError("convert: letter.rdo: the output would replace its own input")},
      {{"convert", "-o", "linked", "report.rdo"},
       64,
       "",
       UsageError("convert: report.rdo: the output would replace its own input")},
      {{"convert", "-j", "3", "-o", "last", "--files-from", "batch.txt"},
       64,
       "",
       UsageError("convert: d199.rdo: the output would replace its own input")},
      {{"convert", "-j", "3", "-o", "middle", "--files-from", "batch.txt"},
       64,
       "",
       UsageError("convert: d130.rdo: the output would replace its own input")},
      {{"convert", "-"},
       64,
       "",
       UsageError(
           "convert: standard input needs an OUTPUT: a file name, or - for standard output")},
      {{"convert", "-", "sub"},
       64,
       "",
       UsageError(
           "convert: standard input needs an OUTPUT: a file name, or - for standard output")},
      {{"convert", "-o", "out", "letter.rdo", "-"},
       64,
       "",
       UsageError("convert: standard input is converted on its own: convert - OUTPUT")},
      {{"convert", "--files-from", "names.txt"},
       64,
       "",
       UsageError("--files-from: the inputs need an output directory: -o DIR")},
      {{"convert", "-0", "-o", "out", "letter.rdo"},
       64,
       "",
       UsageError("-0: only with --files-from LIST")},
      {{"convert", "--files-from", "missing.txt", "-o", "out"},
       1,
       "",
       "vorelkaw: missing.txt: Can't read the list of files (No such file or directory)\n"},
      {{"show", "--wide", "sheet.wk1"}, 64, "", UsageError("unknown option '--wide'")},
      {{"convert", "--charset", "ebcdic", "letter.rdo", "a.wk1"}, 64, "", kUnknownCharset},
      {{"show", "--charset", "", "sheet.wk1"},
       64,
       "",
       UsageError("--charset: unknown character set '' (" + std::string(kCharsetNames) + ")")},
      {{"convert", "letter.rdo", "--charset"}, 64, "", UsageError("--charset: expected a value")},
      // An option of one value given twice names the spelling the command line used.
      {{"convert", "-j", "2", "-j", "3", "letter.rdo"},
       64,
       "",
       UsageError("-j: given more than once")},
      {{"convert", "--to", "csv", "--format=wk1", "letter.rdo"},
       64,
       "",
       UsageError("--format: given more than once")},
      {{"convert", "--charset", "utf-8", "--charset", "cp1252", "letter.rdo"},
       64,
       "",
       UsageError("--charset: given more than once")},
      {{"show", "--charset", "auto", "sheet.wk1"},
       64,
       "",
       UsageError("--charset: show reads labels in a set named, not auto")},
      {{"show", "missing.wk1"}, 1, "", "vorelkaw: missing.wk1: No such file or directory\n"},
      {{"show", "sub"}, 1, "", "vorelkaw: sub: Is a directory\n"},
      {{"show", "sheet.wk1"},
       1,
       "",
       "vorelkaw: write error: No space left on device\n",
       "/dev/full"},
      {{"--help"}, 1, "", "vorelkaw: write error: No space left on device\n", "/dev/full"},
      {{"convert", "missing.rdo", "x.wk1"},
       1,
       "",
       "vorelkaw: missing.rdo: Can't find input file (No such file or directory)\n"},
      {{"convert", "letter.rdo", "letter.rdo/x.wk1"},
       1,
       "",
       "vorelkaw: letter.rdo/x.wk1: Can't create output file (Not a directory)\n"},
      {{"convert", "letter.rdo"}, 0, "", ""},
      {{"convert", "letter.rdo", "sub"}, 0, "letter.rdo -> sub/letter.wk1\n", ""},
      {{"convert", "-o", "one", "letter.rdo"}, 0, "letter.rdo -> one/letter.wk1\n", ""},
      {{"convert", "-q", "-o", "quiet", "letter.rdo"}, 0, "", ""},
      {{"convert", "-o", "full", "letter.rdo"},
       1,
       "",
       "vorelkaw: write error: No space left on device\n",
       "/dev/full"},
      {{"--version"}, 0, "vorelkaw " VORELKAW_VERSION "\n", ""},
      {{"-V"}, 0, "vorelkaw " VORELKAW_VERSION "\n", ""},
      {{"convert", "--version"}, 0, "vorelkaw " VORELKAW_VERSION "\n", ""},
      {{"convert", "-V", "letter.rdo"}, 0, "vorelkaw " VORELKAW_VERSION "\n", ""},
      {{"--list-formats"}, 0, kFormatList, ""},
      {{"convert", "--list-formats"}, 0, kFormatList, ""},
      // -o with a format's extension and one input is the output file; a trailing slash or an
      // existing directory keeps it a directory.
      {{"convert", "letter.rdo", "-o", "book.CSV"}, 0, "", ""},
      {{"convert", "-o", "dir.csv/", "letter.rdo"}, 0, "letter.rdo -> dir.csv/letter.wk1\n", ""},
      {{"convert", "-o", "old.csv", "letter.rdo"}, 0, "letter.rdo -> old.csv/letter.wk1\n", ""},
      {{"convert", "letter.rdo", "report.rdo", "-o", "two.xlsx"},
       64,
       "",
       UsageError("convert: two.xlsx: a format's name is the output file of one INPUT, not a "
                  "directory")},
      // convert A B DIR, for a DIR that exists.
      {{"convert", "letter.rdo", "report.rdo", "both"},
       0,
       "letter.rdo -> both/letter.wk1\nreport.rdo -> both/report.wk1\n",
       ""},
      {{"convert", "letter.rdo", "report.rdo", "none"},
       64,
       "",
       UsageError("convert: several inputs need an output directory: -o DIR, or an existing DIR "
                  "last")},
      // The output format: the OUTPUT's extension in any case, or --format, which wins.
      {{"convert", "letter.rdo", "letter.txt"},
       64,
       "",
       UsageError("convert: letter.txt: the extension names no output format: use .wk1, .xlsx "
                  "or .csv, or --format wk1|xlsx|csv")},
      {{"convert", "--format", "pdf", "letter.rdo", "a.wk1"},
       64,
       "",
       UsageError("--format: unknown format 'pdf' (wk1, xlsx, csv)")},
      {{"convert", "letter.rdo", "Letter.CSV"}, 0, "", ""},
      {{"convert", "--format", "csv", "letter.rdo", "forced.wk1"}, 0, "", ""},
      {{"convert", "-t", "CSV", "letter.rdo", "to.wk1"}, 0, "", ""},
      {{"convert", "--to", "Csv", "letter.rdo", "to-long.wk1"}, 0, "", ""},
      {{"convert", "--format", "csv", "-o", "csv", "letter.rdo"},
       0,
       "letter.rdo -> csv/letter.csv\n",
       ""},
      {{"convert", "--format", "xlsx", "letter.rdo", "book.bin"},
       VORELKAW_WITH_XLSX ? 0 : 64,
       "",
       VORELKAW_WITH_XLSX ? "" : UsageError("convert: xlsx output is not in this build")},
  };
  // Joins the arguments so that a failure shows the command line it belongs to.
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    // A fresh copy for each case, so that one case's /dev/full doesn't carry over to the next.
    ProcessOptions options = inDir;
    options.standardOutput = c.standardOutput;
    const ProcessResult result = RunTool(c.arguments, options);
    // These don't stop the test, so one wrong answer leaves the remaining cases to run.
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // The conversions above that succeeded wrote what they said, beside the input when no OUTPUT
  // was named; a quiet batch converts all the same.
  const std::string letter = ReadFile(dir.File("sheet.wk1"));
  // "full/letter.wk1" belongs here although its run ended with status 1: what failed was the
  // report line on /dev/full, not the sheet. Comparing bytes also requires that the output depend
  // neither on its name nor on its directory.
  for (const char* output :
       {"letter.wk1", "sub/letter.wk1", "one/letter.wk1", "quiet/letter.wk1", "full/letter.wk1"}) {
    EXPECT_EQ(ReadFile(dir.File(output)), letter) << output;
  }
  // This output got its format from an extension in capitals, and it serves as the reference for
  // the other csv files.
  const std::string csv = ReadFile(dir.File("Letter.CSV"));
  EXPECT_TRUE(csv.ends_with("\r\n"));
  // Named .wk1 but csv inside, because --format wins over the extension. The next two check the
  // same for -t and --to, with the format's name in other letter cases.
  EXPECT_EQ(ReadFile(dir.File("forced.wk1")), csv);
  EXPECT_EQ(ReadFile(dir.File("to.wk1")), csv);
  EXPECT_EQ(ReadFile(dir.File("to-long.wk1")), csv);
  EXPECT_EQ(ReadFile(dir.File("book.CSV")), csv);  // a file, not a directory
  EXPECT_EQ(ReadFile(dir.File("both/letter.wk1")), letter);
  // The trailing slash made "dir.csv" a directory although none existed before. Here and in
  // "old.csv" the sheet is still wk1: a directory's name doesn't choose the format.
  EXPECT_EQ(ReadFile(dir.File("dir.csv/letter.wk1")), letter);
  EXPECT_EQ(ReadFile(dir.File("old.csv/letter.wk1")), letter);
  // The refused run with two inputs must leave nothing behind, neither a file nor a directory.
  EXPECT_FALSE(std::filesystem::exists(dir.File("two.xlsx")));
  // With --format and a directory, the format also gives the output its extension.
  EXPECT_EQ(ReadFile(dir.File("csv/letter.csv")), csv);
  // An xlsx file is a ZIP archive, which starts with these four bytes. The extension .bin names no
  // format, so --format alone decided. A build without xlsx refuses that case, and there is no
  // file to read.
  if (VORELKAW_WITH_XLSX) {
    EXPECT_TRUE(ReadFile(dir.File("book.bin")).starts_with("PK\x03\x04"));
  }
}

}  // namespace
}  // namespace vorelkaw::cli::testing
