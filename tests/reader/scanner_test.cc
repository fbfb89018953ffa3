#include "reader/scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader/code_table.h"
#include "reader/reader_fixture.h"
#include "reader/reading_cycle.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;
using testing::kUs;
using testing::ParsedEscape;

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// `count` parameters "1", "2", ... separated by US.
std::string Parameters(int count) {
  // A separator goes between parameters and none after the last, so Parameters(3) is 1 US 2 US 3.
  // The cases add a closing US themselves where they want one.
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += kUs;
    text += std::to_string(i + 1);
  }
  return text;
}

struct SplitCase {
  const char* name;
  std::string body;  // between GS and RS
  StatusCode status;
  int16_t id;
  int16_t count;
  std::vector<std::string> params;  // the first parameters
};

std::vector<SplitCase> SplitCases() {
  const std::string us(1, kUs);
  return {
      {"no parameters", "HNL", ST_OK, kCodeHnl, 0, {}},
      {"one parameter", "CPS12", ST_OK, kCodeCps, 1, {"12"}},
      {"one empty parameter", "CMT" + us, ST_OK, kCodeCmt, 1, {""}},
      {"US before RS adds nothing", "SBP1" + us, ST_OK, kCodeSbp, 1, {"1"}},
      {"two parameters", "IPS3" + us + "4", ST_OK, kCodeIps, 2, {"3", "4"}},
      {"empty inner parameters", "CDS" + us + us + "x", ST_OK, kCodeCds, 3, {"", "", "x"}},
      {"too few", "SBP", ST_BAD_ESCAPE, 0, 0, {}},
      {"any count, none given", "CDS", ST_OK, kCodeCds, 0, {}},
      {"none wanted, one given", "HNL1", ST_BAD_ESCAPE, 0, 0, {}},
      {"none wanted, a lone US given", "HNL" + us, ST_BAD_ESCAPE, 0, 0, {}},
      {"too many", "IPS1" + us + "2" + us + "3", ST_BAD_ESCAPE, 0, 0, {}},
      {"lower case is unknown", "hnl1" + us + "2", ST_OK, kCodeBad, 0, {}},
      {"unknown code", "ZZZa" + us + "b", ST_OK, kCodeBad, 0, {}},
      {"BAD itself", "BAD", ST_OK, kCodeBad, 0, {}},
      {"BAD with a parameter", "BAD1", ST_BAD_ESCAPE, 0, 0, {}},
      {"RS among the code", "HN", ST_OK, kCodeBad, 0, {}},
      {"no code at all", "", ST_OK, kCodeBad, 0, {}},
      // NTB's parameters are left as they stand for the tab settings.
      {"NTB with 52", "NTB" + Parameters(52), ST_OK, kCodeNtb, 52, {Parameters(52)}},
      {"NTB with 52 and a US", "NTB" + Parameters(52) + us, ST_OK, kCodeNtb, 52, {}},
      {"NTB with 51", "NTB" + Parameters(51), ST_BAD_ESCAPE, 0, 0, {}},
      {"NTB with 53", "NTB" + Parameters(53), ST_BAD_ESCAPE, 0, 0, {}},
      {"66 parameters fit", "CDS" + Parameters(66), ST_OK, kCodeCds, 66, {"1"}},
      {"66 and a US fit", "CDS" + Parameters(66) + us, ST_OK, kCodeCds, 66, {}},
      {"67 do not", "CDS" + Parameters(67), ST_TOO_COMPLEX, 0, 0, {}},
      {"67 before the count check", "NTB" + Parameters(67), ST_TOO_COMPLEX, 0, 0, {}},
      {"67 where none are wanted", "HNL" + Parameters(67), ST_TOO_COMPLEX, 0, 0, {}},
      {"unknown codes are not split", "QQQ" + Parameters(100), ST_OK, kCodeBad, 0, {}},
      // Separators side by side: whole words of them, and the limit reached inside a word.
      {"65 empty and one", "CDS" + Repeat(kUs, 65) + "x", ST_OK, kCodeCds, 66, {"", "", ""}},
      {"66 empty and a US", "CDS" + Repeat(kUs, 66), ST_OK, kCodeCds, 66, {"", ""}},
      {"67 empty", "CDS" + Repeat(kUs, 66) + "x", ST_TOO_COMPLEX, 0, 0, {}},
      // Codes nobody reads, about the sizes counted at once: 16 bytes of parameters and more.
      {"16 bytes, 2", "IPS1234567" + us + "12345678", ST_OK, kCodeIps, 2, {"1234567", "12345678"}},
      {"16 bytes, 3", "IPS12345" + us + "6789" + us + "12345", ST_BAD_ESCAPE, 0, 0, {}},
      {"16 bytes, a US before RS", "SBP" + Repeat('7', 15) + us, ST_OK, kCodeSbp, 1, {}},
      {"17 bytes, 2", "IPS12345678" + us + "12345678", ST_OK, kCodeIps, 2, {"12345678"}},
      {"17 bytes, 1", "SBP" + Repeat('7', 17), ST_OK, kCodeSbp, 1, {}},
      {"US at 8, 9", "RSM12345678" + us + us + "9" + us + "0", ST_OK, kCodeRsm, 4, {"12345678"}},
  };
}

