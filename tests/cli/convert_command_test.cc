// The convert command as a user meets it: exit statuses, messages, what happens to inputs and
// old outputs, batches, cancellation and the progress bar.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/wk1_records.h"
#include "tool.h"
#include "wk1_reading/structure_check.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::DocBuilder;
using vorelkaw::testing::FileExists;
using vorelkaw::testing::ReadFile;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// Runs the built tool as a separate process and judges it by what a user could see: its exit
// status, its two output streams and the files it leaves. A test typically writes or copies
// documents into a fresh temporary directory, runs the tool there and compares the results with
// text built from the same paths. Finished runs come back as a ProcessResult; the cancellation
// test instead holds a running process so that it can signal it, and the progress bar test gives
// the tool a terminal. Worksheets are read back as records or cells rather than compared with
// stored files. No test relies on another's files.
constexpr uint16_t kFooter = 0x25;
constexpr uint16_t kHeader = 0x26;

// The smallest document that converts: the text followed by one HNL escape. The escape takes 6
// bytes, so "row" gives 9 bytes, and the byte positions expected further down are counted from
// that.
std::string OneLine(const std::string& text) { return DocBuilder().Text(text).Hnl().Build(); }

// Each example goes through the plain two-path form, where the user names the output. A success
// then prints nothing at all, unlike the forms in which the tool picks the output name and reports
// it.
TEST(ConvertCommand, ConvertsEachExampleSilentlyAndKeepsItsInput) {
  struct Case {
    const char* example;
    const char* header;
    const char* footer;
  };
  const Case cases[] = {
      {"letter.rdo", "Harbour Row Trading Ltd - 14 Harbour Row - Port Sellin",
       "Registered in Port Sellin, company no. 4471093"},
      {"report.rdo", "Annual report 2023", "Confidential - for the board only"},
      {"european.rdo", "Prisliste 2024 - Fjordhandel A/S", "Alle priser er inkl. moms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    TempDir dir;
    const std::string input = CopyExample(dir, c.example);
    const ProcessResult result = RunTool({"convert", input, dir.File("out.wk1")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");  // no progress bar when standard error is no terminal
    // Compares the copy with the original example byte for byte, so a conversion that rewrote its
    // input in place would be noticed, not just one that deleted it.
    EXPECT_EQ(ReadFile(input), ReadFile(ExamplePath(c.example)));
    const std::string sheet = ReadFile(dir.File("out.wk1"));
    EXPECT_EQ(vorelkaw::wk1_reading::Wk1StructureError(sheet), "");
    // No spreadsheet reader shows these two records, so their bytes are checked here.
    EXPECT_EQ(vorelkaw::testing::BodyOf(sheet, kHeader), std::string(c.header) + '\0');
    // The record body ends with a NUL that belongs to the expected value. It is added as a
    // character: appending the literal "\0" would add nothing, since a C string ends at its first
    // NUL.
    EXPECT_EQ(vorelkaw::testing::BodyOf(sheet, kFooter), std::string(c.footer) + '\0');
    EXPECT_TRUE(TemporaryFilesIn(dir.path()).empty());
  }
}

// Without --charset a document is read as UTF-8 when its text is UTF-8 and as cp1252 otherwise,
// for every format; raw keeps the bytes.
TEST(ConvertCommand, ReadsADocumentInTheSetItsTextIsWrittenIn) {
  // The table pairs one word in two encodings with the options and the output format. The
  // extension of `output` picks both the format the tool writes and the way the result is checked.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    const char* output;
    std::string expected;  // the CSV file, or the label record's text after its prefix
  };
  const std::string utf8 = "M\xC3\xBCnchen";
  // The byte FC can't occur in UTF-8, so this text fails as UTF-8 and falls back to cp1252. The
  // other spelling, with C3 BC, is valid UTF-8 and is taken as such.
  const std::string cp1252 = "M\xFCnchen";
  // Both spellings must end up the same: C3 BC in CSV, the single byte 81 in WK1. The last case
  // forces the wrong set: C3 and BC are then read as two cp1252 characters, and each is written as
  // UTF-8, giving C3 83 and C2 BC.
  const Case cases[] = {
      {"UTF-8 into CSV", utf8, {}, "out.csv", utf8 + "\r\n"},
      {"cp1252 into CSV", cp1252, {}, "out.csv", utf8 + "\r\n"},
      {"UTF-8 into WK1", utf8, {}, "out.wk1", "M\x81nchen"},
      {"cp1252 into WK1", cp1252, {}, "out.wk1", "M\x81nchen"},
      {"UTF-8 kept raw in WK1", utf8, {"--charset", "raw"}, "out.wk1", utf8},
      {"UTF-8 named cp1252",
       utf8,
       {"--charset", "cp1252"},
       "out.csv",
       "M\xC3\x83\xC2\xBCnchen\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.File("in.rdo"), OneLine(c.text));
    std::vector<std::string> arguments = {"convert"};
    // The options go in before the two paths; an empty list leaves the plain command, which is how
    // the cases without --charset are made.
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {dir.File("in.rdo"), dir.File(c.output)});
    const ProcessResult result = RunTool(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string written = ReadFile(dir.File(c.output));
    if (std::string(c.output).ends_with(".csv")) {
      EXPECT_EQ(written, c.expected);
    } else {
      const std::vector<wk1_reading::CellRecord> cells = vorelkaw::testing::CellsOf(written);
      // An assertion rather than an expectation, because the next step indexes the first cell. A
      // failure here leaves the whole test, so the remaining cases do not run.
      ASSERT_EQ(cells.size(), 1u);
      // Drops the first character, the label's prefix, so that the table can hold the bare text.
      EXPECT_EQ(cells[0].cell.text.substr(1), c.expected);
    }
  }
}

TEST(ConvertCommand, RemoveInputRemovesOnlyTheInputsThatWereConverted) {
  TempDir dir;
  const std::string converted = dir.File("converted.rdo");
  const std::string failed = dir.File("failed.rdo");
  WriteFile(converted, OneLine("kept?"));
  // An X stands where the GS belongs after ESC, so the conversion fails. The file is written once,
  // before the loop, because it must survive each pass.
  WriteFile(failed, DocBuilder().Text("x").Raw("\x1bXHNL\x1e").Build());
  // A W4WSAV in the user's environment changes nothing: the tool decides.
  for (const char* w4wsav : {"W4WSAV=1", ""}) {
    SCOPED_TRACE(w4wsav);
    // Written again on each pass, since the pass before it removed the file.
    WriteFile(converted, OneLine("kept?"));
    ProcessOptions userEnvironment;
    // The empty string stands for a run without the variable; it is not passed on as an
    // environment entry.
    if (*w4wsav != '\0') userEnvironment.environment = {w4wsav};
    const ProcessResult result = RunTool(
        {"convert", "-q", "--remove-input", converted, failed, "-o", dir.path()}, userEnvironment);
    // One failed document decides the status of the batch although the other was converted, so the
    // status alone does not tell which inputs were removed.
    EXPECT_EQ(result.exitCode, 5) << result.err;
    EXPECT_FALSE(FileExists(converted));
    EXPECT_TRUE(FileExists(failed));
    EXPECT_TRUE(FileExists(dir.File("converted.wk1")));
  }
}

TEST(ConvertCommand, FailuresExitWithTheLibraryCodeAndLeaveTheOldOutput) {
  std::string tooManyRows;
  // Each row takes 9 bytes, so the 8191 rows before the last fill bytes 0 to 73718. The last row's
  // text takes three more, and its HNL escape starts at byte 73722, the place the failure names.
  for (int line = 0; line < 8192; ++line) tooManyRows += OneLine("row");
  std::string hundredRows;  // 900 bytes
  for (int line = 0; line < 100; ++line) hundredRows += OneLine("row");
  std::string numbers;  // seq 1 200
  for (int number = 1; number <= 200; ++number) numbers += std::to_string(number) + "\n";
  // A finished worksheet used as input. It must not read back empty: the table takes an empty
  // document to mean that no input file exists.
  const std::string worksheet = ReadFile(ExamplePath("../tests/host/expected/report.wk1"));
  const std::string hint =
      ": hint: it holds no escape sequence (ESC, GS, a three-letter code); is it a "
      "Rovu-dur-Odoz intermediate document?\n";
  struct Case {
    const char* name;
    // An empty string can't stand for an existing but empty file here, because the loop writes the
    // input only when there is something to write.
    std::string document;  // none: the input does not exist
    int exitCode;
    const char* place;  // where in the input, when the failure has a place there
    const char* message;
    // Set for a broken escape too: ESC without GS does not count as an escape sequence, so such a
    // document still gets the hint.
    bool hinted = false;  // no escape sequence in the input: a hint line follows
  };
  // The statuses fall into three groups: 1 for a file that can't be opened, 5 for a malformed
  // document, 11 for one beyond a limit. The overlong line is reported where it starts, at byte
  // 900 after a hundred rows of 9 bytes, not at its 237th character.
  const Case cases[] = {
      {"missing input", "", 1, "", "Can't find input file (No such file or directory)"},
      {"escape without GS", DocBuilder().Text("a").Raw("\x1bXHNL\x1e").Build(), 5,
       ": byte 1 (line 1)", "Bad Rovu-dur-Odoz escape sequence", true},
      {"bad tab settings", DocBuilder().Code("NTB", std::vector<std::string>(52, "zz")).Build(), 5,
       ": byte 0 (line 1)", "Bad hex digit in NTB escape sequence"},
      {"line longer than 236 characters", hundredRows + OneLine(std::string(237, 'x')), 11,
       ": byte 900 (line 101)", "File is too complex"},
      {"8193 rows", tooManyRows, 11, ": byte 73722 (line 8192)",
       "Too many rows for wk1 (at most 8191)"},
      {"numbers, one a line", numbers, 11, ": byte 0 (line 1)", "File is too complex", true},
      {"a worksheet", worksheet, 11, ": byte 0 (line 1)", "File is too complex", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string input = dir.File("in.rdo");
    if (!c.document.empty()) WriteFile(input, c.document);
    // Put there before the run so that a failed conversion has something to destroy. The missing
    // input gets it as well: even a run that reads nothing must leave it alone.
    WriteFile(dir.File("out.wk1"), "the old worksheet");
    const ProcessResult result = RunTool({"convert", input, dir.File("out.wk1")});
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, "vorelkaw: " + input + c.place + ": " + c.message + "\n" +
                              (c.hinted ? "vorelkaw: " + input + hint : ""));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(dir.File("out.wk1")), "the old worksheet");
    EXPECT_EQ(FileExists(input), !c.document.empty());
    EXPECT_TRUE(TemporaryFilesIn(dir.path()).empty());
  }
}

TEST(ConvertCommand, NamesTheOutputWhenTheOutputCannotBeWritten) {
  TempDir dir;
  const std::string input = CopyExample(dir, "letter.rdo");
  // The parent directory does not exist, and the tool does not create it for an output named as a
  // file. A directory given with -o is created, as the batch test shows.
  const std::string output = dir.File("missing-directory/out.wk1");
  const ProcessResult result = RunTool({"convert", input, output});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "vorelkaw: " + output + ": Can't create output file (No such file or directory)\n");
}

TEST(ConvertCommand, RefusesCommandLinesThatMakeNoSenseWithStatus64) {
  TempDir dir;
  const std::string input = CopyExample(dir, "letter.rdo");
  // The last entry leaves the temporary directory and comes back into it by name, so it spells the
  // input's own path differently. Comparing the two paths as text would miss that they are one
  // file.
  const std::vector<std::vector<std::string>> commandLines = {
      {},
      {"frobnicate"},
      {"convert"},
      {"convert", input, dir.File("a.wk1"), dir.File("b.wk1")},
      {"convert", "--no-such-option", input, dir.File("a.wk1")},
      {"convert", "-j", "0", input, "-o", dir.path()},
      {"convert", input, input},  // the output would replace the input
      {"convert", "--fixed-page-texts", input, dir.File("a.csv")},  // WK1 records only
      {"convert", input,
       dir.File("../" + std::filesystem::path(dir.path()).filename().string() + "/letter.rdo")},
  };
  for (const auto& arguments : commandLines) {
    // Joins the words into a label for failure messages; the empty command line gets an empty
    // label.
    std::string shown;
    for (const std::string& argument : arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const ProcessResult result = RunTool(arguments);
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_NE(result.err, "");
  }
  // Two of the command lines name the input as their output, so it must still be there once all
  // have been refused.
  EXPECT_TRUE(FileExists(input));
}

TEST(ConvertCommand, RefusesABatchWhereTwoInputsShareAnOutput) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("a"));
  std::filesystem::create_directories(dir.File("b"));
  WriteFile(dir.File("a/notes.rdo"), OneLine("a"));
  // The inputs differ in directory and extension, but a batch output keeps only the base name, so
  // both map to out/notes.wk1.
  WriteFile(dir.File("b/notes.txt"), OneLine("b"));
  const ProcessResult result =
      RunTool({"convert", dir.File("a/notes.rdo"), dir.File("b/notes.txt"), "-o", dir.File("out")});
  EXPECT_EQ(result.exitCode, 64);
  EXPECT_EQ(result.err, "vorelkaw: convert: " + dir.File("b/notes.txt") + ": its output " +
                            dir.File("out/notes.wk1") + " is already the output of " +
                            dir.File("a/notes.rdo") + "\nTry 'vorelkaw --help'.\n");
  // The clash is found before anything is created: even the output directory is missing
  // afterwards, and the first input was not converted either.
  EXPECT_FALSE(FileExists(dir.File("out")));
}

