// `vorelkaw convert`: one document into one worksheet, or many into a directory in parallel.
#pragma once

#include <string>
#include <vector>

namespace vorelkaw::cli {

struct ConvertOptions {
  std::vector<std::string> files;  // INPUT OUTPUT, or the inputs when outputDirectory is set
  std::string outputDirectory;
  unsigned jobs = 0;         // conversions at a time; 0 for one per core
  bool quiet = false;        // no progress bar even on a terminal
  bool removeInput = false;  // let the library delete each input, as it does for a host
};

// Runs the command and returns its exit status (RunConversions); a plan that makes no sense is a
// usage error (kUsageError), an output directory that cannot be made or entered a file error (1).
int RunConvert(const ConvertOptions& options);

}  // namespace vorelkaw::cli
