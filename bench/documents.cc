// The documents the benchmarks convert, written from a fixed seed so that the same call gives the
// same bytes on any machine. All of them stay inside the worksheet limits: at most 8191 lines (the
// worksheet's extra row makes 8192), at most 236 characters of text per line, escape bodies well
// under 218 bytes.
#include "documents.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace vorelkaw {
namespace {

constexpr int kMaxLines = 8191;
constexpr int kMaxLineText = 236;
constexpr int kTableColumns = 8;
constexpr int kWideTableRows = 1700;
constexpr int kWideTableColumns = 38;
constexpr uint64_t kSeed = 0x5eed'0f'd0c5'2024;

// splitmix64: the standard library's distributions differ between implementations, this does not.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

void AppendEscape(std::string& out, std::string_view code,
                  std::initializer_list<std::string_view> params = {}) {
  out += "\x1b\x1d";
  out += code;
  bool first = true;
  for (std::string_view param : params) {
    if (!first) out += '\x1f';
    out += param;
    first = false;
  }
  out += '\x1e';
}

// NTB: a tab stop every `spacing` positions of the 256-position map (32 bytes in hex, most
// significant bit first), then the 20 parameters of two alignment-kind digits each.
void AppendTabSettings(std::string& out, int spacing, std::string_view kindPair) {
  std::array<unsigned char, 32> map{};
  for (int position = 0; position < 256; position += spacing) {
    map[static_cast<size_t>(position / 8)] |= static_cast<unsigned char>(0x80 >> (position % 8));
  }
  out += "\x1b\x1dNTB";
  char hex[3];
  for (unsigned char byte : map) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    out += hex;
    out += '\x1f';
  }
  for (int i = 0; i < 20; ++i) {
    out += kindPair;
    out += i + 1 < 20 ? '\x1f' : '\x1e';
  }
}

std::string Word(Random& random, int length) {
  std::string word;
  for (int i = 0; i < length; ++i) word += static_cast<char>('a' + random.Below(26));
  return word;
}

