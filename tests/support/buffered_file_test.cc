/*
 * Checks a layer of buffered files by driving it against files in a temporary directory, through a
 * platform that logs raw calls and fails chosen ones. A typical test opens a handle, moves bytes
 * through the buffer, and then compares what the caller received with what the platform was asked
 * to do. Faults are armed with FailAt just before the step meant to meet them, and cleared where
 * later steps must succeed. Written bytes may wait in the buffer, so output is closed before its
 * file is read back. Counts of live blocks, open handles and table capacity show whether a path,
 * failed ones included, gave back what it took.
 */
#include "support/buffered_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::FaultPlatform;
using testing::RawCall;
using testing::TempDir;
using testing::WriteFault;

// The members are destroyed in reverse order, so the layer goes before the platform. That order
// matters because the layer's destructor still flushes, closes and frees through the platform.
class BufferedFileTest : public ::testing::Test {
 protected:
  // Filters the platform's log and keeps its order, so a result can be compared as a sequence. In
  // the entries used here, argument is the byte count of a read or write and the offset of a seek.
  std::vector<RawCall> Calls(Call call) const {
    std::vector<RawCall> found;
    for (const RawCall& raw : platform.Log()) {
      if (raw.call == call) found.push_back(raw);
    }
    return found;
  }
  // Writes data with a single BufWrite and reads the file back after the close, as a short output
  // reaches the file only then. The count is an int16_t, so data must stay within 32767 bytes. The
  // checks are EXPECT rather than ASSERT because a fatal gtest assertion needs a function that
  // returns void.
  std::string WriteThrough(const std::string& data) {
    const std::string name = dir.File("out");
    BufferedFile file = files.BufOpen(name.c_str(), 1);
    EXPECT_GE(file, 0);
    EXPECT_EQ(files.BufWrite(file, data.data(), static_cast<int16_t>(data.size())),
              static_cast<int16_t>(data.size()));
    EXPECT_EQ(files.BufClose(file), 0);
    return testing::ReadFile(name);
  }

  TempDir dir;
  FaultPlatform platform;
  FileLayer files{platform};
};