TEST(ParseEscape, SplitsAndChecksTheBody) {
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.name);
    ParsedEscape parsed(DocBuilder().Escape(c.body));
    ASSERT_EQ(parsed.status, c.status);
    if (c.status != ST_OK) continue;
    EXPECT_EQ(parsed.escape.id, c.id);
    ASSERT_EQ(parsed.escape.paramCount, c.count);
    for (size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(parsed.escape.params[i], c.params[i]);
  }
}

// The count without the split answers as the split, whatever follows the body where it may be
// read: here separators, which must not be counted.
TEST(CheckParameterCount, AnswersAsTheSplit) {
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.name);
    const std::string body = DocBuilder().Escape(c.body).Build().substr(1);
    const auto length = static_cast<int16_t>(body.size());
    const CodeEntry* entry = NamedCode(body.data(), length);
    if (entry == nullptr) continue;  // unknown codes are never counted
    for (size_t readable : {size_t{0}, size_t{1}, size_t{16}, size_t{40}}) {
      SCOPED_TRACE(readable);
      std::vector<char> bytes(body.begin(), body.end());
      bytes.resize(body.size() + readable, kUs);
      EXPECT_EQ(CheckParameterCount(bytes.data(), length, *entry, bytes.data() + bytes.size()),
                c.status);
      EXPECT_EQ(std::string(bytes.data(), body.size()), body);
    }
  }
}

// The body begins with X where the GS belongs, so even the valid code after it does not help.
TEST(ParseEscape, RefusesABodyWithoutGroupSeparator) {
  ParsedEscape parsed(
      DocBuilder().Raw("\x1b"
                       "XHNL\x1e"));
  EXPECT_EQ(parsed.status, ST_BAD_ESCAPE);
}

// The table above compares only the first few parameters; here each of the 66 is checked against
// its own number, so a slip late in a long body shows up.
TEST(ParseEscape, SplitsEveryParameterOfALongBody) {
  ParsedEscape parsed(DocBuilder().Escape("CDS" + Parameters(66)));
  ASSERT_EQ(parsed.status, ST_OK);
  for (int i = 0; i < 66; ++i) {
    EXPECT_EQ(parsed.escape.params[static_cast<size_t>(i)], std::to_string(i + 1)) << i;
  }
}

class ScannerTest : public testing::ReaderTest {
 protected:
  // A run, or a body, read as a cycle of its own: the bytes taken are delivered on return.
  StatusCode ReadRun(int16_t& length) {
    BufferedInput bytes(state.files, input);
    return ReadTextRun(state, bytes, length);
  }
  StatusCode ReadBody(char*& body, int16_t& length) {
    BufferedInput bytes(state.files, input);
    return ReadEscapeBody(state, bytes, body, length);
  }