std::string AmountText(Random& random) {
  const int whole = random.Between(0, 999'999);
  const int cents = random.Below(100);
  char text[40];
  switch (random.Below(7)) {
    case 0:
      std::snprintf(text, sizeof text, "%d", whole % 30000);
      break;
    case 1:
      std::snprintf(text, sizeof text, "-%d", whole % 30000);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%d,%03d.%02d", whole / 1000, whole % 1000, cents);
      break;
    case 3:
      std::snprintf(text, sizeof text, "(%d.%02d)", whole % 1000, cents);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%d%%", whole % 200);
      break;
    case 5:
      std::snprintf(text, sizeof text, "$%d,%03d.%02d", whole / 1000, whole % 1000, cents);
      break;
    default:
      std::snprintf(text, sizeof text, "%d.%05d", whole % 100, whole % 100'000);
      break;
  }
  return text;
}

// One formatting code: an attribute switch, a size or a restated separator convention (the
// restated values are the defaults, so recognition of the cells stays what it would be).
void AppendFormattingCode(std::string& out, Random& random) {
  static constexpr std::string_view kSwitches[] = {"BBT", "EBT", "ITO", "ITF", "BUL", "EUL"};
  const int choice = random.Below(10);
  if (choice < 6) {
    AppendEscape(out, kSwitches[choice]);
  } else if (choice == 6) {
    const std::string size = std::to_string(random.Between(8, 24));
    AppendEscape(out, "CPS", {size});
  } else if (choice == 7) {
    const std::string twips = std::to_string(random.Between(8, 24) * 20);
    AppendEscape(out, "SPF", {"3", "0", "0", "Helv", twips});
  } else if (choice == 8) {
    AppendEscape(out, random.Chance(50) ? "XDS" : "XTS", {random.Chance(50) ? "." : ","});
    // XDS "," and XTS "." would swap the conventions: put the defaults back at once.
    AppendEscape(out, "XDS", {"."});
    AppendEscape(out, "XTS", {","});
  } else {
    AppendEscape(out, "XCS", {"$"});
  }
}

// Appends `word` with formatting codes before and after it, until `out` holds `end` bytes (or
// just one code more).
void AppendDecoratedWord(std::string& out, Random& random, std::string_view word, size_t end) {
  const size_t filled = out.size() + word.size();
  const size_t middle = out.size() + (end > filled ? (end - filled) / 2 : 0);
  while (out.size() < middle) AppendFormattingCode(out, random);
  out += word;
  while (out.size() < end) AppendFormattingCode(out, random);
}

// The words of one line, at most kMaxLineText characters with their separating blanks; now and
// then a line is a single amount, which recognition turns into a number.
std::vector<std::string> LineWords(Random& random, int textLength) {
  std::vector<std::string> words;
  if (random.Chance(6)) {
    words.push_back(AmountText(random));
    return words;
  }
  int used = 0;
  while (true) {
    const int length = random.Between(1, 10);
    const int needed = (words.empty() ? 0 : 1) + length;
    if (used + needed > textLength) break;
    // Each word after the first carries the blank in front of it.
    std::string word = words.empty() ? std::string() : std::string(1, ' ');
    word += Word(random, length);
    words.push_back(std::move(word));
    used += needed;
  }
  return words;
}

// Line ends: mostly hard, some soft (which keep the indent).
void AppendLineEnd(std::string& out, Random& random) {
  AppendEscape(out, random.Chance(85) ? "HNL" : "SNL");
}

void AppendHeaderAndFooter(std::string& out) {
  AppendEscape(out, "HF1", {"0", "0", "0", "0", "0", "0"});
  out += "Quarterly statement";
  AppendEscape(out, "HFX", {"0", "5"});
  AppendEscape(out, "HF1", {"0", "0", "0", "0", "0", "0"});
  out += "Page footer";
  AppendEscape(out, "HFX", {"0", "2"});
}

// Codes that neither reader acts on, each with the parameter count the code table demands, and
// comments, tab settings and unknown codes: a document that is nearly all escape sequences.
void AppendInertEscape(std::string& out, Random& random) {
  static constexpr std::string_view kBare[] = {"BRJ", "ERJ", "SNP", "BCM", "ECM", "HCB",
                                               "SCB", "NLN", "ECT", "HNP", "HFD", "EAT"};
  static constexpr std::string_view kOne[] = {"SBP", "SPO", "SPI", "FM.", "HM.", "SFS", "LMR"};
  static constexpr std::string_view kTwo[] = {"IPS", "LPI", "STP", "RSP"};
  static constexpr std::string_view kAny[] = {"CDS", "UCS", "MCS", "HEX"};
  const std::string number = std::to_string(random.Between(0, 1440));
  switch (random.Below(12)) {
    case 0:
    case 1:
    case 2:
      AppendEscape(out, kBare[random.Below(std::size(kBare))]);
      break;
    case 3:
    case 4:
      AppendEscape(out, kOne[random.Below(std::size(kOne))], {number});
      break;
    case 5:
      AppendEscape(out, kTwo[random.Below(std::size(kTwo))], {number, "720"});
      break;
    case 6:
      AppendEscape(out, random.Chance(50) ? "RSM" : "SFL", {"1", number, "0", "12"});
      break;
    case 7:
      AppendEscape(out, "CTX", {"0", number, "Section heading"});
      break;
    case 8:
      AppendEscape(out, kAny[random.Below(std::size(kAny))], {"e9", number, "0"});
      break;
    case 9:
      AppendEscape(out, random.Chance(50) ? "CMT" : "XMT", {"revision note " + number});
      break;
    case 10:
      // Unknown codes, a known one in lower case among them, are skipped whatever they carry.
      AppendEscape(out, random.Chance(50) ? "ZQX" : "hnl", {number, number});
      break;
    default:
      AppendTabSettings(out, 8, "0");
      break;
  }
}

void AppendTable(std::string& out, Random& random, int rows, int columns) {
  AppendTabSettings(out, 12, "22");
  AppendEscape(out, "CMT", {"table 1 1 3 " + std::to_string(columns)});
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      out += AmountText(random);
      AppendEscape(out, column + 1 < columns ? "TAB" : "HNL");
    }
  }
  AppendEscape(out, "CMT", {"endtable"});
}

}  // namespace

