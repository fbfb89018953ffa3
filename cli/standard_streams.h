// Conversions from standard input and to standard output. The library reads its input twice and
// puts its output in place by renaming, so both streams pass through files of a private
// directory that the tool removes whatever the outcome.
#pragma once

#include <string>

namespace vorelkaw::cli {

// A directory that only the user may enter, made in $TMPDIR (or /tmp), removed with everything
// in it by the destructor.
class PrivateDirectory {
 public:
  PrivateDirectory() = default;
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;

  // Makes the directory. Returns 0, or the system's error number. Requires: not made yet.
  int Create();
  // The absolute path of `name` inside it. Requires: Create() succeeded.
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// Copies standard input into the new file `path`, readable and writable by the user alone.
// Returns 0; the system's error number when reading or writing failed; EINTR when a stop signal
// arrived while waiting for input (ReceivedStopSignal tells which).
int SpoolStandardInput(const std::string& path);

// Copies the file `path` to standard output (WriteStandardOutput). Returns 0, the system's error
// number when the file could not be read, or EINTR when a stop signal arrived while standard
// output had no room; a failed write is left to FinishStandardOutput.
int CopyToStandardOutput(const std::string& path);

}  // namespace vorelkaw::cli
