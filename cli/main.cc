// The vorelkaw command: converts intermediate documents into WK1 worksheets and shows worksheets
// as text. The command line is parsed in command_line.cc; each command lives in its own file.
#include <cstdio>
#include <exception>
#include <new>

#include "command_line.h"
#include "convert_command.h"
#include "printable_name.h"
#include "show_command.h"
#include "standard_output.h"
#include "system.h"
#include "vorelkaw/vorelkaw.h"

int main(int argc, char** argv) {
  vorelkaw::cli::OpenMissingStandardDescriptors();
  vorelkaw::cli::UseBinaryStandardStreams();
  try {
    vorelkaw::cli::CommandLine commandLine;
    if (int answered = vorelkaw::cli::ParseCommandLine(argc, argv, commandLine); answered >= 0) {
      return vorelkaw::cli::FinishStandardOutput(answered);
    }
    const int status = commandLine.command == vorelkaw::cli::Command::kConvert
                           ? vorelkaw::cli::RunConvert(commandLine.convert)
                           : vorelkaw::cli::RunShow(commandLine.showFiles, commandLine.showCharset);
    return vorelkaw::cli::FinishStandardOutput(status);
  } catch (const std::bad_alloc&) {
    std::fputs("vorelkaw: Out of memory\n", stderr);
    return W4W_NO_MEMORY;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorelkaw: %s\n", vorelkaw::cli::PrintableName(error.what()).c_str());
    return 1;
  }
}