// Nine files stay open at once, so the table has to grow past two steps of four. The capacity must
// fall back to 0 once the last of them is closed.
TEST_F(BufferedFileTest, TableGrowsInStepsOfFourAndGoesWithTheLastClose) {
  testing::WriteFile(dir.File("in"), "x");
  std::vector<BufferedFile> open;
  for (int i = 0; i < 9; ++i) {
    const int16_t before = files.TableCapacity();
    BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
    ASSERT_GE(file, 0);
    // A handle inside the table leaves the capacity alone; otherwise it grows by the fewest steps
    // of four that make room for the handle. With before 4 and handle 4 the step is 4 * (4 / 4),
    // giving 8; with before 0 and handle 5 it is 4 * (9 / 4), giving 8 as well.
    const int16_t expected =
        file < before ? before : static_cast<int16_t>(before + 4 * ((file - before + 4) / 4));
    EXPECT_EQ(files.TableCapacity(), expected) << "handle " << file;
    EXPECT_EQ(files.TableCapacity() % 4, 0);
    open.push_back(file);
  }
  EXPECT_EQ(files.OpenFiles(), 9);
  for (BufferedFile file : open) EXPECT_EQ(files.BufClose(file), 0);
  EXPECT_EQ(files.TableCapacity(), 0);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST_F(BufferedFileTest, ReadsByteByByteToTheEnd) {
  testing::WriteFile(dir.File("in"), std::string(5000, 'a') + "z");
  BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
  ASSERT_GE(file, 0);
  std::string got;
  char byte = 0;
  while (files.BufRead(file, &byte, 1) == 1) got.push_back(byte);
  EXPECT_EQ(got, std::string(5000, 'a') + "z");
  EXPECT_EQ(files.BufRead(file, &byte, 1), 0);
  // The end of the file is no bad handle.
  EXPECT_EQ(files.BufLastError(), BE_READ);
  // The platform was asked for whole buffers only: 2048, 2048, 904, then the end.
  std::vector<int64_t> results;
  for (const RawCall& raw : Calls(Call::kRead)) {
    EXPECT_EQ(raw.argument, kFileBufferSize);
    results.push_back(raw.result);
  }
  // The file has 5001 bytes, so 905 are left after two full buffers. One 0 belongs to the BufRead
  // that ended the loop and the other to the extra BufRead after it: reading on at the end asks
  // the platform again.
  EXPECT_EQ(results, (std::vector<int64_t>{2048, 2048, 905, 0, 0}));
  EXPECT_EQ(files.BufRead(file, &byte, 0), 0);
  EXPECT_EQ(files.BufClose(file), 0);
}

TEST_F(BufferedFileTest, ReadUntilStopsAfterTheStopByteTheLimitOrTheEnd) {
  // Runs that straddle a buffer boundary come out whole.
  const std::string data = std::string(2040, 'a') + "\x1b" + std::string(20, 'b') + "\x1b" + "tail";
  testing::WriteFile(dir.File("in"), data);
  BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
  char got[4096];
  EXPECT_EQ(files.BufReadUntil(file, got, 4000, '\x1b'), 2041);
  EXPECT_EQ(std::string(got, 2041), data.substr(0, 2041));
  // The limit cuts the run short without losing its rest: 5 of the 20 letters are taken here, and
  // the next call delivers the other 15 and the stop byte. That call starts at offset 2046, so 2
  // of its 16 bytes come from the first buffer and 14 from the second.
  EXPECT_EQ(files.BufReadUntil(file, got, 5, '\x1b'), 5);
  EXPECT_EQ(files.BufReadUntil(file, got, 100, '\x1b'), 16);
  EXPECT_EQ(got[15], '\x1b');
  EXPECT_EQ(files.BufReadUntil(file, got, 100, '\x1b'), 4);
  EXPECT_EQ(std::string(got, 4), "tail");
  EXPECT_EQ(files.BufReadUntil(file, got, 100, '\x1b'), 0);
  EXPECT_EQ(files.BufLastError(), BE_READ);
  EXPECT_EQ(files.BufClose(file), 0);
}

struct TakeCase {
  const char* what;
  int16_t skip;  // bytes read with BufReadUntil first (0: the buffer is still empty)
  // The stop byte counts toward the limit. From offset 1 the run is 28 letters and the stop byte,
  // so a limit of 29 takes all 29 bytes and a limit of 28 takes none.
  int16_t limit;
  int16_t taken;  // what BufTakeThrough and BufSpanThrough answer
};

// The document: a run of 30 bytes at 0, of 2 at 30, of 2040 at 32 that crosses the first
// buffer's end, then "tail" without a stop byte.
constexpr TakeCase kTakeCases[] = {
    {"nothing buffered yet", 0, 100, 0},
    {"a run past the byte loop", 1, 100, 29},
    {"the limit comes first", 1, 29, 29},
    {"the limit comes before the stop", 1, 28, 0},
    {"a short run", 30, 100, 2},
    {"a limit of 0", 30, 0, 0},
    {"a negative limit", 30, -1, 0},
    {"the stop lies in the next buffer", 32, 4000, 0},
    {"no stop before the end", 2072, 100, 0},
};

// BufSpanThrough's bytes copied out, so that both calls can be checked alike.
int16_t SpanThrough(FileLayer& files, BufferedFile file, char* destination, int16_t limit) {
  char* start = nullptr;
  const int16_t taken = files.BufSpanThrough(file, limit, '\x1b', start);
  // An answer of 0 leaves start unread, so a call that delivers nothing also leaves the
  // destination as it was.
  if (taken > 0) std::memcpy(destination, start, static_cast<size_t>(taken));
  return taken;
}

TEST_F(BufferedFileTest, TakeAndSpanThroughDeliverOnlyARunThatEndsInTheBuffer) {
  // The stop byte and the "b" after it are separate literals because a hex escape takes in as many
  // hex digits as follow, and "b" is one.
  const std::string data =
      std::string(29, 'a') + "\x1b" + "b\x1b" + std::string(2039, 'c') + "\x1b" + "tail";
  testing::WriteFile(dir.File("in"), data);
  for (const bool inPlace : {false, true}) {
    for (const TakeCase& c : kTakeCases) {
      SCOPED_TRACE(std::string(c.what) + (inPlace ? ", in place" : ", copied"));
      // A fresh handle for each case starts with an empty buffer, which the case with a skip of 0
      // depends on.
      BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
      char got[4096];
      int16_t done = 0;
      // One call may not cover the skip, since BufReadUntil ends at each stop byte: a skip of 2072
      // takes steps of 30, 2 and 2040. The assertion on step keeps a failed read from looping
      // forever.
      while (done < c.skip) {
        const int16_t step =
            files.BufReadUntil(file, got, static_cast<int16_t>(c.skip - done), '\x1b');
        ASSERT_GT(step, 0);
        done = static_cast<int16_t>(done + step);
      }
      const int reads = platform.CallCount(Call::kRead);
      // Wipes what the skipping reads left in the array, so that old bytes cannot pass for
      // delivered ones.
      std::memset(got, '-', sizeof got);
      const int16_t taken = inPlace ? SpanThrough(files, file, got, c.limit)
                                    : files.BufTakeThrough(file, got, c.limit, '\x1b');
      EXPECT_EQ(taken, c.taken);
      // Neither call may refill the buffer. A run that is not complete in it is answered with 0,
      // and the caller has to fall back on BufReadUntil.
      EXPECT_EQ(platform.CallCount(Call::kRead), reads);
      EXPECT_EQ(std::string(got, static_cast<size_t>(c.taken)),
                data.substr(static_cast<size_t>(c.skip), static_cast<size_t>(c.taken)));
      // An answer of 0 must not move the position, and any other answer moves it by exactly the
      // bytes delivered.
      EXPECT_EQ(files.BufTell(file), c.skip + c.taken);
      // What follows comes as if the bytes had been read with BufReadUntil.
      const std::string rest = data.substr(static_cast<size_t>(c.skip + c.taken));
      std::string after;
      int16_t step = 0;
      while ((step = files.BufReadUntil(file, got, 4000, '\x1b')) > 0) {
        after.append(got, static_cast<size_t>(step));
      }
      EXPECT_EQ(after, rest);
      EXPECT_EQ(files.BufClose(file), 0);
    }
  }
}

TEST_F(BufferedFileTest, TakeAndSpanThroughLeaveAWritingOrClosedFileAlone) {
  const std::string name = dir.File("out");
  BufferedFile file = files.BufOpen(name.c_str(), 1);
  // The pending output holds a stop byte, so a search of the buffer that ignored its direction
  // would find a run to deliver.
  ASSERT_EQ(files.BufWrite(file, "ab\x1b", 3), 3);
  // Room past the limit of 16: the optimiser cannot see that nothing is copied, and would warn
  // of the word-wide copy's last step running past a buffer of exactly that size.
  char got[32];
  EXPECT_EQ(files.BufTakeThrough(file, got, 16, '\x1b'), 0);
  EXPECT_EQ(SpanThrough(files, file, got, 16), 0);
  EXPECT_EQ(files.BufTell(file), 3);
  EXPECT_EQ(files.BufClose(file), 0);
  EXPECT_EQ(testing::ReadFile(name), "ab\x1b");
  // A closed or negative handle is answered with 0 here, the same as having no run to deliver,
  // whereas BufRead answers a closed handle with -1.
  EXPECT_EQ(files.BufTakeThrough(file, got, 16, '\x1b'), 0);
  EXPECT_EQ(files.BufTakeThrough(-1, got, 16, '\x1b'), 0);
  EXPECT_EQ(SpanThrough(files, file, got, 16), 0);
  EXPECT_EQ(SpanThrough(files, -1, got, 16), 0);
}

TEST_F(BufferedFileTest, ReadUntilReportsAFailureMetAfterAPartialCopy) {
  testing::WriteFile(dir.File("in"), std::string(3000, 'a'));
  BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
  char got[4096];
  platform.FailAt(Call::kRead, 2);  // the refill after the first buffer
  // The first 2048 bytes had already been found when the refill failed, yet the answer is -1 and
  // not a short count, so a caller cannot mistake the failure for the end of the file.
  EXPECT_EQ(files.BufReadUntil(file, got, 4000, '\x1b'), -1);
  EXPECT_EQ(files.BufLastError(), BE_READ);
  EXPECT_EQ(files.BufClose(file), 0);
}

// A look at what a file begins with takes one read, and the bytes looked at are still the next
// to be read.
TEST_F(BufferedFileTest, FillShowsTheBufferWithoutDeliveringIt) {
  const std::string data = std::string(2048, 'a') + "tail";
  testing::WriteFile(dir.File("in"), data);
  BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
  char* start = nullptr;
  EXPECT_EQ(files.BufFill(file, start), 2048);
  EXPECT_EQ(std::string(start, 2048), data.substr(0, 2048));
  EXPECT_EQ(files.BufFill(file, start), 2048);  // a full buffer is not read again
  EXPECT_EQ(platform.CallCount(Call::kRead), 1);
  EXPECT_EQ(files.BufTell(file), 0);
  std::string read(data.size(), '\0');
  // The read takes the 2048 bytes already shown and then refills for the last 4, which gives 2052
  // in one call.
  EXPECT_EQ(files.BufRead(file, read.data(), static_cast<int16_t>(read.size())), 2052);
  EXPECT_EQ(read, data);
  EXPECT_EQ(files.BufFill(file, start), 0);  // the end
  // FailAt counts from the moment it is armed: earlier reads have already gone through, and 1
  // still means the next one. This sets a failed fill, -1, apart from the end of the file, 0.
  platform.FailAt(Call::kRead, 1);
  EXPECT_EQ(files.BufFill(file, start), -1);
  EXPECT_EQ(files.BufLastError(), BE_READ);
  EXPECT_EQ(files.BufClose(file), 0);
}

TEST_F(BufferedFileTest, SeekToTheEndGivesTheSizeAndBackToTheStartTheFirstByte) {
  testing::WriteFile(dir.File("in"), "hello");
  BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
  // The last argument is the origin: 2 counts from the end, 0 from the start and 1 from the
  // current position.
  EXPECT_EQ(files.BufSeek(file, 0, 2), 5);
  EXPECT_EQ(files.BufSeek(file, 0, 0), 0);
  char byte = 0;
  EXPECT_EQ(files.BufRead(file, &byte, 1), 1);
  EXPECT_EQ(byte, 'h');
  // A relative seek counts from the logical position, 1 after one byte was read, and not from the
  // platform's, which the buffered read has already moved further. So 1 + 2 gives 3, the second
  // "l".
  EXPECT_EQ(files.BufSeek(file, 2, 1), 3);
  EXPECT_EQ(files.BufRead(file, &byte, 1), 1);
  EXPECT_EQ(byte, 'l');
  EXPECT_EQ(files.BufClose(file), 0);
}

TEST_F(BufferedFileTest, InputIsOpenedReadOnly) {
  const std::string name = dir.File("readonly");
  testing::WriteFile(name, "data");
  // Without write permission, an open that also asked for writing would be refused. The check has
  // no force when run as root, who passes such permission checks.
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  BufferedFile file = files.BufOpen(name.c_str(), 0);
  ASSERT_GE(file, 0);
  char byte = 0;
  EXPECT_EQ(files.BufRead(file, &byte, 1), 1);
  EXPECT_EQ(files.BufClose(file), 0);
}

TEST_F(BufferedFileTest, MissingInputFailsWithOpenReason) {
  EXPECT_EQ(files.BufOpen(dir.File("missing").c_str(), 0), -1);
  EXPECT_EQ(files.BufLastError(), BE_OPEN);
  EXPECT_EQ(files.TableCapacity(), 0);
}

TEST_F(BufferedFileTest, FullBufferGoesOutAtOnceAndCloseWritesNothingMore) {
  const std::string data(2048, 'q');
  EXPECT_EQ(WriteThrough(data), data);
  const std::vector<RawCall> writes = Calls(Call::kWrite);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].argument, 2048);
  // The first write moved the platform's position to the logical one, 0, before buffering.
  const std::vector<RawCall> seeks = Calls(Call::kSeek);
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].argument, 0);
}

