/*
 * Checks that CharsetDetector calls bytes UTF-8 only when they hold at least one multi-byte
 * sequence and nothing invalid, and cp1252 otherwise. A detector keeps its state between Feed
 * calls, so a text may arrive in pieces before Result is asked; Decided turns true once an invalid
 * byte has settled the answer.
 */
#include "charset/detection.h"

#include <gtest/gtest.h>

#include <string>

namespace vorelkaw {
namespace {

// The span only borrows the string's bytes; a temporary passed here lives until the Feed call
// around it has returned.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(CharsetDetection, Utf8OnlyForValidUtf8BeyondAscii) {
  struct Case {
    const char* what;
    std::string bytes;
    Charset expected;
  };
  const Case cases[] = {
      {"empty", "", Charset::kCp1252},
      {"ASCII",
       "plain text\x1B\x1D"
       "ABC\x1E",
       Charset::kCp1252},
      {"two bytes", "Caf\xC3\xA9", Charset::kUtf8},
      {"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x98\x80", Charset::kUtf8},
      {"a cp1252 letter", "Caf\xE9 au lait", Charset::kCp1252},
      {"a lone continuation",
       "a\x80"
       "b",
       Charset::kCp1252},
      {"an overlong form", "\xC0\xAF", Charset::kCp1252},
      {"an overlong three-byte form", "\xE0\x80\xAF", Charset::kCp1252},
      {"a surrogate", "\xED\xA0\x80", Charset::kCp1252},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Charset::kCp1252},
      {"cut off by the end", "Caf\xC3", Charset::kCp1252},
      {"valid, then a cp1252 byte", "\xC3\xA9 and \xE9", Charset::kCp1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharsetDetector detector;
    detector.Feed(Bytes(c.bytes));
    EXPECT_EQ(detector.Result(), c.expected);
  }
}

TEST(CharsetDetection, PiecesMayCutASequenceAnywhere) {
  const std::string text = "x\xF0\x9F\x98\x80y\xE2\x82\xAC";
  // The text has 9 bytes, so the cuts run from 0 to 9: both ends give one empty piece, and cut 3
  // parts F0 9F from 98 80.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    CharsetDetector detector;
    detector.Feed(Bytes(text.substr(0, cut)));
    detector.Feed(Bytes(text.substr(cut)));
    EXPECT_EQ(detector.Result(), Charset::kUtf8);
    EXPECT_FALSE(detector.Decided());
  }
  CharsetDetector detector;
  detector.Feed(Bytes("Caf\xE9 au lait"));
  EXPECT_TRUE(detector.Decided());  // nothing after it can make the bytes UTF-8
}

}  // namespace
}  // namespace vorelkaw
