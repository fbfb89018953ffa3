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

constexpr char kConvertDescription[] =
    "Converts INPUT into the worksheet OUTPUT, or every INPUT into DIR with -o (each named after "
    "its input, with the extension .wk1), several at a time. Inputs are kept unless "
    "--remove-input is given. Exit status: the library's return code (0 converted, 1 file error, "
    "2 read error, 4 write error, 5 bad input, 8 out of memory, 11 too large), for a batch the "
    "first non-zero one in input order; 130 when Ctrl-C stopped it.";

constexpr char kShowDescription[] =
    "Prints a worksheet as a grid of its cells, with its header and footer.";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(kDescription, "vorelkaw");
  app.set_version_flag("--version", "vorelkaw " VORELKAW_VERSION);
  app.require_subcommand(1);

  vorelkaw::cli::ConvertOptions convert;
  CLI::App* convertCommand = app.add_subcommand("convert", kConvertDescription);
  convertCommand->add_option("files", convert.files, "INPUT OUTPUT, or INPUT... with -o DIR")
      ->required();
  convertCommand
      ->add_option("-o,--output-dir", convert.outputDirectory,
                   "Write the worksheets into DIR, creating it if needed")
      ->type_name("DIR");
  convertCommand
      ->add_option("-j,--jobs", convert.jobs, "Conversions at a time (default: one per core)")
      ->check(CLI::PositiveNumber)
      ->type_name("N");
  convertCommand->add_flag("-q,--quiet", convert.quiet, "No progress bar");
  convertCommand->add_flag(
      "--remove-input", convert.removeInput,
      "Delete each input once it has been read, as the library does for a host");

  std::string showFile;
  CLI::App* showCommand = app.add_subcommand("show", kShowDescription);
  showCommand->add_option("file", showFile, "The worksheet (.wk1) to show")->required();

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