TEST_F(BufferedFileTest, SmallWriteGoesOutAtClose) {
  EXPECT_EQ(WriteThrough("0123456789"), "0123456789");
  const std::vector<RawCall> writes = Calls(Call::kWrite);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].argument, 10);
}

TEST_F(BufferedFileTest, LargeWritesArriveWholeInBufferSizedPieces) {
  std::string data;
  for (int i = 0; i < 5000; ++i) data.push_back(static_cast<char>('a' + i % 26));
  EXPECT_EQ(WriteThrough(data), data);
  std::vector<int64_t> sizes;
  for (const RawCall& raw : Calls(Call::kWrite)) sizes.push_back(raw.argument);
  // 5000 is two full buffers of 2048 and a rest of 904, which goes out at the close.
  EXPECT_EQ(sizes, (std::vector<int64_t>{2048, 2048, 904}));
}

// A large output is handed to the device as it grows, every 256 KiB, so that its closing sync
// waits for the last stretch only; the bytes are the same.
TEST_F(BufferedFileTest, LargeOutputStartsSyncingEveryQuarterMebibyte) {
  const std::string name = dir.File("large");
  BufferedFile file = files.BufOpen(name.c_str(), 1);
  ASSERT_GE(file, 0);
  std::string data;
  for (int i = 0; i < 600 * 1024; ++i) data.push_back(static_cast<char>('a' + i % 23));
  std::vector<int> startedAt;
  for (size_t at = 0; at < data.size(); at += 1000) {
    const auto count = static_cast<int16_t>(std::min<size_t>(1000, data.size() - at));
    ASSERT_EQ(files.BufWrite(file, data.data() + at, count), count);
    // Notes the offset at the end of the BufWrite during which the count of started syncs rose.
    if (platform.StartedSyncs() > static_cast<int>(startedAt.size())) {
      startedAt.push_back(static_cast<int>(at + count));
    }
  }
  EXPECT_EQ(files.BufClose(file), 0);
  // Each request follows the first full buffer that reaches a multiple of 256 KiB.
  EXPECT_EQ(startedAt, (std::vector<int>{262144 + 856, 524288 + 712}));
  EXPECT_EQ(testing::ReadFile(name), data);
}

