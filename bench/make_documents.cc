// Writes the documents the benchmarks convert into files. The documents are far too large to keep
// in the repository; the same command writes the same bytes on any machine.
//
//   vorelkaw_make_documents formatted BYTES FILE   running text, attribute, size and separator
//                                                  codes around every word
//   vorelkaw_make_documents escapes BYTES FILE     escape sequences with a little text
//   vorelkaw_make_documents longest FILE           8191 lines of 236 characters
//   vorelkaw_make_documents table FILE             8191 rows of 8 number-like cells
//   vorelkaw_make_documents wide FILE              1700 rows of 38 number-like cells
//   vorelkaw_make_documents batch COUNT DIR        COUNT small documents doc0000.rdo ...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "documents.h"

namespace vorelkaw {
namespace {

class FileSink : public DocumentSink {
 public:
  explicit FileSink(std::string name)
      : name_(std::move(name)), file_(std::fopen(name_.c_str(), "wb")) {
    if (file_ == nullptr) Fail();
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  // Success paths call Close(), which reports; this only cleans up after a failure.
  ~FileSink() {
    if (file_ != nullptr) std::fclose(file_);
  }
  void Write(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
  }
  void Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) Fail();
  }

 private:
  [[noreturn]] void Fail() {
    std::perror(name_.c_str());
    std::exit(1);
  }

  std::string name_;
  std::FILE* file_;
};

uint64_t ParseCount(const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || value == 0) {
    std::fprintf(stderr, "vorelkaw_make_documents: not a positive count: %s\n", text);
    std::exit(2);
  }
  return value;
}

int Usage() {
  std::fprintf(stderr,
               "usage: vorelkaw_make_documents formatted|escapes BYTES FILE\n"
               "       vorelkaw_make_documents longest|table|wide FILE\n"
               "       vorelkaw_make_documents batch COUNT DIR\n");
  return 2;
}

int MakeDocuments(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view kind = argv[1];
  if ((kind == "formatted" || kind == "escapes") && argc == 4) {
    FileSink output(argv[3]);
    if (kind == "formatted") {
      WriteFormattedText(output, ParseCount(argv[2]));
    } else {
      WriteEscapes(output, ParseCount(argv[2]));
    }
    output.Close();
  } else if ((kind == "longest" || kind == "table" || kind == "wide") && argc == 3) {
    FileSink output(argv[2]);
    if (kind == "longest") {
      WriteLongestText(output);
    } else if (kind == "table") {
      WriteTable(output);
    } else {
      WriteWideTable(output);
    }
    output.Close();
  } else if (kind == "batch" && argc == 4) {
    const uint64_t count = ParseCount(argv[2]);
    for (uint64_t index = 0; index < count; ++index) {
      char name[32];
      std::snprintf(name, sizeof name, "/doc%04llu.rdo", static_cast<unsigned long long>(index));
      FileSink output(std::string(argv[3]) + name);
      WriteSmallDocument(output, index);
      output.Close();
    }
  } else {
    return Usage();
  }
  return 0;
}

}  // namespace
}  // namespace vorelkaw

int main(int argc, char** argv) { return vorelkaw::MakeDocuments(argc, argv); }
