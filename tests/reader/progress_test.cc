#include "reader/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_state.h"
#include "reader/running_text_reader.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/recording_sink.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    reports.clear();
    stopAt = -1;
    answerWhenStopping = 1;
    state.progress.progressCallback = &Host;
  }

  // The host's procedure, which only a plain function can be: it asks to stop at `stopAt`.
  static int Host(void* /*user*/, int percent) {
    reports.push_back(static_cast<int16_t>(percent));
    return percent == stopAt ? answerWhenStopping : int16_t{0};
  }

  BufferedFile Open(const DocBuilder& doc) {
    const BufferedFile file = state.files.BufOpen(doc.WriteTo(dir.File("doc")).c_str(), 0);
    EXPECT_GE(file, 0);
    return file;
  }

  // Reads running text to the end of the input or the first failure.
  StatusCode ReadPass(BufferedFile input) {
    NewTable(state.currentTable);
    StatusCode status = ST_OK;
    while ((status = ReadRunningText(state, input, state.currentTable, sink)) == ST_OK) {
    }
    (void)state.files.BufClose(input);
    return status;
  }

  // Both passes over a document of running text, as a conversion reads it.
  void Convert(const DocBuilder& doc) {
    const BufferedFile first = Open(doc);
    int16_t hostAnswer = 0;
    ASSERT_EQ(ProgressStart(state.progress, state.files, first, hostAnswer), ST_OK);
    ASSERT_EQ(ReadPass(first), ST_END_OF_INPUT);
    ASSERT_EQ(ReadPass(Open(doc)), ST_END_OF_INPUT);
    (void)ProgressEnd(state.progress);
  }

  static std::vector<int16_t> Percentages(int from, int to) {
    std::vector<int16_t> percentages;
    for (int p = from; p <= to; ++p) percentages.push_back(static_cast<int16_t>(p));
    return percentages;
  }

  static inline std::vector<int16_t> reports;
  static inline int16_t stopAt = -1;
  static inline int16_t answerWhenStopping = 1;

  testing::FaultPlatform platform;
  testing::TempDir dir;
  FileLayer files{platform};
  ReaderState state{platform, files};
  testing::RecordingSink sink;
};

DocBuilder LineEnds(int count) {
  DocBuilder doc;
  for (int i = 0; i < count; ++i) doc.Hnl();  // 6 bytes each
  return doc;
}

TEST_F(ProgressTest, StartTakesTwiceTheSizeAndReportsZero) {
  const BufferedFile input = Open(DocBuilder().Text("abcdef"));
  int16_t hostAnswer = -1;
  EXPECT_EQ(ProgressStart(state.progress, state.files, input, hostAnswer), ST_OK);
  EXPECT_EQ(hostAnswer, 0);
  EXPECT_EQ(state.progress.progressTotal, 12);
  EXPECT_EQ(reports, (std::vector<int16_t>{0}));
  char first = 0;
  ASSERT_EQ(state.files.BufRead(input, &first, 1), 1);
  EXPECT_EQ(first, 'a');  // back at the start

  // Any number the host answers comes back as it is, never read as a status.
  for (const int16_t answer : {int16_t{1}, int16_t{-1}, int16_t{32767}}) {
    SCOPED_TRACE(answer);
    hostAnswer = 0;
    stopAt = 0;
    answerWhenStopping = answer;
    EXPECT_EQ(ProgressStart(state.progress, state.files, input, hostAnswer), ST_OK);
    EXPECT_EQ(hostAnswer, answer);
  }
}

TEST_F(ProgressTest, NoSizeMeansNoReportsUntilTheEnd) {
  int16_t hostAnswer = -1;
  EXPECT_EQ(ProgressStart(state.progress, state.files, Open(DocBuilder()), hostAnswer),
            ST_READ_ERROR);
  EXPECT_EQ(hostAnswer, 0);
  platform.FailAt(Call::kSeek, 1);
  EXPECT_EQ(ProgressStart(state.progress, state.files, Open(LineEnds(2)), hostAnswer),
            ST_READ_ERROR);
  EXPECT_EQ(state.progress.progressTotal, 0);
  EXPECT_EQ(ProgressStep(state.progress, 50), 0);
  EXPECT_EQ(ProgressEnd(state.progress), 0);
  EXPECT_EQ(reports, (std::vector<int16_t>{100}));
}

