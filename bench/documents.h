// Reproducible benchmark documents in the intermediate format, streamed to a sink so that a
// document of a gigabyte never has to be held in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorelkaw {

class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class StringSink : public DocumentSink {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Writes the bytes of `document` to the file `name`, replacing it; false when that fails.
bool SaveDocument(const StringSink& document, const std::string& name);

// 8191 lines of running text, about `bytes` in all: each line carries at most 236 characters of
// text, so nearly every byte is an attribute, size or separator code, spread evenly around the
// words. A header and a footer come first; one line in sixteen or so is a single amount.
void WriteFormattedText(DocumentSink& sink, uint64_t bytes);

// 8191 lines, about `bytes` in all, of codes that neither reader acts on (with the parameter
// counts the code table demands), comments, tab settings and unknown codes around one word each.
void WriteEscapes(DocumentSink& sink, uint64_t bytes);

// The largest running text the limits accept: 8191 lines of exactly 236 characters.
void WriteLongestText(DocumentSink& sink);

// One table of 8191 rows by 8 number-like cells (rows plus the extra row make 8192, and
// 8192 x 8 cells the 65536 a worksheet holds), behind tab settings that align it right.
void WriteTable(DocumentSink& sink);

// The widest table the reader accepts, within the same cell limit: 1700 rows by 38 cells.
void WriteWideTable(DocumentSink& sink);

// The `index`-th of a family of letter-sized documents (a few kilobytes: formatted lines, a
// table of 25 rows by 5 columns, closing lines); each index has its own seed.
void WriteSmallDocument(DocumentSink& sink, uint64_t index);

// `count` cell texts as documents carry them: three in four amounts in the forms recognition
// knows ("1,234.56", "(12.50)", "12%", "$1,000.00", "-42", ...), the rest words.
std::vector<std::string> SampleCellTexts(int count);

}  // namespace vorelkaw
