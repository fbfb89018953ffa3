/*
 * Checks how a character given by its hex code gets into the text. HexByte decodes the two digits;
 * an ACS escape carries such digits and a count of following bytes to drop, since they stand in
 * for the character. The fixture tests send whole documents through ReadRunning and compare the
 * lines that reach the sink.
 */
#include "reader/character_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::Cells;
using testing::DocBuilder;

TEST(HexByte, ReadsTwoDigitsOfEitherCase) {
  struct Case {
    const char* text;
    StatusCode status;
    uint8_t byte;
  };
  // The first two characters decide: "419" gives 0x41 and its 9 is ignored, while a blank, a sign
  // or a missing digit fails.
  const Case cases[] = {
      {"41", ST_OK, 0x41},       {"0a", ST_OK, 10},         {"0A", ST_OK, 10},
      {"fF", ST_OK, 0xFF},       {"00", ST_OK, 0},          {"419", ST_OK, 0x41},
      {"G0", ST_BAD_NTB_HEX, 0}, {"0g", ST_BAD_NTB_HEX, 0}, {"4", ST_BAD_NTB_HEX, 0},
      {"", ST_BAD_NTB_HEX, 0},   {" 4", ST_BAD_NTB_HEX, 0}, {"-1", ST_BAD_NTB_HEX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint8_t byte = 0;
    ASSERT_EQ(HexByte(c.text, byte), c.status);
    if (c.status == ST_OK) {
      EXPECT_EQ(byte, c.byte);
    }
  }
}

class SpecialCharTest : public testing::ReaderTest {};

TEST_F(SpecialCharTest, AppendsTheCharacterAndDropsTheBytesThatStandForIt) {
  struct Case {
    const char* name;
    DocBuilder doc;
    Cells cells;
  };
  // Bold codes, acted on in the same cycle as the ACS, fill the first buffer so that the bytes
  // the ACS drops (bytes 2044 to 2049) lie on both sides of its refill.
  DocBuilder acrossRefill;
  // Each pair is two codes of 6 bytes, so 169 pairs make 2028 bytes. The five p's and the 10-byte
  // ACS bring that to 2043, which puts the six dots at bytes 2044 to 2049.
  for (int i = 0; i < 169; ++i) acrossRefill.Bbt().Ebt();
  acrossRefill.Text("ppppp").Acs("41", 6).Text("......y").Hnl();
  const Case cases[] = {
      {"skip 1", DocBuilder().Text("x").Acs("41", 1).Text("Zy").Hnl(), {"line w9 a0 \"xAy\""}},
      {"skip 0", DocBuilder().Text("x").Acs("41", 0).Text("y").Hnl(), {"line w9 a0 \"xAy\""}},
      {"byte 0 adds nothing",
       DocBuilder().Text("x").Acs("00", 0).Text("y").Hnl(),
       {"line w9 a0 \"xy\""}},
      {"skipped bytes are not examined",
       DocBuilder().Acs("e9", 5).Raw("\x1b\x1dHNL").Text("!").Hnl(),
       {"line w9 a0 \"\xe9!\""}},
      {"skipped bytes across a refill", acrossRefill, {"line w9 a0 \"pppppAy\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.Clear();
    ASSERT_EQ(ReadRunning(c.doc), ST_END_OF_INPUT);
    EXPECT_EQ(sink.LineLog(), c.cells);
  }
}

TEST_F(SpecialCharTest, FailsOnBadHexAndOnBytesPastTheEnd) {
  EXPECT_EQ(ReadRunning(DocBuilder().Acs("4", 0).Hnl()), ST_BAD_NTB_HEX);
  // The count of 20 runs past the two bytes left, so the input ends inside the skip.
  EXPECT_EQ(ReadRunning(DocBuilder().Acs("41", 20).Text("ab")), ST_END_OF_INPUT);
  EXPECT_EQ(sink.Count(testing::SinkOp::kPutLine), 0);
}

}  // namespace
}  // namespace vorelkaw
