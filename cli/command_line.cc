/*
 * Turns the program's arguments into a CommandLine, or into the exit status to end with. The first
 * word is checked by hand, then a CLI11 parser fills the convert and show fields and a few local
 * strings through references, and last come the checks that span several options. Parse errors
 * travel as exceptions to one place, where the parser's text is mined for the option it concerns
 * and reworded as a usage error. Words the parser did not know are collected instead of thrown,
 * and are looked at before the other checks. The tables of commands and options at the top have to
 * agree with what is registered with the parser.
 */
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

// Exit statuses, character set names, formats and the limit of 16 are literal text here, so a
// change to any of them has to be made in this help as well. The literal runs on through the
// conditional part, which is why its semicolon stands after the #endif.
constexpr char kConvertFooter[] =
    "Converts INPUT into the worksheet OUTPUT, into DIR/NAME.wk1 when OUTPUT is a directory, or\n"
    "into NAME.wk1 beside INPUT when OUTPUT is left out. INPUT - reads the document from standard\n"
    "input, OUTPUT - writes the worksheet to standard output (never to a terminal).\n"
    "With -o DIR, or with an existing directory last (convert A B DIR), every other file is an\n"
    "input and becomes DIR/NAME.wk1; several run at a time and each result is reported on its own\n"
    "line, in input order. With one INPUT, -o NAME.xlsx (a format's extension, no existing\n"
    "directory, no trailing slash) is the output file. Inputs are kept unless --remove-input.\n"
    "--files-from LIST adds the inputs named in LIST (- for standard input), one a line, or\n"
    "ending with NUL with -0, as find -print0 writes them; it needs -o DIR.\n"
    "\n"
    "Exit status: the library's return code (0 converted, 1 file error, 2 read error, 4 write\n"
    "error, 5 bad input, 8 out of memory, 11 too large or too complex), for a batch the first\n"
    "non-zero one in input order; 64 for a command line that makes no sense; 130 after Ctrl-C.\n"
    "\n"
    "Character sets: --charset NAME says which set the documents are written in: auto (the\n"
    "default) reads a document as UTF-8 when its text is valid UTF-8 holding a character beyond\n"
    "ASCII, else as cp1252; or name one: cp1252 or windows-1252, latin1 or iso-8859-1, utf-8 or\n"
    "utf8, cp437, cp850. raw keeps the bytes as they are. Worksheet texts are written in code "
    "page\n"
    "437: LibreOffice and libwps read WK1 labels as 437, Gnumeric as 850, and the accented\n"
    "letters the two share then show right in all three. A letter 437 lacks becomes its\n"
    "unaccented letter (À gives A, ø o), any other character '?'. XLSX and CSV texts are\n"
    "written in UTF-8.\n"
    "\n"
    "Output formats: the OUTPUT's extension chooses it (.wk1, .xlsx, .csv, in any case), or\n"
    "-t/--to/--format wk1|xlsx|csv (in any case), which wins; other outputs (a directory, -o DIR,\n"
    "standard output, no OUTPUT) are in that format, by default wk1, named with its extension.\n"
    "--list-formats lists them with their limits. A CSV label that begins with = + - @ TAB or\n"
    "CR, which a spreadsheet would run as a formula, is written behind a ' unless\n"
    "--csv-formulas."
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

// A subcommand added to the parser must be added here too, or CommandWordProblem turns it down
// before the parser sees it.
constexpr const char* kCommands[] = {"convert", "show"};
// The options that may stand in place of a command. Each must also be known to the top-level
// parser, which gives the answer.
constexpr const char* kAnsweredOptions[] = {"-h", "--help", "-V", "--version", "--list-formats"};

// The help of -j and the message for a bad count spell this number out, so the three change
// together.
constexpr unsigned kMaxJobs = 16;

constexpr char kVersionText[] = "vorelkaw " VORELKAW_VERSION;
constexpr char kListFormatsHelp[] = "List the output formats with their limits";

// Answered like --version: printed, and the command line ends there.
void ListFormats() {
  std::fputs(FormatListing().c_str(), stdout);
  // Leaves the parser from inside its flag callback. ParseCommandLine catches this and turns it
  // into exit status 0, so no check of the remaining arguments takes place.
  throw CLI::Success();
}

bool IsOneOf(const std::string& word, const auto& choices) {
  for (const char* choice : choices) {
    if (word == choice) return true;
  }
  return false;
}

// The first word names the command, or asks for help or the version; the argument parser would
// answer anything else with text of its own.
std::string CommandWordProblem(const std::string& word) {
  // An empty string means the word is acceptable. The match is exact and concerns this one
  // position: "vorelkaw -q convert a" is refused with "unknown option '-q'", although convert
  // itself has a -q.
  if (IsOneOf(word, kCommands) || IsOneOf(word, kAnsweredOptions)) return "";
  if (word.starts_with("-")) return "unknown option '" + word + "'";
  return "unknown command '" + word + "'";
}

