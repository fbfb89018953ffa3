#include "command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "exit_codes.h"
#include "messages.h"

namespace vorelkaw::cli {
namespace {

constexpr char kDescription[] =
    "Converts Rovu-dur-Odoz intermediate documents into Lotus 1-2-3 worksheets (WK1 layout).";

constexpr char kConvertFooter[] =
    "Converts INPUT into the worksheet OUTPUT, into DIR/NAME.wk1 when OUTPUT is a directory, or\n"
    "into NAME.wk1 beside INPUT when OUTPUT is left out. INPUT - reads the document from standard\n"
    "input, OUTPUT - writes the worksheet to standard output (never to a terminal).\n"
    "With -o DIR every file is an input and becomes DIR/NAME.wk1; several run at a time and each\n"
    "result is reported on its own line, in input order. Inputs are kept unless --remove-input.\n"
    "\n"
    "Exit status: the library's return code (0 converted, 1 file error, 2 read error, 4 write\n"
    "error, 5 bad input, 8 out of memory, 11 too large or too complex), for a batch the first\n"
    "non-zero one in input order; 64 for a command line that makes no sense; 130 after Ctrl-C.\n"
    "\n"
    "Character sets: without --charset the documents' bytes go into the worksheet unchanged.\n"
    "--charset NAME says which set the documents are written in (cp1252 or windows-1252,\n"
    "latin1 or iso-8859-1, utf-8 or utf8, cp437, cp850; raw keeps the bytes), and texts are\n"
    "written in code page 437: LibreOffice and libwps read WK1 labels as 437, Gnumeric as 850,\n"
    "and the accented letters the two share then show right in all three. A letter 437 lacks\n"
    "becomes its unaccented letter (À gives A, ø o), any other character '?'.\n"
    "\n"
    "Output formats: the OUTPUT's extension chooses it (.wk1, .xlsx, .csv, in any case), or\n"
    "--format wk1|xlsx|csv, which wins; other outputs (a directory, -o DIR, standard output, no\n"
    "OUTPUT) are in --format, by default wk1, named with its extension. XLSX and CSV texts are\n"
    "read in the --charset set (cp1252 when none is named) and written in UTF-8. A CSV label\n"
    "that begins with = + - @ TAB or CR, which a spreadsheet would run as a formula, is written\n"
    "behind a ' unless --csv-formulas."
#if !VORELKAW_WITH_XLSX
    "\nXLSX is not in this build."
#endif
    ;

constexpr char kShowFooter[] =
    "Without FILE, or with FILE -, the worksheet is read from standard input. Several files are\n"
    "shown one after the other, each under a line ==> FILE <==.\n"
    "Labels, header and footer are read as code page 437, as LibreOffice and libwps read them,\n"
    "or as the set --charset names (raw: each byte as the character of its value), and printed\n"
    "in UTF-8.";

constexpr const char* kCommands[] = {"convert", "show"};
constexpr const char* kAnsweredOptions[] = {"-h", "--help", "--version"};

constexpr unsigned kMaxJobs = 16;

bool IsOneOf(const std::string& word, const auto& choices) {
  for (const char* choice : choices) {
    if (word == choice) return true;
  }
  return false;
}

// The first word names the command, or asks for help or the version; the argument parser would
// answer anything else with text of its own.
std::string CommandWordProblem(const std::string& word) {
  if (IsOneOf(word, kCommands) || IsOneOf(word, kAnsweredOptions)) return "";
  if (word.starts_with("-")) return "unknown option '" + word + "'";
  return "unknown command '" + word + "'";
}

// The option a parse error concerns: the first word of the parser's text that begins with a
// dash ("--jobs: ...", "Could not convert: --quiet = maybe"), without a colon after it.
std::string OptionNamed(const CLI::ParseError& error) {
  std::istringstream words(error.what());
  for (std::string word; words >> word;) {
    if (word.size() > 1 && word.starts_with("-")) return word.substr(0, word.find(':'));
  }
  return "";
}

std::string DescribeParseError(const CLI::ParseError& error) {
  const std::string option = OptionNamed(error);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && !option.empty()) {
    return option + ": expected a value";
  }
  if (!option.empty()) return option + ": value not accepted";
  return "the command line makes no sense";
}

// Options the parser did not know are left over; so are "--" and a value given to a flag.
std::string LeftOverProblem(const CLI::App& command) {
  for (const std::string& word : command.remaining()) {
    if (word == "--") continue;
    return word.starts_with("-") ? "unknown option '" + word + "'"
                                 : "unexpected argument '" + word + "'";
  }
  return "";
}

// The names CharsetByName knows, for a usage message.
std::string CharsetNameList() {
  std::string names;
  for (const CharsetName& known : CharsetNames()) {
    if (!names.empty()) names += ", ";
    names += known.name;
  }
  return names;
}

bool ParseCharset(const std::string& name, Charset& charset, std::string& problem) {
  const std::optional<Charset> known = CharsetByName(name);
  if (!known.has_value()) {
    problem = "--charset: unknown character set '" + name + "' (" + CharsetNameList() + ")";
    return false;
  }
  charset = *known;
  return true;
}

bool ParseJobs(const std::string& text, unsigned& jobs) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, jobs);
  return failure == std::errc() && stop == end && jobs >= 1 && jobs <= kMaxJobs;
}

}  // namespace