  struct RunAndBody {
    std::string body;
    int64_t reported = 0;  // the bytes progress was told of
  };

  // Skips all but the last of the `filler` bytes the document opens with, reads the last one's
  // run and the body after it in one look at the buffer, as a cycle takes them, and then the run
  // after the body, which must be the document's last and read "abc".
  RunAndBody ReadRunAndBodyAfter(size_t filler) {
    RunAndBody read;
    EXPECT_EQ(SkipInputBytes(state, input, static_cast<int16_t>(filler - 1)), ST_OK);
    const int64_t before = state.progress.progressDone;
    int16_t length = 0;
    {
      BufferedInput bytes(state.files, input);
      char* body = nullptr;
      int16_t bodyLength = 0;
      EXPECT_EQ(ReadTextRun(state, bytes, length), ST_OK);
      const StatusCode status = ReadEscapeBody(state, bytes, body, bodyLength);
      EXPECT_EQ(status, ST_OK);
      // The body may lie in the buffer, which the end of the look hands back.
      if (status == ST_OK) read.body.assign(body, static_cast<size_t>(bodyLength));
    }
    read.reported = state.progress.progressDone - before;
    ClearText(state, length);
    EXPECT_EQ(ReadRun(length), ST_END_OF_INPUT);
    EXPECT_EQ(Text(), "abc");
    return read;
  }
};

// The limit holds for the whole line, the text already there plus the new run: 200 + 36 = 236
// fits, 200 + 37 does not. Before an escape an empty run is checked too, so 237 + 0 fails, but at
// the end of the input an empty run passes.
TEST_F(ScannerTest, TextRunsAreHeldToTheLineLimit) {
  struct Case {
    int16_t lengthSoFar;
    size_t runBytes;
    bool escapeFollows;
    StatusCode status;
  };
  const Case cases[] = {
      {0, 236, true, ST_OK},
      {0, 237, true, ST_TOO_COMPLEX},
      {200, 36, true, ST_OK},
      {200, 37, true, ST_TOO_COMPLEX},
      {236, 0, true, ST_OK},
      {237, 0, true, ST_TOO_COMPLEX},
      {239, 0, true, ST_TOO_COMPLEX},
      // The end of the input closes the last run under the same limit.
      {0, 236, false, ST_END_OF_INPUT},
      {200, 36, false, ST_END_OF_INPUT},
      {0, 237, false, ST_TOO_COMPLEX},
      {200, 37, false, ST_TOO_COMPLEX},
      {237, 0, false, ST_END_OF_INPUT},
      {0, 500, false, ST_TOO_COMPLEX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lengthSoFar) + " + " + std::to_string(c.runBytes));
    DocBuilder doc;
    doc.Text(Repeat('a', c.runBytes));
    if (c.escapeFollows) doc.Hnl();
    Open(doc);
    // Stands for the text that earlier runs have left in the buffer; the new run is appended
    // behind it.
    std::memset(state.textBuffer.data(), 'p', static_cast<size_t>(c.lengthSoFar));
    int16_t length = c.lengthSoFar;
    ASSERT_EQ(ReadRun(length), c.status);
    if (c.status != ST_TOO_COMPLEX) {
      EXPECT_EQ(length, static_cast<int16_t>(c.lengthSoFar + c.runBytes));
      // The closing NUL is checked only where the run brought bytes, so nothing is asked of an
      // empty run.
      if (c.runBytes > 0) {
        EXPECT_EQ(state.textBuffer[static_cast<size_t>(length)], '\0');
      }
    }
  }
}