TEST_F(BufferedFileTest, FailedWritesReportTheirReason) {
  struct Case {
    WriteFault how;
    int16_t expectedResult;  // of the BufWrite that fills the buffer
    int16_t reason;
  };
  // A short write counts as a full disk, as does the platform's own report of no space; only a
  // plain error gives BE_WRITE.
  const Case cases[] = {
      {WriteFault::kError, -1, BE_WRITE},
      {WriteFault::kNoSpace, -1, BE_DISK_FULL},
      {WriteFault::kShort, -1, BE_DISK_FULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    BufferedFile file = files.BufOpen(dir.File("out").c_str(), 1);
    platform.FailAt(Call::kWrite, 1, false, c.how);
    const std::string data(2048, 'x');
    EXPECT_EQ(files.BufWrite(file, data.data(), 2048), c.expectedResult);
    EXPECT_EQ(files.BufLastError(), c.reason);
    (void)files.BufClose(file);
    platform.ClearFaults();
  }
}

TEST_F(BufferedFileTest, ShortWriteIsAFailureEvenWhenItsCountMatchesTheRequest) {
  BufferedFile file = files.BufOpen(dir.File("out").c_str(), 1);
  const std::string data(2048, 'x');
  EXPECT_EQ(files.BufWrite(file, data.data(), 1024), 1024);
  // The second half fills the buffer; the platform takes only 1024 of its 2048 bytes.
  platform.FailAt(Call::kWrite, 1, false, WriteFault::kShort);
  // The platform's 1024 equals this call's own count, so the result must be held against the 2048
  // bytes handed over, or half a buffer would be lost unnoticed.
  EXPECT_EQ(files.BufWrite(file, data.data(), 1024), -1);
  EXPECT_EQ(files.BufLastError(), BE_DISK_FULL);
  (void)files.BufClose(file);
}

TEST_F(BufferedFileTest, ShortOrFailedFlushAtCloseIsAFailure) {
  for (WriteFault how : {WriteFault::kShort, WriteFault::kError}) {
    BufferedFile file = files.BufOpen(dir.File("out").c_str(), 1);
    // Ten bytes do not fill the buffer, so the close makes the first platform write and is the one
    // to meet the fault.
    EXPECT_EQ(files.BufWrite(file, "0123456789", 10), 10);
    platform.FailAt(Call::kWrite, 1, false, how);
    EXPECT_EQ(files.BufClose(file), -1);
    platform.ClearFaults();
  }
  // The close reports -1 but still gives up the record, the table and the handle, so a caller has
  // nothing left to release.
  EXPECT_EQ(files.TableCapacity(), 0);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(platform.OpenHandles(), 0);
}

TEST_F(BufferedFileTest, ShortFlushIsAFailureForEveryCallerThatFlushes) {
  // Four calls that must push pending output out before doing their own work. They return
  // different integer types, which int64_t holds without loss.
  const std::function<int64_t(BufferedFile)> callers[] = {
      [&](BufferedFile file) { return files.BufFlush(file); },
      [&](BufferedFile file) { return files.BufSeek(file, 0, 0); },
      [&](BufferedFile file) { return files.BufSync(file); },
      [&](BufferedFile file) {
        // Reading from a file with pending output flushes first, so the failed flush shows up as
        // the result of BufRead.
        char byte = 0;
        return files.BufRead(file, &byte, 1);
      },
  };
  for (size_t caller = 0; caller < std::size(callers); ++caller) {
    SCOPED_TRACE(caller);
    BufferedFile file = files.BufOpen(dir.File("out").c_str(), 1);
    EXPECT_EQ(files.BufWrite(file, "0123456789", 10), 10);
    platform.FailAt(Call::kWrite, 1, false, WriteFault::kShort);  // takes 5 of the 10
    EXPECT_EQ(callers[caller](file), -1);
    EXPECT_EQ(files.BufLastError(), BE_DISK_FULL);
    platform.ClearFaults();
    (void)files.BufClose(file);
  }
}

TEST_F(BufferedFileTest, AttachedHandleIsWrittenAndLeftOpen) {
  const int handle = platform.CreateExclusive(dir.File("reserved").c_str());
  ASSERT_GE(handle, 0);
  BufferedFile file = files.BufAttach(handle);
  ASSERT_GE(file, 0);
  EXPECT_EQ(files.BufWrite(file, "abc", 3), 3);
  // The close flushes the three bytes and frees the layer's record, but does not close a handle
  // that came in through BufAttach.
  EXPECT_EQ(files.BufClose(file), 0);
  EXPECT_EQ(testing::ReadFile(dir.File("reserved")), "abc");
  EXPECT_EQ(platform.OpenHandles(), 1) << "the handle is the caller's to close";
  EXPECT_EQ(platform.Close(handle), 0);
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

TEST_F(BufferedFileTest, PositionsPassFourGigabytes) {
  // Above 2^32, so a position cut to 32 bits would show. The byte at 4999999999 is "h", as the
  // remainder by 26 is 7; cut to 32 bits the offset would be 705032703, which gives "l". The bytes
  // are computed from their offset, so no file of this size is needed.
  constexpr int64_t kSize = 5'000'000'000;
  platform.ServeVirtualDocument(dir.File("huge"), kSize, [](int64_t offset, char* to, int count) {
    for (int i = 0; i < count; ++i) to[i] = static_cast<char>('a' + (offset + i) % 26);
  });
  BufferedFile file = files.BufOpen(dir.File("huge").c_str(), 0);
  ASSERT_GE(file, 0);
  EXPECT_EQ(files.BufSeek(file, 0, 2), kSize);
  EXPECT_EQ(files.BufSeek(file, kSize - 1, 0), kSize - 1);
  char byte = 0;
  EXPECT_EQ(files.BufRead(file, &byte, 1), 1);
  EXPECT_EQ(byte, static_cast<char>('a' + (kSize - 1) % 26));
  EXPECT_EQ(files.BufTell(file), kSize);
  EXPECT_EQ(files.BufRead(file, &byte, 1), 0);
  EXPECT_EQ(files.BufClose(file), 0);
}

TEST_F(BufferedFileTest, FailedCloseStillReleasesTheRecord) {
  BufferedFile file = files.BufOpen(dir.File("out").c_str(), 1);
  platform.FailAt(Call::kClose, 1);
  EXPECT_EQ(files.BufClose(file), -1);
  EXPECT_EQ(files.BufLastError(), BE_CLOSE);
  // The record must go even though the platform's close failed, as the caller cannot close the
  // same handle again.
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

TEST_F(BufferedFileTest, NoMemoryForTableOrBufferClosesTheHandle) {
  // The order matters: the first pass leaves no table behind, so in the second pass the table is
  // again the first allocation and the buffer the second.
  for (int failing : {1, 2}) {  // 1: the table, 2: the buffer
    SCOPED_TRACE(failing);
    platform.FailAt(Call::kGlobalAlloc, failing);
    EXPECT_EQ(files.BufOpen(dir.File("out").c_str(), 1), -1);
    EXPECT_EQ(files.BufLastError(), BE_NO_MEMORY);
    EXPECT_EQ(platform.OpenHandles(), 0);
    EXPECT_EQ(files.OpenFiles(), 0);
    platform.ClearFaults();
  }
  // Not necessarily 0, because the failed buffer allocation can leave the grown table in files.
  // The inner layer is therefore measured against this count.
  const int before = platform.LiveBlocks();
  {
    // A table grown for an open whose buffer could not be had goes with the layer.
    FileLayer layer(platform);
    platform.FailAt(Call::kGlobalAlloc, 2);
    EXPECT_EQ(layer.BufOpen(dir.File("out").c_str(), 1), -1);
    platform.ClearFaults();
  }
  EXPECT_EQ(platform.LiveBlocks(), before);
  // A later open works and the layer cleans up completely.
  BufferedFile file = files.BufOpen(dir.File("out").c_str(), 1);
  ASSERT_GE(file, 0);
  EXPECT_EQ(files.BufClose(file), 0);
  // The last close also frees a table left over from the failed opens above.
  EXPECT_EQ(platform.LiveBlocks(), 0);
}

TEST_F(BufferedFileTest, ReadFailureAndBadHandle) {
  testing::WriteFile(dir.File("in"), "abc");
  BufferedFile file = files.BufOpen(dir.File("in").c_str(), 0);
  platform.FailAt(Call::kRead, 1);
  char byte = 0;
  // A failed read does not spoil the handle, and the close after it still succeeds. Once closed,
  // reading, writing and closing again each answer -1.
  EXPECT_EQ(files.BufRead(file, &byte, 1), -1);
  EXPECT_EQ(files.BufLastError(), BE_READ);
  EXPECT_EQ(files.BufClose(file), 0);
  EXPECT_EQ(files.BufRead(file, &byte, 1), -1);
  EXPECT_EQ(files.BufWrite(file, &byte, 1), -1);
  EXPECT_EQ(files.BufClose(file), -1);
}

TEST_F(BufferedFileTest, DestructorClosesWhatIsStillOpen) {
  {
    FileLayer layer(platform);
    BufferedFile file = layer.BufOpen(dir.File("out").c_str(), 1);
    // The three bytes are still pending when the scope ends, so the destructor has to flush them
    // as well as close the handle.
    EXPECT_EQ(layer.BufWrite(file, "abc", 3), 3);
  }
  EXPECT_EQ(platform.OpenHandles(), 0);
  EXPECT_EQ(platform.LiveBlocks(), 0);
  EXPECT_EQ(testing::ReadFile(dir.File("out")), "abc");
}

}  // namespace
}  // namespace vorelkaw
