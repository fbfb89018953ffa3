/*
 * Makes a private directory beside the output, names the workbook inside it, and later streams
 * that workbook into the output. Create has to succeed before the other steps mean anything: it
 * fills both paths and sets the flag that lets Remove delete. The copy runs once the library has
 * finished the book and before Remove takes it away.
 */
#include "formats/xlsx/work_directory.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "formats/xlsx/scratch_directory.h"

namespace vorelkaw {
namespace {

constexpr std::string_view kDirectoryTemplate = "vkXXXXXX";
constexpr std::string_view kBookName = "book.xlsx";
// BufWrite takes its count as an int16_t, so a chunk of at most 32767 bytes keeps its size through
// the cast in CopyBookTo.
constexpr size_t kCopyChunk = std::numeric_limits<int16_t>::max();

}  // namespace

StatusCode WorkDirectory::Create(const char* outputName, const char* separators) {
  if (!WriteScratchDirectory(outputName, separators, path_.data(), path_.size())) {
    return ST_CANT_CREATE_OUTPUT;
  }
  size_t length = std::strlen(path_.data());
  // A root keeps its separator ("/", "C:\\"); any other directory gets one.
  const bool endsInSeparator = std::strchr(separators, path_[length - 1]) != nullptr;
  if (length + 1 + kDirectoryTemplate.size() + kBookName.size() >= kPathSize) {
    return ST_CANT_CREATE_OUTPUT;
  }
  if (!endsInSeparator) path_[length++] = separators[0];
  length += kDirectoryTemplate.copy(path_.data() + length, kDirectoryTemplate.size());
  path_[length] = '\0';
  if (platform_.CreatePrivateDirectory(path_.data()) != 0) return ST_CANT_CREATE_OUTPUT;
  // Set only now, so that after a failed Create, Remove leaves alone whatever stands at that path.
  created_ = true;
  // Copied after the directory is made, so that the book's path follows path_ as the call left it;
  // the code counts on its length being unchanged.
  std::memcpy(bookName_.data(), path_.data(), length);
  bookName_[length] = separators[0];
  kBookName.copy(bookName_.data() + length + 1, kBookName.size());
  bookName_[length + 1 + kBookName.size()] = '\0';
  return ST_OK;
}

StatusCode WorkDirectory::CopyBookTo(FileLayer& files, BufferedFile output) const {
  const int book = platform_.Open(bookName_.data(), OpenMode::kReadRegular);
  if (book < 0) return ST_CANT_CREATE_OUTPUT;
  std::array<char, kCopyChunk> chunk;
  StatusCode status = ST_OK;
  for (;;) {
    const int count = platform_.Read(book, chunk.data(), static_cast<int>(chunk.size()));
    if (count < 0) status = ST_WRITE_ERROR;
    if (count <= 0) break;
    if (files.BufWrite(output, chunk.data(), static_cast<int16_t>(count)) != count) {
      status = ST_WRITE_ERROR;
      break;
    }
  }
  // The book is closed after a failed copy too, but an earlier error keeps its status.
  if (platform_.Close(book) != 0 && status == ST_OK) status = ST_WRITE_ERROR;
  return status;
}

void WorkDirectory::Remove() {
  if (!created_) return;
  // Cleared first, so the destructor does nothing after an explicit Remove. The book goes before
  // the directory, which must be empty to be removed.
  created_ = false;
  (void)platform_.Remove(bookName_.data());
  (void)platform_.RemoveEmptyDirectory(path_.data());
}

}  // namespace vorelkaw
