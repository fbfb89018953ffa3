// A conversion killed at any moment leaves the output path with either the old worksheet or the
// complete new one, never a part: the worksheet grows under a temporary name, reaches the
// device, and replaces the output in one rename.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/keep_input.h"
#include "wk1_reading/structure_check.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::TempDir;
using Clock = std::chrono::steady_clock;

constexpr char kOldOutput[] = "the worksheet of an earlier conversion";
// Kill points, spread from the start of the child to twice a conversion's duration, so the
// later ones fall after the rename.
constexpr int kKillPoints = 24;
constexpr int kKillPointsPerDuration = kKillPoints / 2;

// Large enough that a conversion takes long enough to be interrupted at many points: several
// megabytes of worksheet, running text and tables.
std::string LargeDocument() {
  DocBuilder doc;
  doc.Hf1().Text("Stock list").Hfx(5);
  for (int block = 0; block < 40; ++block) {
    for (int line = 0; line < 100; ++line) {
      doc.Text("Block " + std::to_string(block) + ", line " + std::to_string(line) + ": " +
               std::string(150, static_cast<char>('a' + line % 26)))
          .Hnl();
    }
    doc.Ntb({0, 20, 32}, {0, 2, 2}).TableStart(3);
    for (int row = 0; row < 50; ++row) {
      doc.Text("Item " + std::to_string(row)).Tab().Text(std::to_string(row * 17)).Tab();
      doc.Text(std::to_string(row) + ".75").Hnl();
    }
    doc.TableEnd();
  }
  return doc.Build();
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteFile(input_, LargeDocument());
    const std::string referencePath = dir_.File("reference.wk1");
    const Clock::time_point start = Clock::now();
    const HostResult result =
        ConvertForHost(SystemPlatform(), input_.c_str(), referencePath.c_str(), "1", nullptr);
    duration_ = Clock::now() - start;
    ASSERT_EQ(result.returnCode, 0) << result.message;
    reference_ = testing::ReadFile(referencePath);
    ASSERT_EQ(wk1_reading::Wk1StructureError(reference_), "");
    std::remove(referencePath.c_str());
  }

  // Starts a conversion in a child process and kills it after `delay`; a negative delay lets it
  // finish.
  void ConvertAndKillAfter(Clock::duration delay) {
    const pid_t child = fork();
    if (child == 0) {
      const HostResult result =
          ConvertForHost(SystemPlatform(), input_.c_str(), output_.c_str(), "1", nullptr);
      _exit(result.returnCode);
    }
    if (delay >= Clock::duration::zero()) {
      std::this_thread::sleep_for(delay);
      kill(child, SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }

  // A killed child leaves its temporary file behind, as any process that dies does; only the
  // output path is the library's promise.
  void RemoveTemporaryFiles() const {
    for (const std::string& name : dir_.Entries()) {
      if (name.rfind("vk", 0) == 0) std::remove(dir_.File(name).c_str());
    }
  }

  // A killed child never reaches the removal of its input, but the others must keep it too.
  const testing::KeepInputSetting keepInput_{true};
  TempDir dir_;
  const std::string input_ = dir_.File("input.rdo");
  const std::string output_ = dir_.File("output.wk1");
  std::string reference_;
  Clock::duration duration_{};
};

TEST_F(CrashSafetyTest, OutputIsTheOldOrTheWholeNewWorksheetWheneverTheConversionDies) {
  int oldSeen = 0;
  int newSeen = 0;
  for (int point = 0; point <= kKillPoints; ++point) {
    SCOPED_TRACE("kill point " + std::to_string(point));
    testing::WriteFile(output_, kOldOutput);
    // The last point lets the conversion finish: the new worksheet must arrive whole.
    const Clock::duration delay =
        point == kKillPoints ? Clock::duration(-1) : duration_ * point / kKillPointsPerDuration;
    ConvertAndKillAfter(delay);
    const std::string output = testing::ReadFile(output_);
    if (output == kOldOutput) {
      ++oldSeen;
    } else {
      ++newSeen;
      EXPECT_TRUE(testing::BytesEqual(output, reference_)) << "a partial worksheet";
    }
    RemoveTemporaryFiles();
    EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"input.rdo", "output.wk1"}));
  }
  // Timing decides how the points split; both outcomes must occur for the test to mean much.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  RecordProperty("oldOutputs", oldSeen);
  RecordProperty("newOutputs", newSeen);
}

}  // namespace
}  // namespace vorelkaw
