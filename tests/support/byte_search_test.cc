#include "support/byte_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vorelkaw {
namespace {

struct SearchCase {
  const char* what;
  size_t stopAt;  // where the stop byte is put; past `count` for none within the search
  size_t count;
};

// Around the switch from the byte loop to the library search, and beyond it.
constexpr SearchCase kSearchCases[] = {
    {"nothing to search", 0, 0},
    {"first byte", 0, 5},
    {"last byte of a short search", 4, 5},
    {"last byte of the loop", 15, 40},
    {"first byte after the loop", 16, 40},
    {"far into the library search", 39, 40},
    {"just past the count", 5, 5},
    {"absent from a long search", 100, 40},
    {"loop only, absent", 100, 16},
    {"past the count of a long search", 40, 40},
    {"last byte of the first word", 7, 40},
    {"first byte of the second word", 8, 40},
    {"one short of a word", 6, 7},
    {"after the words, in the byte loop", 13, 14},
    {"last byte of the third word", 23, 40},
    {"first byte after the words", 24, 40},
    {"after three words' reach, in the byte loop", 21, 22},
};

TEST(ByteSearch, FindsAndCopiesThroughTheFirstStopAsTheLibraryDoes) {
  for (const SearchCase& c : kSearchCases) {
    SCOPED_TRACE(c.what);
    // Bytes next to ESC in value, where a borrow between bytes could be mistaken for a match.
    std::string text(64, '\x1a');
    for (size_t i = 1; i < text.size(); i += 2) text[i] = '\x9b';
    if (c.stopAt + 1 < text.size()) {
      text[c.stopAt] = '\x1b';
      text[c.stopAt + 1] = '\x1b';  // a later one is never taken
    }
    const void* expected = std::memchr(text.data(), '\x1b', c.count);
    EXPECT_EQ(FindByte(text.data(), c.count, '\x1b'), expected);
    std::string writableCopy = text;
    char* writable = writableCopy.data();
    EXPECT_EQ(FindByte(writable, c.count, '\x1b'),
              expected != nullptr ? writable + (static_cast<const char*>(expected) - text.data())
                                  : nullptr);

    // The near search answers only for a stop among the first kWordSearch bytes.
    const size_t near = NearLengthThroughByte(text.data(), c.count, '\x1b');
    const bool isNear = expected != nullptr && c.stopAt < kWordSearch;
    EXPECT_EQ(near, isNear ? c.stopAt + 1 : 0);
    EXPECT_EQ(LengthThroughByte(text.data(), c.count, '\x1b'),
              expected != nullptr ? c.stopAt + 1 : 0);

    std::string copied(64, '-');
    const size_t through = CopyThroughByte(copied.data(), text.data(), c.count, '\x1b');
    if (expected == nullptr) {
      EXPECT_EQ(through, 0u);
    } else {
      const auto wanted = static_cast<size_t>(static_cast<const char*>(expected) - text.data()) + 1;
      EXPECT_EQ(through, wanted);
      EXPECT_EQ(copied.substr(0, wanted), text.substr(0, wanted));
      // What is written after the stop byte is the input's, and nothing past the count is.
      EXPECT_EQ(copied.substr(c.count), std::string(64 - c.count, '-'));
      for (size_t i = 0; i < c.count; ++i) {
        if (copied[i] != '-') {
          EXPECT_EQ(copied[i], text[i]) << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorelkaw
