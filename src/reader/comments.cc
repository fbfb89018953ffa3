#include "reader/comments.h"

#include <cstring>
#include <string_view>

namespace vorelkaw {
namespace {

constexpr std::string_view kTableStartWord = "table";
constexpr std::string_view kTableEndWord = "endtable";
constexpr int16_t kColumnCountNumber = 3;  // the fourth number

bool BeginsWith(const char* text, std::string_view word) {
  return std::strncmp(text, word.data(), word.size()) == 0;
}

// The class of the comment by its first word; `word` is left at that word.
CommentClass ClassifyWord(const Escape& escape, const char*& word) {
  if (escape.paramCount == 0) return CommentClass::kOther;
  word = escape.params[0];
  while (*word == ' ') ++word;
  // The markers' words start with letters most comments do not: those are not compared on.
  if (*word != kTableStartWord[0] && *word != kTableEndWord[0]) return CommentClass::kOther;
  if (BeginsWith(word, kTableStartWord)) return CommentClass::kTableStart;
  if (BeginsWith(word, kTableEndWord)) return CommentClass::kTableEnd;
  return CommentClass::kOther;
}

void AddNumber(TableStartNumbers& numbers, int16_t value) {
  if (numbers.count < kTableStartNumbers) {
    numbers.values[static_cast<size_t>(numbers.count)] = value;
    ++numbers.count;
  }
}

// The numbers written after the word in the same parameter: one blank, then tokens separated by
// single blanks, so two blanks in a row make an empty token, the number 0.
void ReadInlineNumbers(const char* afterWord, TableStartNumbers& numbers) {
  if (*afterWord == '\0') return;
  const char* token = afterWord + 1;
  while (numbers.count < kTableStartNumbers) {
    const char* blank = std::strchr(token, ' ');
    const size_t size = blank != nullptr ? static_cast<size_t>(blank - token) : std::strlen(token);
    AddNumber(numbers, DecimalValue(std::string_view(token, size)));
    if (blank == nullptr) return;
    token = blank + 1;
  }
}

}  // namespace

CommentClass ClassifyComment(const Escape& escape, TableStartNumbers& numbers) {
  numbers = TableStartNumbers{};
  const char* word = nullptr;
  const CommentClass found = ClassifyWord(escape, word);
  if (found != CommentClass::kTableStart) return found;
  if (escape.paramCount >= 2) {
    for (int16_t i = 1; i < escape.paramCount; ++i) {
      AddNumber(numbers, ParameterValue(escape.params[static_cast<size_t>(i)]));
    }
  } else {
    ReadInlineNumbers(word + kTableStartWord.size(), numbers);
  }
  return found;
}

StatusCode StartTableIfOpened(Table& table, const Escape& escape, bool& isStart) {
  TableStartNumbers numbers;
  isStart = ClassifyComment(escape, numbers) == CommentClass::kTableStart;
  if (!isStart) return ST_OK;
  const int16_t columns =
      numbers.count > kColumnCountNumber ? numbers.values[kColumnCountNumber] : 0;
  if (columns > kMaxTableColumns) return ST_TOO_COMPLEX;
  table.columnCount = columns;
  return ST_OK;
}

bool IsTableEnd(const Escape& escape) {
  const char* word = nullptr;
  return ClassifyWord(escape, word) == CommentClass::kTableEnd;
}

bool MarksTable(const Escape& escape) {
  const char* word = nullptr;
  return ClassifyWord(escape, word) != CommentClass::kOther;
}

}  // namespace vorelkaw