const char kShortUsage[] =
    "Usage: vorelkaw convert [OPTIONS] INPUT [OUTPUT]\n"
    "       vorelkaw convert [OPTIONS] -o DIR INPUT...\n"
    "       vorelkaw show [FILE...]\n"
    "Try 'vorelkaw --help'.\n";

int ParseCommandLine(int argc, char** argv, CommandLine& commandLine) {
  if (argc < 2) {
    std::fputs(kShortUsage, stderr);
    return kUsageError;
  }
  if (std::string problem = CommandWordProblem(argv[1]); !problem.empty()) {
    return ReportUsageError(problem);
  }

  CLI::App app(kDescription, "vorelkaw");
  // The options are spelled -x and --name everywhere; on Windows too an argument that begins
  // with a slash is a file (/data/report.rdo), not an option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "vorelkaw " VORELKAW_VERSION);
  app.require_subcommand(1);
  app.footer("Run 'vorelkaw COMMAND --help' for the options of a command.");

  ConvertOptions& convert = commandLine.convert;
  std::string jobs;
  CLI::App* convertCommand =
      app.add_subcommand("convert", "Convert intermediate documents into worksheets");
  convertCommand->footer(kConvertFooter);
  convertCommand->allow_extras();
  convertCommand->add_option("files", convert.files, "INPUT [OUTPUT], or INPUT... with -o DIR")
      ->type_name("FILE");
  convertCommand
      ->add_option("-o,--output-dir", convert.outputDirectory,
                   "Write the worksheets into DIR, creating it if needed")
      ->type_name("DIR");
  convertCommand
      ->add_option("-j,--jobs", jobs, "Conversions at a time (default: one per core, at most 16)")
      ->type_name("N");
  convertCommand->add_flag("-q,--quiet", convert.quiet,
                           "No progress bar, and no line for each file of a batch");
  convertCommand->add_flag("--remove-input", convert.removeInput,
                           "Delete each input once it has been converted");
  std::string format;
  convertCommand
      ->add_option("--format", format, "Output format: wk1, xlsx or csv (default: by extension)")
      ->type_name("FORMAT");
  convertCommand->add_flag("--csv-formulas", convert.csvFormulas,
                           "Write CSV labels that begin with = + - @ TAB or CR as they are");
  convertCommand
      ->add_option("--charset", convert.charset,
                   "The documents' character set; texts are written in code page 437")
      ->type_name("NAME");

  CLI::App* showCommand = app.add_subcommand(
      "show", "Print worksheets as grids of their cells, with their headers and footers");
  showCommand->footer(kShowFooter);
  showCommand->allow_extras();
  showCommand->add_option("files", commandLine.showFiles, "The worksheets (.wk1) to show")
      ->type_name("FILE");
  std::string showCharset;
  showCommand->add_option("--charset", showCharset, "Read labels in this set (default: cp437)")
      ->type_name("NAME");

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    return app.exit(answered);
  } catch (const CLI::ParseError& error) {
    return ReportUsageError(DescribeParseError(error));
  }

  CLI::App* chosen = *convertCommand ? convertCommand : showCommand;
  commandLine.command = *convertCommand ? Command::kConvert : Command::kShow;
  if (std::string problem = LeftOverProblem(*chosen); !problem.empty()) {
    return ReportUsageError(problem);
  }
  if (*convertCommand) {
    if (convert.files.empty()) return ReportUsageError("convert: name the INPUT");
    if (!jobs.empty() && !ParseJobs(jobs, convert.jobs)) {
      return ReportUsageError("-j: expected a whole number from 1 to 16");
    }
    if (convertCommand->count("--format") > 0) {
      convert.format = FormatNamed(format);
      if (!convert.format.has_value()) {
        return ReportUsageError("--format: unknown format '" + format + "' (wk1, xlsx, csv)");
      }
    }
  }
  // Checked here, so that a misspelt name is a usage error that lists the names rather than the
  // library's refusal of the whole selector.
  Charset charset = Charset::kCp437;
  const std::string& named = *convertCommand ? convert.charset : showCharset;
  std::string problem;
  if (chosen->count("--charset") > 0 && !ParseCharset(named, charset, problem)) {
    return ReportUsageError(problem);
  }
  if (!*convertCommand) commandLine.showCharset = charset;
  return -1;
}

}  // namespace vorelkaw::cli
