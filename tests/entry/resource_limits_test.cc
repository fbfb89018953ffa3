// Conversions under the limits a host may run them with: few free descriptors, a small address
// space, many threads at once. Each runs in a child process, so that the limit is the child's
// alone and a crash is seen rather than suffered. Every run ends with a status, never a signal,
// and leaves no temporary file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/keep_input.h"
#if VORELKAW_WITH_XLSX
#include "testing/workbook_xml.h"
#endif

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::TempDir;

// Return codes a conversion may end with when the system refuses it what it needs.
bool IsStatusOfAFailedResource(int code) {
  return code == 0 || code == 1 || code == 4 || code == 8;
}

std::string Document() {
  DocBuilder doc;
  doc.Hf1().Text("Limits & more").Hfx(5);
  for (int line = 0; line < 300; ++line) {
    doc.Text("Line " + std::to_string(line) + " with a control \x01 byte")
        .Tab()
        .Text(std::to_string(line * 17) + ".25")
        .Hnl();
  }
  return doc.Build();
}

// Runs `child` in a child process and returns its exit status, or 128 plus the signal that
// ended it.
int InChild(const std::function<int()>& child) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void SetLimit(int resource, rlim_t value) {
  rlimit limit{};
  getrlimit(resource, &limit);
  limit.rlim_cur = value;
  setrlimit(resource, &limit);
}

std::vector<std::string> TemporaryNames(const TempDir& dir) {
  std::vector<std::string> names;
  for (const std::string& name : dir.Entries()) {
    if (name.starts_with("vk")) names.push_back(name);
  }
  return names;
}

class ResourceLimits : public ::testing::TestWithParam<const char*> {
 protected:
  ResourceLimits() { testing::WriteFile(input, Document()); }

  // The sanitizers' own run-time needs descriptors and reserves terabytes of address space: under
  // them a limit would fail the sanitizer, not the conversion.
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "limits of descriptors and address space are not for a sanitized build";
#endif
  }

  // The output is complete and readable, or the old one is untouched.
  void CheckOutput(int code) {
    if (code != 0) {
      EXPECT_EQ(testing::ReadFile(output), "old");
      return;
    }
#if VORELKAW_WITH_XLSX
    if (GetParam()[0] == 'x') {
      EXPECT_EQ(testing::WorkbookXmlFault(output), "");
    }
#endif
    testing::WriteFile(output, "old");
  }

  int Convert(const char* outputName) {
    return ConvertForHost(SystemPlatform(), input.c_str(), outputName, GetParam(), nullptr)
        .returnCode;
  }

  const testing::KeepInputSetting keepInput{true};
  TempDir dir;
  std::string input = dir.File("input.rdo");
  std::string output = dir.File("output");
};

TEST_P(ResourceLimits, EveryDescriptorLimitEndsWithAStatus) {
  testing::WriteFile(output, "old");
  int code = -1;
  for (rlim_t limit = 3; code != 0 && limit < 64; ++limit) {
    SCOPED_TRACE("descriptors: " + std::to_string(limit));
    code = InChild([&] {
      SetLimit(RLIMIT_NOFILE, limit);
      return Convert(output.c_str());
    });
    EXPECT_TRUE(IsStatusOfAFailedResource(code)) << "exit " << code;
    EXPECT_EQ(TemporaryNames(dir), std::vector<std::string>{});
    CheckOutput(code);
  }
  EXPECT_EQ(code, 0) << "no limit let the conversion through";
}

// Threads that share a descriptor limit that cannot serve them all: some conversions fail for
// want of a descriptor at every step of their way, while others hold theirs.
TEST_P(ResourceLimits, ManyThreadsUnderAScarceDescriptorLimitEndWithAStatus) {
  constexpr int kThreads = 48;
  const int code = InChild([&] {
    SetLimit(RLIMIT_NOFILE, 40);
    std::vector<int> codes(kThreads, -1);
    {
      std::vector<std::jthread> threads;
      for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
          codes[static_cast<size_t>(i)] = Convert(dir.File("out" + std::to_string(i)).c_str());
        });
      }
    }
    for (int result : codes) {
      if (!IsStatusOfAFailedResource(result)) return 100 + result;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TemporaryNames(dir), std::vector<std::string>{});
}

// The address space the child already uses, in bytes.
rlim_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  unsigned long pages = 0;
  if (statm != nullptr) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

TEST_P(ResourceLimits, EveryAddressSpaceLimitEndsWithAStatus) {
  constexpr rlim_t kStep = 4096;
  testing::WriteFile(output, "old");
  int code = -1;
  for (rlim_t extra = 0; code != 0 && extra < 25600 * kStep; extra += kStep) {
    SCOPED_TRACE("address space beyond the child's own: " + std::to_string(extra));
    code = InChild([&] {
      SetLimit(RLIMIT_AS, AddressSpaceInUse() + extra);
      return Convert(output.c_str());
    });
    EXPECT_TRUE(IsStatusOfAFailedResource(code)) << "exit " << code;
    EXPECT_EQ(TemporaryNames(dir), std::vector<std::string>{});
    CheckOutput(code);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(code, 0) << "no limit let the conversion through";
}

std::vector<const char*> Selectors() {
  std::vector<const char*> selectors = {"1", "c"};
  if (VORELKAW_WITH_XLSX) selectors.push_back("x");
  return selectors;
}

INSTANTIATE_TEST_SUITE_P(Formats, ResourceLimits, ::testing::ValuesIn(Selectors()),
                         [](const ::testing::TestParamInfo<const char*>& format) {
                           return std::string(format.param[0] == 'x'   ? "Xlsx"
                                              : format.param[0] == 'c' ? "Csv"
                                                                       : "Wk1");
                         });

}  // namespace
}  // namespace vorelkaw
