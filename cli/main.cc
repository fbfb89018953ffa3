// The vorelkaw command: converts intermediate documents into WK1 worksheets and shows worksheets
// as text. Argument parsing only; the commands live in their own files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "convert_command.h"
#include "exit_codes.h"
#include "show_command.h"

namespace {

constexpr char kDescription[] =
    "Converts Rovu-dur-Odoz intermediate documents into Lotus 1-2-3 worksheets (WK1 layout).";

constexpr char kConvertFooter[] =
    "Converts INPUT into the worksheet OUTPUT, or into DIR/NAME.wk1 when OUTPUT is a directory.\n"
    "With -o DIR every file is an input and becomes DIR/NAME.wk1; several run at a time and each\n"
    "result is reported on its own line, in input order. Inputs are kept unless --remove-input.\n"
    "\n"
    "Exit status: the library's return code (0 converted, 1 file error, 2 read error, 4 write\n"
    "error, 5 bad input, 8 out of memory, 11 too large or too complex), for a batch the first\n"
    "non-zero one in input order; 64 for a command line that makes no sense; 130 after Ctrl-C.";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(kDescription, "vorelkaw");
  app.set_version_flag("--version", "vorelkaw " VORELKAW_VERSION);
  app.require_subcommand(1);

  vorelkaw::cli::ConvertOptions convert;
  app.footer("Run 'vorelkaw COMMAND --help' for the options of a command.");

  CLI::App* convertCommand =
      app.add_subcommand("convert", "Convert intermediate documents into worksheets");
  convertCommand->footer(kConvertFooter);
  convertCommand->add_option("files", convert.files, "INPUT OUTPUT, or INPUT... with -o DIR")
      ->required()
      ->type_name("FILE");
  convertCommand
      ->add_option("-o,--output-dir", convert.outputDirectory,
                   "Write the worksheets into DIR, creating it if needed")
      ->type_name("DIR");
  convertCommand
      ->add_option("-j,--jobs", convert.jobs,
                   "Conversions at a time (default: one per core, at most 16)")
      ->check(CLI::PositiveNumber)
      ->type_name("N");
  convertCommand->add_flag("-q,--quiet", convert.quiet, "No progress bar");
  convertCommand->add_flag(
      "--remove-input", convert.removeInput,
      "Delete each input once it has been read, as the library does for a host");

  std::string showFile;
  CLI::App* showCommand = app.add_subcommand(
      "show", "Print a worksheet as a grid of its cells, with its header and footer");
  showCommand->add_option("file", showFile, "The worksheet (.wk1) to show")
      ->required()
      ->type_name("FILE");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : vorelkaw::cli::kUsageError;
  }

  try {
    if (*convertCommand) return vorelkaw::cli::RunConvert(convert);
    return vorelkaw::cli::RunShow(showFile);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorelkaw: %s\n", error.what());
    return 1;
  }
}