TEST(ConvertCommand, HelpAndVersion) {
  const ProcessResult help = RunTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("convert"), std::string::npos);
  EXPECT_NE(help.out.find("show"), std::string::npos);
  const ProcessResult convertHelp = RunTool({"convert", "--help"});
  EXPECT_EQ(convertHelp.exitCode, 0);
  for (const char* option : {"--output-dir", "--jobs", "--quiet", "--remove-input"}) {
    EXPECT_NE(convertHelp.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(RunTool({"show", "--help"}).exitCode, 0);
  const ProcessResult version = RunTool({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The macro is joined to its neighbours as adjacent string literals, so it has to be defined as
  // a quoted string.
  EXPECT_EQ(version.out, "vorelkaw " VORELKAW_VERSION "\n");
}

TEST(ConvertCommand, BatchReportsEachFileInInputOrderAndExitsWithTheFirstFailure) {
  TempDir dir;
  // Neither new nor new/out exists yet, so the tool has to create both levels. Four jobs let
  // documents finish out of order, while the reports are still expected in the order of the
  // arguments.
  std::vector<std::string> arguments = {"convert", "-j", "4", "-o", dir.File("new/out")};
  std::string expectedOut;
  std::string expectedErr;
  for (int i = 0; i < 12; ++i) {
    const std::string input = dir.File("doc" + std::to_string(i) + ".rdo");
    const std::string output = dir.File("new/out/doc" + std::to_string(i) + ".wk1");
    arguments.push_back(input);
    // Document 3 has an HNL with a field it does not take, right after the one byte "x", hence
    // byte 1. Document 7 is named on the command line but never written. The other ten succeed and
    // add to the expected standard output.
    if (i == 3) {
      WriteFile(input, DocBuilder().Text("x").Code("HNL", {"unexpected"}).Build());
      expectedErr +=
          "vorelkaw: " + input + ": byte 1 (line 1): Bad Rovu-dur-Odoz escape sequence\n";
    } else if (i == 7) {
      expectedErr += "vorelkaw: " + input + ": Can't find input file (No such file or directory)\n";
    } else {
      WriteFile(input, OneLine("document " + std::to_string(i)));
      expectedOut += input + " -> " + output + "\n";
    }
  }
  const ProcessResult result = RunTool(arguments);
  EXPECT_EQ(result.exitCode, 5);  // the bad document comes before the missing one
  EXPECT_EQ(result.out, expectedOut);
  EXPECT_EQ(result.err, expectedErr);
  for (int i : {0, 5, 11}) {
    const auto cells =
        vorelkaw::testing::CellsOf(ReadFile(dir.File("new/out/doc" + std::to_string(i) + ".wk1")));
    ASSERT_EQ(cells.size(), 1u);
    // The leading space is the label's prefix character, not part of the document's text.
    EXPECT_EQ(cells[0].cell.text, " document " + std::to_string(i));
  }
  EXPECT_FALSE(FileExists(dir.File("new/out/doc3.wk1")));
  EXPECT_TRUE(TemporaryFilesIn(dir.File("new/out")).empty());
}

TEST(ConvertCommand, TakesInputsFromAListOneALineOrEndingWithNul) {
  TempDir dir;
  // A name with a space and one with a line end: only the NUL-separated list can carry both.
  const std::vector<std::string> names = {"plain.rdo", "with space.rdo", "line\nend.rdo"};
  for (const std::string& name : names) WriteFile(dir.File(name), OneLine(name));
  // The blank lines at the start and between the names must be skipped, not taken as inputs with
  // empty names.
  WriteFile(dir.File("lines.txt"), "\nplain.rdo\n\nwith space.rdo\n");
  std::string nulList;
  // Adds the NUL as a character, so each name, the last included, ends with one.
  for (const std::string& name : names) nulList += name + '\0';
  WriteFile(dir.File("nul.txt"), nulList);
  ProcessOptions inDir;
  // The lists hold bare file names, so they resolve only when the tool runs inside the temporary
  // directory. The reports then show the same relative paths.
  inDir.workingDirectory = dir.path();

  ProcessResult result = RunTool({"convert", "-o", "lines", "--files-from", "lines.txt"}, inDir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "plain.rdo -> lines/plain.wk1\nwith space.rdo -> lines/with space.wk1\n");

  ProcessOptions fromStandardInput = inDir;
  fromStandardInput.standardInput = dir.File("nul.txt");
  // Here "-" makes standard input the source of the list, not a document to convert, and -0 splits
  // it at NULs so that the line end inside the third name survives.
  result = RunTool({"convert", "-q", "-0", "--files-from", "-", "-o", "nul"}, fromStandardInput);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  for (const std::string& name : names) {
    // Cuts the four characters of ".rdo", so "with space.rdo" becomes "nul/with space.wk1". This
    // holds only while each name in the list has that extension.
    const std::string output = "nul/" + name.substr(0, name.size() - 4) + ".wk1";
    const auto cells = vorelkaw::testing::CellsOf(ReadFile(dir.File(output)));
    ASSERT_EQ(cells.size(), 1u) << output;
    EXPECT_EQ(cells[0].cell.text, " " + name);
  }

  // Names from the command line come first; an empty list converts nothing and is no failure.
  WriteFile(dir.File("empty.txt"), "");
  result = RunTool({"convert", "-o", "empty", "--files-from", "empty.txt"}, inDir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  result = RunTool({"convert", "-o", "both", "plain.rdo", "--files-from", "empty.txt"}, inDir);
  EXPECT_EQ(result.out, "plain.rdo -> both/plain.wk1\n");
}

TEST(ConvertCommand, TakesAnExistingDirectoryAsTheOutput) {
  TempDir dir;
  const std::string input = CopyExample(dir, "letter.rdo");
  std::filesystem::create_directories(dir.File("sheets"));
  // The path has no trailing slash, so only a look at the file system tells the tool that it is a
  // directory and not the name of a worksheet.
  const ProcessResult result = RunTool({"convert", input, dir.File("sheets")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The tool named the output, so it says which.
  EXPECT_EQ(result.out, input + " -> " + dir.File("sheets/letter.wk1") + "\n");
  EXPECT_TRUE(FileExists(dir.File("sheets/letter.wk1")));
}

// A batch output takes the input's file name with the format's extension in place of the last
// one, which starts at its last dot unless that dot is its first character.
TEST(ConvertCommand, NamesBatchOutputsAfterTheirInputs) {
  TempDir dir;
  // In "..two" the last dot is the second character, so ".two" is replaced and "..wk1" results. In
  // ".x" the only dot comes first, so the name is kept whole and the extension is added. "dot."
  // has an empty extension, which is replaced as well.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.b.rdo", "a.b.wk1"}, {".hidden", ".hidden.wk1"}, {".x", ".x.wk1"},
      {"dot.", "dot.wk1"},    {"..two", "..wk1"},         {"plain", "plain.wk1"},
  };
  std::filesystem::create_directories(dir.File("in"));
  // The trailing slash must not be doubled in the reports: the expected lines have a single one
  // between directory and name.
  std::vector<std::string> arguments = {"convert", "-o", "out/"};
  std::string expected;
  for (const auto& [input, output] : cases) {
    WriteFile(dir.File("in/" + input), OneLine(input));
    arguments.push_back("in/" + input);
    expected += "in/" + input + " -> out/" + output + "\n";
  }
  ProcessOptions inDir;
  inDir.workingDirectory = dir.path();
  const ProcessResult result = RunTool(arguments, inDir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected);
  for (const auto& [input, output] : cases) EXPECT_TRUE(FileExists(dir.File("out/" + output)));
}

// The library puts its temporary file beside the output and allows that directory only a short
// name; the tool works from inside the output directory, so any directory will do.
TEST(ConvertCommand, WritesIntoADirectoryWithALongName) {
  TempDir dir;
  const std::string input = CopyExample(dir, "report.rdo");
  // Two nested names of 80 characters make the path long while each part stays within the usual
  // limit of 255 bytes for one file name.
  const std::string deep = dir.File(std::string(80, 'd') + "/" + std::string(80, 'e'));
  std::filesystem::create_directories(deep);
  const ProcessResult single = RunTool({"convert", input, deep + "/single.wk1"});
  EXPECT_EQ(single.exitCode, 0) << single.err;
  const ProcessResult batch = RunTool({"convert", input, "-o", deep});
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  // The same input was converted once under a given name and once under the name the batch chose,
  // so the two worksheets must be identical.
  EXPECT_EQ(ReadFile(deep + "/single.wk1"), ReadFile(deep + "/report.wk1"));
}

TEST(ConvertCommand, CtrlCStopsTheBatchAndLeavesOldOutputsAndNoTemporaryFile) {
  TempDir dir;
  WriteFile(dir.File("slow.rdo"), SlowDocument());
  WriteFile(dir.File("next.rdo"), OneLine("never converted"));
  std::filesystem::create_directories(dir.File("out"));
  WriteFile(dir.File("out/slow.wk1"), "the old worksheet");
  // With a single job, next.rdo has to wait behind slow.rdo, which is what makes "1 stopped, 1 not
  // started" certain. Unlike RunTool, this class is given the program's path as the first word.
  RunningProcess tool({VORELKAW_TOOL, "convert", "-j", "1", "--remove-input", dir.File("slow.rdo"),
                       dir.File("next.rdo"), "-o", dir.File("out")});
  // The library reserves its temporary file as the conversion starts: then it is running.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (TemporaryFilesIn(dir.File("out")).empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  tool.Signal(SIGINT);
  // The files may be checked only after the tool has ended, because until then it may still be
  // removing its temporary file.
  const ProcessResult result = tool.Wait();
  // 130 is 128 plus 2, the number of SIGINT, the status a shell reports for a program ended by
  // Ctrl-C.
  EXPECT_EQ(result.exitCode, 130);
  EXPECT_EQ(result.out, "");
  // One line for the batch, not one for each file it stopped.
  EXPECT_EQ(result.err, "vorelkaw: interrupted: 0 converted, 1 stopped, 1 not started\n");
  EXPECT_EQ(ReadFile(dir.File("out/slow.wk1")), "the old worksheet");
  EXPECT_FALSE(FileExists(dir.File("out/next.wk1")));
  EXPECT_TRUE(TemporaryFilesIn(dir.File("out")).empty());
  // Neither was converted, so --remove-input keeps both.
  EXPECT_TRUE(FileExists(dir.File("slow.rdo")));
  EXPECT_TRUE(FileExists(dir.File("next.rdo")));
}

TEST(ConvertCommand, ShowsAProgressBarOnATerminalUnlessQuiet) {
  TempDir dir;
  const std::string input = CopyExample(dir, "report.rdo");
  // RunTool's standard error is no terminal, and there the bar stays away, so this test needs a
  // run inside one. Just the bracket and the percent sign are looked for, which leaves the bar's
  // width and steps free to change.
  const ProcessResult shown = RunInTerminal({VORELKAW_TOOL, "convert", input, dir.File("a.wk1")});
  EXPECT_EQ(shown.exitCode, 0) << shown.out;
  EXPECT_NE(shown.out.find("] "), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("%"), std::string::npos) << shown.out;
  const ProcessResult quiet =
      RunInTerminal({VORELKAW_TOOL, "convert", "--quiet", input, dir.File("b.wk1")});
  EXPECT_EQ(quiet.exitCode, 0) << quiet.out;
  EXPECT_EQ(quiet.out, "");
  // The bar must not affect the conversion: with it and without it the worksheets are the same.
  EXPECT_EQ(ReadFile(dir.File("a.wk1")), ReadFile(dir.File("b.wk1")));
}

}  // namespace
}  // namespace vorelkaw::cli::testing