// The option a parse error concerns: the first word of the parser's text that begins with a
// dash ("--jobs: ...", "Could not convert: --quiet = maybe"), without a colon after it.
std::string OptionNamed(const CLI::ParseError& error) {
  std::istringstream words(error.what());
  for (std::string word; words >> word;) {
    // A lone "-" is passed over, since it stands for standard input or output and is no option.
    // "--jobs:" is cut to "--jobs"; a word without a colon is returned whole, as find then gives
    // npos.
    if (word.size() > 1 && word.starts_with("-")) return word.substr(0, word.find(':'));
  }
  return "";
}

// The spelling the command line gave the option that `named` names ("--to" for "--format"),
// or `named` when none of the words is one of its names.
std::string SpellingOf(const std::string& named, const std::vector<CLI::App*>& commands, int argc,
                       char** argv) {
  for (CLI::App* command : commands) {
    const CLI::Option* option = command->get_option_no_throw(named);
    if (option == nullptr) continue;
    std::string spelling = named;
    // Starts at 2 because argv[1] is the command word.
    for (int i = 2; i < argc; ++i) {
      const std::string word = argv[i];
      const std::string name = word.substr(0, word.find('='));
      // The value is cut off first, so "--to=csv" is compared as "--to". The last match wins: for
      // "-t csv --to wk1" the result is "--to", the spelling of the repetition. A value glued to a
      // short name, as in "-tcsv", does not match and leaves the spelling as it was.
      if (name.starts_with("-") && option->check_name(name)) spelling = name;
    }
    return spelling;
  }
  return named;
}

std::string DescribeParseError(const CLI::ParseError& error, const std::vector<CLI::App*>& commands,
                               int argc, char** argv) {
  const std::string option = OptionNamed(error);
  // An option of one value that came more than once.
  const bool repeated = std::string_view(error.what()).find(": At Most ") != std::string_view::npos;
  // Must come before the next test: the parser throws the same exception type for too many values
  // and for too few, and just the wording ": At Most " tells them apart. Without this order a
  // repeated option would be reported as lacking a value.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && repeated) {
    return SpellingOf(option, commands, argc, argv) + ": given more than once";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && !option.empty()) {
    return option + ": expected a value";
  }
  // Reached by the other errors that name an option, such as a flag given a value that is no
  // boolean: "--quiet=maybe" ends as "--quiet: value not accepted".
  if (!option.empty()) return option + ": value not accepted";
  return "the command line makes no sense";
}

// Options the parser did not know are left over; so are "--" and a value given to a flag.
std::string LeftOverProblem(const CLI::App& command) {
  // Reports the first offending word and ignores those after it; an empty result means nothing was
  // left over.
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

// On failure `charset` keeps its value and `problem` is filled; on success `problem` is left
// alone.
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
  // The whole text must be the number: "4x" stops before the end, while "", "+4", " 4" and "-1"
  // fail outright, because from_chars skips no blanks and takes no sign for an unsigned type. For
  // "0" or "17" `jobs` has already been overwritten when this returns false, so a caller must not
  // use it then.
  return failure == std::errc() && stop == end && jobs >= 1 && jobs <= kMaxJobs;
}

}  // namespace

const char kShortUsage[] =
    "Usage: vorelkaw convert [OPTIONS] INPUT [OUTPUT]\n"
    "       vorelkaw convert [OPTIONS] -o DIR INPUT...\n"
    "       vorelkaw show [FILE...]\n"
    "Try 'vorelkaw --help'.\n";

