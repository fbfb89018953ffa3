/*
 * Splits a file or standard input at a separator character and appends the names to the caller's
 * list, returning 0 or an errno value.
 */
#include "file_list.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace vorelkaw::cli {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Empty names are dropped, so blank lines add nothing. The clear is needed because a moved-from
// string has unspecified contents.
void TakeName(std::string& name, std::vector<std::string>& names) {
  if (!name.empty()) names.push_back(std::move(name));
  name.clear();
}

}  // namespace

int ReadFileList(const std::string& source, char separator, std::vector<std::string>& names) {
  std::unique_ptr<std::FILE, FileCloser> opened;
  std::FILE* list = stdin;
  if (source != "-") {
    errno = 0;
    opened.reset(std::fopen(source.c_str(), "rb"));
    if (opened == nullptr) return errno != 0 ? errno : ENOENT;
    list = opened.get();
  }
  std::string name;
  std::array<char, 8192> buffer;
  errno = 0;
  size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), list)) > 0) {
    for (size_t i = 0; i < count; ++i) {
      if (buffer[i] == separator) {
        TakeName(name, names);
      } else {
        name += buffer[i];
      }
    }
  }
  if (std::ferror(list) != 0) return errno != 0 ? errno : EIO;
  // A last name need not end in a separator: "a\nb" leaves "b" to be taken here.
  TakeName(name, names);
  return 0;
}

}  // namespace vorelkaw::cli