// Running text of kMaxLines lines, about `bytes` in all: each line's text is short, so nearly all
// of the bytes are the formatting codes spread evenly over its words.
void WriteFormattedText(DocumentSink& sink, uint64_t bytes) {
  Random random(kSeed);
  uint64_t written = 0;
  std::string line;
  AppendHeaderAndFooter(line);
  for (int lineNumber = 0; lineNumber < kMaxLines; ++lineNumber) {
    const std::vector<std::string> words = LineWords(random, random.Between(120, kMaxLineText));
    // What the lines so far wrote too much or too little, the remaining ones make up.
    const uint64_t lineBytes = bytes > written ? (bytes - written) / (kMaxLines - lineNumber) : 0;
    for (size_t i = 0; i < words.size(); ++i) {
      AppendDecoratedWord(line, random, words[i],
                          static_cast<size_t>(lineBytes * (i + 1) / words.size()));
    }
    AppendLineEnd(line, random);
    sink.Write(line);
    written += line.size();
    line.clear();
  }
}

void WriteEscapes(DocumentSink& sink, uint64_t bytes) {
  Random random(kSeed);
  uint64_t written = 0;
  std::string line;
  for (int lineNumber = 0; lineNumber < kMaxLines; ++lineNumber) {
    const auto lineBytes =
        static_cast<size_t>(bytes > written ? (bytes - written) / (kMaxLines - lineNumber) : 0);
    const std::string word = Word(random, random.Between(1, 12));
    while (line.size() < lineBytes / 2) AppendInertEscape(line, random);
    line += word;
    while (line.size() < lineBytes) AppendInertEscape(line, random);
    AppendLineEnd(line, random);
    sink.Write(line);
    written += line.size();
    line.clear();
  }
}

void WriteLongestText(DocumentSink& sink) {
  Random random(kSeed);
  std::string line;
  for (int lineNumber = 0; lineNumber < kMaxLines; ++lineNumber) {
    while (line.size() < kMaxLineText) {
      if (!line.empty()) line += ' ';
      line += Word(random, random.Between(1, 10));
    }
    line.resize(kMaxLineText);
    if (line.back() == ' ') line.back() = 'x';
    AppendEscape(line, "HNL");
    sink.Write(line);
    line.clear();
  }
}

void WriteTable(DocumentSink& sink) {
  Random random(kSeed);
  std::string document;
  AppendTable(document, random, kMaxLines, kTableColumns);
  sink.Write(document);
}

void WriteWideTable(DocumentSink& sink) {
  Random random(kSeed);
  std::string document;
  AppendTable(document, random, kWideTableRows, kWideTableColumns);
  sink.Write(document);
}

// A letter-sized document: a heading, formatted lines, a small table of amounts, closing lines.
void WriteSmallDocument(DocumentSink& sink, uint64_t index) {
  Random random(kSeed + index);
  std::string document;
  AppendHeaderAndFooter(document);
  for (int line = 0; line < 30; ++line) {
    const std::vector<std::string> words = LineWords(random, random.Between(20, 90));
    for (const std::string& word : words) {
      AppendDecoratedWord(document, random, word, document.size() + word.size() + 24);
    }
    AppendLineEnd(document, random);
  }
  AppendTable(document, random, 25, 5);
  for (int line = 0; line < 10; ++line) {
    document += Word(random, random.Between(3, 40));
    AppendLineEnd(document, random);
  }
  sink.Write(document);
}

std::vector<std::string> SampleCellTexts(int count) {
  Random random(kSeed);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    texts.push_back(random.Chance(75) ? AmountText(random) : Word(random, random.Between(1, 12)));
  }
  return texts;
}

bool SaveDocument(const StringSink& document, const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string& bytes = document.bytes();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace vorelkaw
