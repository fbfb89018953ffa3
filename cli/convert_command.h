// `vorelkaw convert`: one document into one worksheet, or many into a directory in parallel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "output_format.h"

namespace vorelkaw::cli {

struct ConvertOptions {
  std::vector<std::string> files;  // INPUT [OUTPUT], or the inputs when outputDirectory is set
  std::string outputDirectory;     // -o: a directory, or with one input a file of a format's name
  unsigned jobs = 0;               // conversions at a time; 0 for one per core
  bool quiet = false;              // no progress bar even on a terminal, no line for each success
  bool removeInput = false;        // remove each input once it has been converted
  std::string charset = "auto";    // the documents' character set, as the library names it
  bool tables = true;              // XLSX: worksheet tables for the tables with a header row
  bool autofilter = false;         // XLSX: filter buttons in those tables' header rows
  std::optional<OutputFormat> format;  // --format; else the OUTPUT's extension, or WK1
  std::string filesFrom;               // --files-from: a list of further inputs, "-" standard input
  char listSeparator = '\n';           // between the names of that list; '\0' with -0
  bool fixedPageTexts = false;         // WK1: header and footer in Lotus 1-2-3's fixed records
  bool csvFormulas = false;  // CSV labels that would run as formulas go out without the "'"
};

// Runs the command and returns its exit status (RunConversions); a plan that makes no sense, or a
// worksheet bound for a terminal, is a usage error (kUsageError); an output directory that cannot
// be made or entered, or standard input that cannot be kept in a temporary file, a file error
// (1), as is a list of inputs that cannot be read; a stop signal while standard input is read 128
// plus the signal.
int RunConvert(const ConvertOptions& options);

}  // namespace vorelkaw::cli
