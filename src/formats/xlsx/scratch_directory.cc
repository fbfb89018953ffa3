#include "formats/xlsx/scratch_directory.h"

#include <cstring>

namespace vorelkaw {

bool WriteScratchDirectory(std::string_view path, const char* separators, char* buffer,
                           size_t size) {
  const auto isSeparator = [separators](char c) { return std::strchr(separators, c) != nullptr; };
  // Where ':' separates, it ends a drive name.
  const auto endsDrive = [&isSeparator](char c) { return c == ':' && isSeparator(c); };
  const size_t last = path.find_last_of(separators);
  std::string_view directory = last == std::string_view::npos ? "." : path.substr(0, last + 1);
  // A drive's current directory is named by the drive and ".".
  const std::string_view suffix = endsDrive(directory.back()) ? "." : "";
  // The separators right after a drive, or a path's first one, are the root and stay.
  while (directory.size() > 1 && isSeparator(directory.back()) && !endsDrive(directory.back()) &&
         !endsDrive(directory[directory.size() - 2])) {
    directory.remove_suffix(1);
  }
  if (directory.size() + suffix.size() >= size) return false;
  directory.copy(buffer, directory.size());
  suffix.copy(buffer + directory.size(), suffix.size());
  buffer[directory.size() + suffix.size()] = '\0';
  return true;
}

}  // namespace vorelkaw
