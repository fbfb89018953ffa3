/*
 * Compares the character set code with the system's iconv where iconv can answer, and with
 * expected values written out in tables where it can't. The iconv tests pass code points as
 * UTF-32LE strings, which Utf32 builds and FromUtf32 takes apart, while Decode gathers a decoder's
 * results into a vector that compares in one step. Other tests cover malformed UTF-8, output
 * buffers that run short, lookup by name, and the choice between UTF-8 and cp1252 from evidence
 * gathered piece by piece. The tests share nothing but constants, so their order doesn't matter.
 */
#include "charset/charset.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "testing/iconv.h"

namespace vorelkaw {
namespace {

using testing::Iconv;

// Writes the least significant byte first whatever the machine's own byte order, as a converter
// opened for "UTF-32LE" expects: U+20AC becomes AC 20 00 00.
std::string Utf32(char32_t codePoint) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
  return bytes;
}

char32_t FromUtf32(const std::string& bytes) {
  char32_t codePoint = 0;
  // The most significant byte goes in first, so E9 00 00 00 gives 0xE9. Without the cast a byte
  // above 0x7F would be sign-extended where char is signed, and would set the higher bits. The
  // string must hold at least four bytes, and later ones are ignored.
  for (int i = 3; i >= 0; --i) codePoint = (codePoint << 8) | static_cast<uint8_t>(bytes[i]);
  return codePoint;
}

std::vector<char32_t> Decode(Charset charset, const std::vector<uint8_t>& bytes) {
  std::vector<char32_t> codePoints;
  for (char32_t c : CodePoints(charset, bytes)) codePoints.push_back(c);
  return codePoints;
}

struct SingleByteSet {
  Charset charset;
  const char* iconvName;
};
// One byte is one character in these sets, which is why 256 inputs of one byte cover each of them.
// kRaw has a test of its own below.
const SingleByteSet kSingleByteSets[] = {{Charset::kCp1252, "CP1252"},
                                         {Charset::kLatin1, "ISO-8859-1"},
                                         {Charset::kCp437, "IBM437"},
                                         {Charset::kCp850, "IBM850"}};

TEST(Charset, EveryByteDecodesAsIconvReadsIt) {
  for (const SingleByteSet& set : kSingleByteSets) {
    Iconv reference("UTF-32LE", set.iconvName);
    // Stops here if iconv doesn't know the name, since there would be nothing to compare with.
    ASSERT_TRUE(reference.ok()) << set.iconvName;
    for (int byte = 0; byte < 256; ++byte) {
      SCOPED_TRACE(::testing::Message() << set.iconvName << " byte 0x" << std::hex << byte);
      const std::optional<std::string> expected = reference.Convert(std::string(1, char(byte)));
      const uint8_t input[] = {static_cast<uint8_t>(byte)};
      const DecodedCharacter decoded = DecodeCharacter(set.charset, input);
      // The length is 1 even for a byte that has no character, so a caller stepping by it still
      // moves on.
      EXPECT_EQ(decoded.length, 1u);
      // A byte iconv refuses is no character of the set.
      EXPECT_EQ(decoded.codePoint, expected ? FromUtf32(*expected) : kReplacementCharacter);
    }
  }
}

TEST(Charset, RawDecodesEachByteAsItsValue) {
  std::vector<uint8_t> all(256);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  const std::vector<char32_t> decoded = Decode(Charset::kRaw, all);
  // Must stop the test on failure: the loop below reads decoded up to index 255.
  ASSERT_EQ(decoded.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(decoded[i], char32_t(i));
}

// Every character 437 has comes out as iconv writes it; every other one as its unaccented letter
// or '?', never as a byte that reads as some other character.
TEST(Charset, Cp437EncodingAgreesWithIconv) {
  // The target set comes first and the source second, so this converter runs the opposite way from
  // the one in the byte test above.
  Iconv reference("IBM437", "UTF-32LE");
  ASSERT_TRUE(reference.ok());
  // The range takes in Latin, Greek, the mathematical signs and the box drawing characters, where
  // the characters of 437 lie.
  for (char32_t c = 0; c < 0x3000; ++c) {
    // Surrogates are not characters, and UTF-32 has no valid form for them.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << uint32_t(c));
    const std::optional<std::string> expected = reference.Convert(Utf32(c));
    const uint8_t encoded = EncodeCp437(c);
    if (expected) {
      EXPECT_EQ(encoded, static_cast<uint8_t>((*expected)[0]));
    } else {
      // Accepts whichever letter comes back, as iconv has no answer to compare with. The next test
      // pins down the letter for a number of characters.
      EXPECT_TRUE(encoded == '?' || (encoded >= 'A' && encoded <= 'Z') ||
                  (encoded >= 'a' && encoded <= 'z'));
    }
  }
}

// The two strings match position by position, with one char32_t for one expected byte. Case is
// kept, so Š gives S and š gives s. The last four, the ligature Œ, the euro sign, the curly quote
// and U+FFFD, have no single letter to fall back to and give '?'.
TEST(Charset, Cp437FallsBackToTheUnaccentedLetter) {
  const std::u32string accented = U"ÀÊÕýøØÃãÐðÝŠšŽžŸŒ€\u201C\uFFFD";
  const std::string expected = "AEOyoOAaDdYSsZzY????";
  ASSERT_EQ(accented.size(), expected.size());
  for (size_t i = 0; i < accented.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(EncodeCp437(accented[i]), static_cast<uint8_t>(expected[i]));
  }
}

// Encodes the code points one at a time but asks iconv just once, for the whole run of 0x110000 -
// 0x800 = 1,112,064 characters.
TEST(Charset, Utf8AgreesWithIconvOverEveryCodePoint) {
  std::string utf32;
  std::vector<char> ours;
  std::array<char, kMaxUtf8Length> one;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // AppendUtf8 would write U+FFFD for a surrogate, and iconv's result could not match that.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    utf32 += Utf32(c);
    // AppendUtf8 writes at length and moves it on, so starting from 0 reuses the same small
    // buffer. Bytes past the new length may be left from an earlier character, which is why only
    // the first length bytes are copied out.
    size_t length = 0;
    ASSERT_TRUE(AppendUtf8(c, one, length));
    ours.insert(ours.end(), one.begin(), one.begin() + static_cast<long>(length));
  }
  Iconv reference("UTF-8", "UTF-32LE");
  ASSERT_TRUE(reference.ok());
  const std::optional<std::string> expected = reference.Convert(utf32);
  ASSERT_TRUE(expected.has_value());
  // Compared inside ASSERT_TRUE so that a failure doesn't print two strings of over four million
  // bytes.
  ASSERT_TRUE(std::string(ours.begin(), ours.end()) == *expected);

  // Decoding the same bytes gives the code points back, in order.
  const std::vector<uint8_t> bytes(expected->begin(), expected->end());
  char32_t next = 0;
  for (char32_t c : CodePoints(Charset::kUtf8, bytes)) {
    // The surrogates were left out of the input, so U+D7FF is followed by U+E000.
    if (next == 0xD800) next = 0xE000;
    ASSERT_EQ(c, next);
    ++next;
  }
  // The loop alone would also pass if decoding stopped early; ending at 0x110000 shows that
  // U+10FFFF was reached.
  EXPECT_EQ(next, char32_t(0x110000));
}

// After a malformed sequence, decoding goes on at the very next byte instead of skipping the whole
// sequence. In E0 80 AF the lead byte is refused, then 80 and AF are each refused as lone
// continuation bytes, which makes three replacements. In C3 'A' C3 A9 the letter survives and the
// second C3 starts a good sequence, giving U+00E9.
TEST(Charset, InvalidUtf8DecodesToOneReplacementPerByte) {
  constexpr char32_t R = kReplacementCharacter;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<char32_t> expected;
  };
  // The last case is well-formed: F4 8F BF BF is U+10FFFF and C2 80 is U+0080, the smallest
  // two-byte form. It catches a check that refuses one value too many at either edge.
  const Case cases[] = {
      {"lone continuation", {0x80, 'a'}, {R, 'a'}},
      {"overlong slash", {0xC0, 0xAF}, {R, R}},
      {"overlong three bytes", {0xE0, 0x80, 0xAF}, {R, R, R}},
      {"overlong four bytes", {0xF0, 0x8F, 0xBF, 0xBF}, {R, R, R, R}},
      {"surrogate", {0xED, 0xA0, 0x80}, {R, R, R}},
      {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, {R, R, R, R}},
      {"unused lead bytes", {0xF8, 0xFE, 0xFF}, {R, R, R}},
      {"sequence cut by a letter", {0xC3, 'A', 0xC3, 0xA9}, {R, 'A', 0xE9}},
      {"sequence cut by the end", {'x', 0xE2, 0x82}, {'x', R, R}},
      {"four bytes cut by the end", {0xF0, 0x9F, 0x98}, {R, R, R}},
      {"largest and smallest", {0xF4, 0x8F, 0xBF, 0xBF, 0xC2, 0x80}, {0x10FFFF, 0x80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An exact-size copy, so the sanitizers see any read past the span.
    const std::vector<uint8_t> exact(c.bytes);
    EXPECT_EQ(Decode(Charset::kUtf8, exact), c.expected);
  }
}

// A call that doesn't fit returns false and leaves length alone, so the caller can go on from the
// same place. The euro sign fills 3 of the 5 bytes, two calls then fail, and é still fits exactly
// into the last 2.
TEST(Charset, AppendUtf8KeepsWithinItsBuffer) {
  std::array<char, 5> out{};
  size_t length = 0;
  EXPECT_TRUE(AppendUtf8(U'€', out, length));
  EXPECT_EQ(length, 3u);
  EXPECT_FALSE(AppendUtf8(U'é', std::span<char>(out).first(4), length));  // 2 bytes, 1 left
  EXPECT_EQ(length, 3u);
  EXPECT_FALSE(AppendUtf8(0xD800, out, length));  // written as U+FFFD: 3 bytes, 2 left
  EXPECT_EQ(length, 3u);
  EXPECT_TRUE(AppendUtf8(U'é', out, length));
  EXPECT_EQ(std::string(out.data(), length), "€é");

  // U+FFFD takes three bytes, so a value beyond U+10FFFF fills this buffer to the end and must
  // still succeed.
  std::array<char, 3> replacement{};
  length = 0;
  EXPECT_TRUE(AppendUtf8(0x110000, replacement, length));
  EXPECT_EQ(std::string(replacement.data(), length), "\xEF\xBF\xBD");
}

TEST(Charset, TranslatesDocumentTextIntoCp437) {
  struct Case {
    Charset from;
    std::string text;
    std::string expected;
  };
  // Byte 0x80 is the euro sign in cp1252 and a control character in Latin-1, and 437 has neither,
  // so both give '?'. In cp850, 9B is ø and B7 is À, which fall back to o and A. Text in kCp437 or
  // kRaw passes through unchanged.
  const Case cases[] = {
      {Charset::kCp1252, "Caf\xE9 M\xFCller \x80", "Caf\x82 M\x81ller ?"},
      {Charset::kLatin1, "Caf\xE9 M\xFCller \x80", "Caf\x82 M\x81ller ?"},
      {Charset::kUtf8, "Caf\xC3\xA9 M\xC3\xBCller \xE2\x82\xAC", "Caf\x82 M\x81ller ?"},
      {Charset::kCp850, "Caf\x82 \x9B\xB7", "Caf\x82 oA"},
      {Charset::kCp437, "\x82\xB0\xFF", "\x82\xB0\xFF"},
      {Charset::kRaw, "Caf\xC3\xA9\x80", "Caf\xC3\xA9\x80"},
      // Long ASCII stretches around characters of two bytes, which read more than they write.
      {Charset::kUtf8, "Quarterly caf\xC3\xA9 statement for M\xC3\xBCnchen",
       "Quarterly caf\x82 statement for M\x81nchen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<uint8_t> text(c.text.begin(), c.text.end());
    // Room for as many bytes as the input is enough, because a character becomes one byte and
    // takes at least one to read. The returned count then cuts off what wasn't used.
    std::vector<uint8_t> out(text.size());
    out.resize(TranslateToCp437(c.from, text, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expected);
  }
  // A short output gets the first characters.
  const std::vector<uint8_t> text = {0xC3, 0xA9, 'a', 'b'};
  // The limit counts bytes written, not read: é and a fill the two places after three bytes of
  // input.
  std::vector<uint8_t> out(2);
  EXPECT_EQ(TranslateToCp437(Charset::kUtf8, text, out), 2u);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x82, 'a'}));
  const std::string ascii = "Quarterly statement";
  const std::vector<uint8_t> longText(ascii.begin(), ascii.end());
  std::vector<uint8_t> room(10);
  EXPECT_EQ(TranslateToCp437(Charset::kCp1252, longText, room), 10u);
  EXPECT_EQ(std::string(room.begin(), room.end()), "Quarterly ");
}

TEST(Charset, NamesAreFoundWithoutRegardToCase) {
  struct Case {
    const char* name;
    std::optional<Charset> expected;
  };
  // The whole name has to match: a mere beginning ("utf"), a trailing space or an extra digit
  // ("cp4370") finds nothing.
  const Case cases[] = {
      {"auto", Charset::kAuto},     {"AUTO", Charset::kAuto},
      {"cp1252", Charset::kCp1252}, {"Windows-1252", Charset::kCp1252},
      {"LATIN1", Charset::kLatin1}, {"iso-8859-1", Charset::kLatin1},
      {"UTF-8", Charset::kUtf8},    {"utf8", Charset::kUtf8},
      {"cp437", Charset::kCp437},   {"CP850", Charset::kCp850},
      {"Raw", Charset::kRaw},       {"", std::nullopt},
      {"utf", std::nullopt},        {"latin-1", std::nullopt},
      {"utf-8 ", std::nullopt},     {"cp4370", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CharsetByName(c.name), c.expected);
  }
  // Ties the published list to the lookup, so a name can't be offered and then not be found.
  for (const CharsetName& known : CharsetNames()) {
    EXPECT_EQ(CharsetByName(known.name), known.charset) << known.name;
  }
}

// The verdict over a document's texts, given in pieces as the reader meets them: a sequence
// split between two pieces counts whole, and one malformed or unfinished sequence anywhere makes
// the document cp1252.
TEST(Charset, EvidenceTellsUtf8FromCp1252) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    Charset verdict;
  };
  const Case cases[] = {
      {"nothing", {}, Charset::kCp1252},
      {"ASCII only", {"Munich", " 1,234.50"}, Charset::kCp1252},
      {"UTF-8", {"M\xC3\xBCnchen", "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80"}, Charset::kUtf8},
      {"a sequence split between pieces", {"M\xC3", "\xBCnchen"}, Charset::kUtf8},
      {"U+10FFFF and U+D7FF, the edges", {"\xF4\x8F\xBF\xBF\xED\x9F\xBF"}, Charset::kUtf8},
      {"cp1252", {"M\xFCnchen"}, Charset::kCp1252},
      {"UTF-8, then one cp1252 byte", {"M\xC3\xBCnchen", "caf\xE9"}, Charset::kCp1252},
      {"a lone continuation byte", {"\x80"}, Charset::kCp1252},
      {"an overlong form", {"\xC0\xAF"}, Charset::kCp1252},
      {"an overlong three-byte form", {"\xE0\x80\xAF"}, Charset::kCp1252},
      {"a surrogate", {"\xED\xA0\x80"}, Charset::kCp1252},
      {"beyond U+10FFFF", {"\xF4\x90\x80\x80"}, Charset::kCp1252},
      {"an unfinished sequence at the end", {"ok \xE2\x82"}, Charset::kCp1252},
      {"a lead byte cut short by ASCII", {"\xC3x"}, Charset::kCp1252},
      // ASCII is passed over a word at a time, and never inside a sequence.
      {"UTF-8 after a long ASCII stretch", {"Quarterly statement, M\xC3\xBCnchen"}, Charset::kUtf8},
      {"cp1252 after a long ASCII stretch", {"Quarterly statement, M\xFCnchen"}, Charset::kCp1252},
      {"a lead byte, then a long ASCII piece", {"M\xC3", "Quarterly statement"}, Charset::kCp1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Evidence carries over from one Add to the next, so a case needs a fresh one.
    Utf8Evidence evidence;
    for (const std::string& piece : c.pieces) {
      evidence.Add(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
    }
    EXPECT_EQ(evidence.Verdict(), c.verdict);
    EXPECT_EQ(SettledCharset(Charset::kAuto, evidence), c.verdict);
    // A set that was named stands whatever the evidence says, even when the texts are UTF-8.
    EXPECT_EQ(SettledCharset(Charset::kLatin1, evidence), Charset::kLatin1);
  }
}

// Short texts, as table cells are, are looked at in overlapping words: a byte beyond ASCII
// anywhere in a text of any length is seen. After a UTF-8 piece, one cp1252 byte makes the
// verdict cp1252, and a two-byte sequence in its place keeps it UTF-8.
TEST(Charset, EvidenceSeesEveryByteOfShortTexts) {
  for (size_t length = 1; length <= 20; ++length) {
    for (size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(::testing::Message() << "length " << length << ", at " << at);
      std::string text(length, 'x');
      text[at] = '\xFC';
      Utf8Evidence cp1252;
      // Without this UTF-8 piece the test would prove nothing: a missed 0xFC would leave plain
      // ASCII, whose verdict is cp1252 as well.
      cp1252.Add(std::span(reinterpret_cast<const uint8_t*>("\xC3\xBC"), 2));
      cp1252.Add(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
      EXPECT_EQ(cp1252.Verdict(), Charset::kCp1252);
      text.replace(at, 1, "\xC3\xBC");
      // Starts empty this time, so a sequence that went unseen would give cp1252 and fail.
      Utf8Evidence utf8;
      utf8.Add(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
      EXPECT_EQ(utf8.Verdict(), Charset::kUtf8);
    }
  }
}

}  // namespace
}  // namespace vorelkaw
