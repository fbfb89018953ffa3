/*
 * Checks the record primitives by writing through Sink() into a file in the fixture's directory
 * and comparing the bytes read back. Written() closes the file before reading it, so buffered
 * bytes reach the file first, and no put may follow it without a Reopen(). The failure tests judge
 * the returned status instead, with a faulted platform or a closed file.
 */
#include "formats/wk1/record_output.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/wk1/worksheet_fixture.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::WriteFault;

using RecordOutput = WorksheetTest;

TEST_F(RecordOutput, WordsGoLowByteFirst) {
  ASSERT_EQ(PutWord(Sink(), 0x0406), ST_OK);
  // The cast turns -1 into 0xFFFF, so a signed value goes out in two's complement.
  ASSERT_EQ(PutWord(Sink(), static_cast<uint16_t>(int16_t{-1})), ST_OK);
  ASSERT_EQ(PutWord(Sink(), 0), ST_OK);
  EXPECT_BYTES(Written(), "06 04  ff ff  00 00");
}

TEST_F(RecordOutput, ByteKeepsOnlyTheLowEightBits) {
  ASSERT_EQ(PutByte(Sink(), 0x0127), ST_OK);
  ASSERT_EQ(PutByte(Sink(), 0xFF), ST_OK);
  EXPECT_BYTES(Written(), "27 ff");
}

TEST_F(RecordOutput, DoublesAreBinary64LeastSignificantByteFirst) {
  ASSERT_EQ(PutDouble(Sink(), 1.0), ST_OK);
  ASSERT_EQ(PutDouble(Sink(), -2048.5), ST_OK);  // 0xC0A0010000000000
  ASSERT_EQ(PutDouble(Sink(), 0.1), ST_OK);      // 0x3FB999999999999A
  EXPECT_BYTES(Written(),
               "00 00 00 00 00 00 f0 3f\n"
               "00 00 00 00 00 01 a0 c0\n"
               "9a 99 99 99 99 99 b9 3f");
}

// An empty count, or a negative one for zeros, succeeds and adds nothing: the expected bytes start
// directly with "abc".
TEST_F(RecordOutput, ZerosAndBytesOfAnyCount) {
  ASSERT_EQ(PutZeros(Sink(), 0), ST_OK);
  ASSERT_EQ(PutZeros(Sink(), -3), ST_OK);
  ASSERT_EQ(PutBytes(Sink(), "x", 0), ST_OK);
  ASSERT_EQ(PutBytes(Sink(), "abc", 3), ST_OK);
  // More than one zero block, and more than the file layer's buffer.
  ASSERT_EQ(PutZeros(Sink(), 313), ST_OK);
  ASSERT_EQ(PutZeros(Sink(), 3 * kZeroBlockSize + 7), ST_OK);
  ASSERT_EQ(PutZeros(Sink(), 2100), ST_OK);
  EXPECT_EQ(Written(), "abc" + std::string(313 + 3 * kZeroBlockSize + 7 + 2100, '\0'));
}

TEST_F(RecordOutput, RecordHeaderIsOpcodeThenLength) {
  ASSERT_EQ(PutRecordHeader(Sink(), 0x96, 0x01B7), ST_OK);
  EXPECT_BYTES(Written(), "96 00 b7 01");
}

TEST_F(RecordOutput, FailedOrShortWriteIsAWriteError) {
  struct Case {
    const char* name;
    StatusCode (*put)(const RecordSink&);
  };
  const Case cases[] = {
      {"word", [](const RecordSink& s) { return PutWord(s, 0x1234); }},
      {"byte", [](const RecordSink& s) { return PutByte(s, 1); }},
      {"zeros", [](const RecordSink& s) { return PutZeros(s, 600); }},
      {"bytes", [](const RecordSink& s) { return PutBytes(s, "abcd", 4); }},
      {"double", [](const RecordSink& s) { return PutDouble(s, 1.0); }},
      {"header", [](const RecordSink& s) { return PutRecordHeader(s, 1, 0); }},
  };
  for (WriteFault how : {WriteFault::kShort, WriteFault::kError, WriteFault::kNoSpace}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " fault " << static_cast<int>(how));
      // A fresh file for each pair of fault and primitive starts with an empty buffer, so the 2047
      // zeros below leave exactly one free byte.
      Reopen();
      // Leave room for one byte: the primitive's first byte fills the buffer, whose write to
      // the platform then fails.
      ASSERT_EQ(PutZeros(Sink(), kBufferedBytes - 1), ST_OK);
      platform.FailAt(Call::kWrite, 1, true, how);
      EXPECT_EQ(c.put(Sink()), ST_WRITE_ERROR);
      // Cleared here so that the next Reopen() closes and opens without the fault.
      platform.ClearFaults();
    }
  }
}

TEST_F(RecordOutput, WriteWithoutAnOpenFileIsAWriteError) {
  ASSERT_EQ(files.BufClose(output), 0);
  // The fixture takes a negative handle as no open file. Even a zero-length PutBytes is refused
  // then, though it succeeds on an open file.
  output = -1;
  EXPECT_EQ(PutWord(Sink(), 1), ST_WRITE_ERROR);
  EXPECT_EQ(PutBytes(Sink(), "", 0), ST_WRITE_ERROR);
}

}  // namespace
}  // namespace vorelkaw