// The first NUL wherever it lies: in the first or second eight bytes, beyond them, last, or in
// a run that ends near the end of the text buffer.
TEST_F(ScannerTest, NulByteHidesTheRestOfTheRun) {
  struct Case {
    int16_t lengthSoFar;
    std::string run;
    int16_t visible;
  };
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  const Case cases[] = {
      {0, std::string("ab\0cd", 5), 2},
      {0, std::string("\0ab", 3), 0},
      {0, letters.substr(0, 11) + '\0' + "x\0y", 11},
      {0, letters + '\0' + "tail", 26},
      {0, letters.substr(0, 7) + '\0', 7},
      {226, std::string("abcd\0ef", 8), 4},
      {226, letters.substr(0, 10), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lengthSoFar) + " + " + std::to_string(c.run.size()));
    Open(DocBuilder().Text(c.run).Hnl());
    state.progress = ProgressState{};
    state.progress.progressTotal = 1000;
    std::memset(state.textBuffer.data(), 'p', state.textBuffer.size());
    int16_t length = c.lengthSoFar;
    ASSERT_EQ(ReadRun(length), ST_OK);
    EXPECT_EQ(length, c.lengthSoFar + c.visible);
    EXPECT_EQ(Text().substr(static_cast<size_t>(c.lengthSoFar)),
              c.run.substr(0, static_cast<size_t>(c.visible)));
    // every byte read, the ESC included
    EXPECT_EQ(state.progress.progressDone, static_cast<int64_t>(c.run.size()) + 1);
  }
}