TEST_F(ProgressTest, StepsReportEachNewPercentageBetweenOneAndNinetyNine) {
  state.progress.progressTotal = 1000;
  const int16_t steps[] = {5, 4, 1, 3, 5, 970, 9, 3};
  for (int16_t step : steps) EXPECT_EQ(ProgressStep(state.progress, step), 0);
  // 0.5 0.9 1.0 1.3 1.8 98.8 99.7 100.0: a percentage is reported once, 0 and 100 never.
  EXPECT_EQ(reports, (std::vector<int16_t>{1, 98, 99}));
  EXPECT_EQ(state.progress.lastPercent, 100);
}

TEST_F(ProgressTest, LargeInputsDoNotOverflow) {
  state.progress.progressTotal = 200'000'000;  // a 100 MB input
  state.progress.progressDone = 29'999'990;
  (void)ProgressStep(state.progress, 10);  // 3 * 10^9 is beyond 32 bits
  EXPECT_EQ(reports, (std::vector<int16_t>{15}));
}

TEST(ProgressSteps, AgreeWithAPlainDivisionAtEveryStep) {
  // Steps skip the division while the percentage cannot have changed; the answers and the
  // reports must be those of dividing at every step.
  for (const int64_t total :
       {int64_t{2}, int64_t{199}, int64_t{2000}, int64_t{123457} * 2, int64_t{3'000'000'000}}) {
    SCOPED_TRACE(total);
    ProgressState progress;
    progress.progressTotal = total;
    int64_t done = 0;
    for (int step = 0; done < total; ++step) {
      const auto count = static_cast<int16_t>(1 + (int64_t{step} * 7919) % 3000);
      done += count;
      (void)ProgressStep(progress, count);
      ASSERT_EQ(progress.lastPercent, static_cast<int16_t>(done * 100 / total)) << done;
    }
  }
}

TEST_F(ProgressTest, EscapeOnlyDocumentReportsEveryPercentageOnceInOrder) {
  const DocBuilder doc = LineEnds(165).Cmt("abcd");
  ASSERT_EQ(doc.size(), 1000u);
  Convert(doc);
  EXPECT_EQ(reports, Percentages(0, 100));
  EXPECT_EQ(state.progress.progressDone, 2000);
}

TEST_F(ProgressTest, BytesNotReadAsRunsOrBodiesAreNotCounted) {
  // 20 bytes of text no ESC follows, and 10 bytes that an ACS drops.
  DocBuilder doc = LineEnds(157);
  doc.Cmt("abcde").Acs("41", 10).Text("0123456789").Hnl().Text("trailing text, 20 b.");
  ASSERT_EQ(doc.size(), 1000u);
  Convert(doc);
  EXPECT_EQ(state.progress.progressDone, 2 * (1000 - 20 - 10));
  std::vector<int16_t> expected = Percentages(0, 97);
  expected.push_back(100);
  EXPECT_EQ(reports, expected);
}

TEST_F(ProgressTest, HostStopsTheReadingAtAStep) {
  struct Case {
    int16_t stopAt;
    int16_t rows;  // lines counted before the stop
  };
  // Lines of 100 bytes: a line's text run ends at 5k - 1 percent, its HNL at 5k.
  const Case cases[] = {{4, 0}, {5, 0}, {9, 1}, {10, 1}, {49, 9}, {50, 9}};
  DocBuilder doc;
  for (int i = 0; i < 10; ++i) doc.Text(std::string(94, 'x')).Hnl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    reports.clear();
    sink.Clear();
    const BufferedFile input = Open(doc);
    int16_t hostAnswer = 0;
    ASSERT_EQ(ProgressStart(state.progress, state.files, input, hostAnswer), ST_OK);
    stopAt = c.stopAt;
    EXPECT_EQ(ReadPass(input), ST_CANCELLED);
    EXPECT_EQ(reports.back(), c.stopAt);
    EXPECT_EQ(sink.RowsTaken(), c.rows);
  }
}

}  // namespace
}  // namespace vorelkaw
