// Where the workbook library writes a workbook: a directory of our own beside the output, that
// only the owner may enter. The library creates its file by name, following symbolic links and
// truncating whatever is there; in a directory nobody else can write to, nothing can be planted
// at that name. The finished workbook is then copied into the reserved output file, which the
// conversion puts in place as it does every output.
#pragma once

#include <array>
#include <cstddef>

#include "support/buffered_file.h"
#include "support/platform.h"
#include "support/status.h"

namespace vorelkaw {

class WorkDirectory {
 public:
  // Room for the longest path the system takes.
  static constexpr size_t kPathSize = 4096;

  explicit WorkDirectory(Platform& platform) : platform_(platform) {}
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;
  // Removes the workbook file and the directory, if they are there.
  ~WorkDirectory() { Remove(); }

  // Creates the directory in the directory of `outputName` (".", when it names none), whose
  // path ends at the last of the platform's `separators`. ST_CANT_CREATE_OUTPUT when the name is
  // too long or the directory cannot be created.
  StatusCode Create(const char* outputName, const char* separators);

  // The directory, for the library's own temporary files, and the name of the workbook in it.
  // Requires: Create succeeded; both stay valid until Remove.
  const char* path() const { return path_.data(); }
  const char* bookName() const { return bookName_.data(); }

  // Appends the finished workbook to `output`, read through the platform. ST_CANT_CREATE_OUTPUT
  // when it cannot be opened,
  // ST_WRITE_ERROR when reading it, writing it out or closing it fails.
  StatusCode CopyBookTo(FileLayer& files, BufferedFile output) const;

  // Removes the workbook file and the directory; what cannot be removed stays.
  void Remove();

 private:
  Platform& platform_;
  bool created_ = false;
  std::array<char, kPathSize> path_{};
  std::array<char, kPathSize> bookName_{};
};

}  // namespace vorelkaw