// Returns -1 when `commandLine` is complete and the program should go on; any other value is the
// exit status to end with. The parser writes straight into `commandLine`, so after such a status
// its fields may be partly filled and should not be used.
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
  app.set_version_flag("-V,--version", kVersionText);
  app.add_flag_callback("--list-formats", ListFormats, kListFormatsHelp);
  // Exactly one subcommand, which the choice between convert and show after the parse relies on.
  app.require_subcommand(1);
  app.footer("Run 'vorelkaw COMMAND --help' for the options of a command.");

  ConvertOptions& convert = commandLine.convert;
  // Kept as text and read by ParseJobs after the parse, so that a bad count gets a message with
  // its range instead of the general "value not accepted". It stays empty without -j, and
  // convert.jobs then keeps its default.
  std::string jobs;
  CLI::App* convertCommand =
      app.add_subcommand("convert", "Convert intermediate documents into worksheets");
  convertCommand->footer(kConvertFooter);
  // Without this the parser would throw for an unknown option, and DescribeParseError would report
  // "--fast: value not accepted" where LeftOverProblem says "unknown option '--fast'".
  convertCommand->allow_extras();
  // Registered again because a subcommand does not look up its parent's options: "vorelkaw convert
  // --version" would otherwise be an unknown option.
  convertCommand->set_version_flag("-V,--version", kVersionText);
  convertCommand->add_flag_callback("--list-formats", ListFormats, kListFormatsHelp);
  convertCommand
      ->add_option("files", convert.files, "INPUT [OUTPUT], or INPUT... [DIR] with -o DIR")
      ->type_name("FILE");
  convertCommand
      ->add_option("-o,--output,--output-dir", convert.outputDirectory,
                   "Write the worksheets into DIR, creating it if needed; with one INPUT, a name "
                   "with a format's extension is the output file")
      ->type_name("DIR|FILE");
  convertCommand
      ->add_option("-j,--jobs", jobs, "Conversions at a time (default: one per core, at most 16)")
      ->type_name("N");
  convertCommand->add_flag("-q,--quiet", convert.quiet,
                           "No progress bar, and no line for each file of a batch");
  convertCommand->add_flag("--remove-input", convert.removeInput,
                           "Delete each input once it has been converted");
  std::string format;
  CLI::Option* formatOption =
      convertCommand
          ->add_option("-t,--to,--format", format,
                       "Output format: wk1, xlsx or csv, in any case (default: by extension)")
          ->type_name("FORMAT");
  convertCommand
      ->add_option("--files-from", convert.filesFrom,
                   "Also convert the files named in LIST, one a line (-: standard input)")
      ->type_name("LIST");
  bool nulSeparated = false;
  convertCommand->add_flag("-0,--null", nulSeparated,
                           "The names in LIST end with NUL, as find -print0 writes them");
  convertCommand->add_flag("--fixed-page-texts", convert.fixedPageTexts,
                           "WK1: header and footer in records of the fixed length Lotus 1-2-3 "
                           "writes, which LibreOffice needs to show them");
  bool noTables = false;
  convertCommand->add_flag("--no-tables", noTables,
                           "XLSX: no worksheet tables for the tables with a header row");
  convertCommand->add_flag("--autofilter", convert.autofilter,
                           "XLSX: filter buttons in the worksheet tables' header rows");
  convertCommand->add_flag("--csv-formulas", convert.csvFormulas,
                           "Write CSV labels that begin with = + - @ TAB or CR as they are");
  convertCommand
      ->add_option("--charset", convert.charset,
                   "The documents' character set (default: auto, UTF-8 or cp1252); raw keeps "
                   "the bytes")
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
    return ReportUsageError(DescribeParseError(error, {convertCommand, showCommand}, argc, argv));
  }

  // An App converts to true when its subcommand was on the command line.
  CLI::App* chosen = *convertCommand ? convertCommand : showCommand;
  commandLine.command = *convertCommand ? Command::kConvert : Command::kShow;
  // Comes before the checks below so that the cause is named: "convert --fast" is told about the
  // unknown option, not about a lacking INPUT.
  if (std::string problem = LeftOverProblem(*chosen); !problem.empty()) {
    return ReportUsageError(problem);
  }
  if (*convertCommand) {
    // Counted rather than judged by the text, which tells an option that is absent from one given
    // an empty value; the latter is refused two checks further on.
    const bool listGiven = convertCommand->count("--files-from") > 0;
    if (convert.files.empty() && !listGiven) return ReportUsageError("convert: name the INPUT");
    if (listGiven && convert.filesFrom.empty()) {
      return ReportUsageError("--files-from: expected a value");
    }
    if (listGiven && convert.outputDirectory.empty()) {
      return ReportUsageError("--files-from: the inputs need an output directory: -o DIR");
    }
    if (nulSeparated && !listGiven) return ReportUsageError("-0: only with --files-from LIST");
    if (nulSeparated) convert.listSeparator = '\0';
    // The flag is negative and the field positive, so without --no-tables this sets `tables` to
    // true.
    convert.tables = !noTables;
    if (!jobs.empty() && !ParseJobs(jobs, convert.jobs)) {
      return ReportUsageError("-j: expected a whole number from 1 to 16");
    }
    if (formatOption->count() > 0) {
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
  // The count guards the lookup, since showCharset is empty when the option is absent and would be
  // looked up as a name. For convert the result serves as a check and is then dropped; what it
  // passes on is the text in convert.charset.
  if (chosen->count("--charset") > 0 && !ParseCharset(named, charset, problem)) {
    return ReportUsageError(problem);
  }
  // A worksheet's labels hold no sign of the set they were written in: show must be told one.
  if (!*convertCommand && charset == Charset::kAuto) {
    return ReportUsageError("--charset: show reads labels in a set named, not auto");
  }
  if (!*convertCommand) commandLine.showCharset = charset;
  return -1;
}

}  // namespace vorelkaw::cli