TEST_F(ScannerTest, EscapeBodiesAreHeldToTheirBuffer) {
  struct Case {
    const char* name;
    std::string bytes;  // after the ESC
    StatusCode status;
  };
  // The literal is split after \x1d because C is a hex digit and would be read as part of the
  // escape. The length is 1 for the GS, 3 for the code, 213 for the text and 1 for the RS.
  const std::string longest =
      "\x1d"
      "CMT" +
      Repeat('c', 213) + "\x1e";  // 218 bytes
  // Without an RS, 218 bytes are still within the buffer, so the end of the input is what gets
  // reported. Only a 219th byte makes the body too complex.
  const Case cases[] = {
      {"218 bytes with the RS", longest, ST_OK},
      {"219 bytes",
       "\x1d"
       "CMT" +
           Repeat('c', 214) + "\x1e",
       ST_TOO_COMPLEX},
      {"218 bytes without RS, then the end", longest.substr(0, 217) + "c", ST_END_OF_INPUT},
      {"end inside the body",
       "\x1d"
       "HN",
       ST_END_OF_INPUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(DocBuilder().Raw(c.bytes));
    char* body = nullptr;
    int16_t length = 0;
    ASSERT_EQ(ReadBody(body, length), c.status);
    if (c.status == ST_OK) {
      ASSERT_EQ(length, 218);
      EXPECT_EQ(std::string(body, 218), longest);
    }
  }
}

TEST_F(ScannerTest, BodyComesWholeInTheBufferOrAcrossARefill) {
  // The filler puts the body wholly in the first buffer, right at its end, or across its end.
  for (const size_t filler :
       {size_t{10}, size_t{kFileBufferSize} - 6, size_t{kFileBufferSize} - 3}) {
    SCOPED_TRACE(filler);
    Open(DocBuilder().Text(Repeat('x', filler)).Hnl().Text("abc"));
    // All but the last x skipped, as a line may hold no more than that.
    const RunAndBody read = ReadRunAndBodyAfter(filler);
    EXPECT_EQ(read.body, "\x1dHNL\x1e");
    EXPECT_EQ(read.reported, 7);  // the last x, the ESC and the body
  }
}

// The remembered NTB body, which is taken without a search for its RS, reads as any body does:
// itself, a body that differs in its last byte or goes on past it, wholly in the buffer or cut.
TEST_F(ScannerTest, RememberedBodyReadsAsAnyBody) {
  const std::vector<std::string> params = DocBuilder::NtbParameters({0, 5, 10}, {1, 2});
  const std::string remembered = DocBuilder().Code("NTB", params).Build().substr(1);
  std::string lastOther = remembered;
  lastOther[lastOther.size() - 2] = '7';
  const std::string longer = remembered.substr(0, remembered.size() - 1) +
                             "\x1f"
                             "0\x1e";
  for (const std::string& body : {remembered, lastOther, longer}) {
    for (const size_t filler : {size_t{10}, size_t{kFileBufferSize} - 20}) {
      SCOPED_TRACE(body.size());
      SCOPED_TRACE(filler);
      Open(DocBuilder().Text(Repeat('x', filler)).Raw("\x1b" + body).Text("abc"));
      state.rememberedTabs.bodyLength = static_cast<int16_t>(remembered.size());
      std::copy(remembered.begin(), remembered.end(), state.rememberedTabs.body.begin());
      const RunAndBody read = ReadRunAndBodyAfter(filler);
      EXPECT_EQ(read.body, body);
      EXPECT_EQ(read.reported, static_cast<int64_t>(body.size()) + 2);
    }
  }
}

TEST_F(ScannerTest, ReadFailuresAreReadErrors) {
  // The text run fills the first buffer, so the body needs a second read of the platform.
  const std::string filler = Repeat('x', kFileBufferSize - 1);
  Open(DocBuilder().Text(filler).Hnl().Text("abc"));
  ASSERT_EQ(SkipInputBytes(state, input, static_cast<int16_t>(filler.size() - 1)), ST_OK);
  int16_t length = 0;
  ASSERT_EQ(ReadRun(length), ST_OK);
  // Set only now, so that the fault hits the refill and not the first read. The ESC was the last
  // byte of the buffer, which leaves nothing of the body in it.
  platform.FailAt(Call::kRead, 1);
  char* body = nullptr;
  EXPECT_EQ(ReadBody(body, length), ST_READ_ERROR);

  Open(DocBuilder().Text("abc").Hnl());
  // Opening has not read any content yet, so the very first read is the one that fails.
  platform.FailAt(Call::kRead, 1);
  EXPECT_EQ(ReadRun(length), ST_READ_ERROR);

  Open(DocBuilder().Text("abc"));
  platform.FailAt(Call::kRead, 1);
  EXPECT_EQ(SkipInputBytes(state, input, 2), ST_READ_ERROR);
}

// Three bytes are dropped, while a count of zero or below drops none and is no error. The progress
// of 3 stands for a, b and the ESC; x, y and z do not appear in it.
TEST_F(ScannerTest, SkipDropsBytesWithoutCountingThem) {
  Open(DocBuilder().Text("xyzab").Hnl());
  state.progress.progressTotal = 1000;
  ASSERT_EQ(SkipInputBytes(state, input, 3), ST_OK);
  ASSERT_EQ(SkipInputBytes(state, input, 0), ST_OK);
  ASSERT_EQ(SkipInputBytes(state, input, -4), ST_OK);
  int16_t length = 0;
  ASSERT_EQ(ReadRun(length), ST_OK);
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(state.progress.progressDone, 3);
  // Five bytes remain, so asking for six runs into the end.
  EXPECT_EQ(SkipInputBytes(state, input, 6), ST_END_OF_INPUT);  // GS HNL RS are left
}

// Blanks and tabs are skipped, but not a newline; one sign may follow, and reading stops at the
// first character that is no digit. Larger values keep their low 16 bits: 123456789 leaves 52501,
// which is -13035 as a signed number. The row of twenty nines gives -1, as one more would be a
// multiple of 65536.
TEST(DecimalValue, ConvertsLikeTheRunTimeLibraryIntoSixteenBits) {
  struct Case {
    const char* text;
    int16_t value;
  };
  const Case cases[] = {
      {"12", 12},
      {" \t-7x", -7},
      {"+5", 5},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"\n5", 0},
      {"1 2", 1},
      {"32767", 32767},
      {"32768", -32768},
      {"65536", 0},
      {"65537", 1},
      {"-32769", 32767},
      {"123456789", -13035},
      {"99999999999999999999", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParameterValue(c.text), c.value);
  }
  // The view ends before the 3, so the conversion must go by the given length and not look for a
  // NUL.
  EXPECT_EQ(DecimalValue(std::string_view("123", 2)), 12);
}

}  // namespace
}  // namespace vorelkaw
