// What the conversion fuzz targets share: a directory of their own for the input and the output,
// and the checks every conversion's files must pass.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorelkaw::fuzzing {

// Prints `what` and aborts, which libFuzzer and the replay main report as a finding.
void Require(bool holds, const std::string& what);

// A directory of this process (under TMPDIR, or in memory under /dev/shm), removed at exit,
// holding input.rdo and output.wk1. Sets W4WSAV, so conversions keep their input.
class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::string& input() const { return input_; }
  const std::string& output() const { return output_; }

  // Writes `document` as the input and an earlier output beside it.
  void Prepare(std::string_view document) const;
  // After a conversion of `document` into the format of the selector character `format`: the
  // input is unchanged, nothing but the input and the output is left, and the output is a valid
  // worksheet that `vorelkaw show` reads, a CSV file whose lines all end, or a ZIP archive (when
  // the conversion `completed`), or the earlier output as it was. Returns the output's bytes.
  // With `removalRefused` the system refused to remove files, so a temporary file may stay
  // behind: it is removed here instead.
  std::string CheckFiles(std::string_view document, bool completed, const char* message,
                         bool removalRefused = false, char format = '1') const;

 private:
  std::filesystem::path directory_;
  std::string input_;
  std::string output_;
};

}  // namespace vorelkaw::fuzzing
