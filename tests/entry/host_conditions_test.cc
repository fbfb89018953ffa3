// Conversions on a real host, as a hostile tester sets them up: the input and output naming one
// file, inputs and outputs that are no regular files, crowds of conversions and descriptors,
// long directories, an input changed under the conversion, a document larger than 32-bit
// offsets reach, and the access rights of what is left behind. Each condition is one row: how
// to set it up, the return code and message it must give, and what the files must be after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/keep_input.h"
#include "testing/messages.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::FaultPlatform;
using testing::TempDir;

using namespace testing::messages;
constexpr char kOldOutput[] = "the worksheet of an earlier conversion";

std::string SmallDocument() {
  DocBuilder doc;
  doc.Text("Harbour Row Trading").Hnl().Text("1,250.00").Hnl();
  doc.Ntb({0, 12, 20}, {0, 2, 1}).TableStart(3);
  doc.Text("Item").Tab().Text("Qty").Tab().Text("Price").Hnl();
  doc.Text("Rope").Tab().Text("12").Tab().Text("$4.50").Hnl();
  doc.TableEnd().Text("End of report").Hnl();
  return doc.Build();
}

// What the calling thread's progress procedure does besides answering "go on".
thread_local std::function<void(int16_t)> onProgress;

int16_t ObserveProgress(int16_t percent) {
  if (onProgress) onProgress(percent);
  return 0;
}

mode_t Mode(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

std::vector<std::string> TemporaryNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 8 && name.rfind("vk", 0) == 0) names.push_back(entry.path().string());
  }
  return names;
}

// One condition's files and conversion. The input holds `document`; `reference` is the
// worksheet that document gives when nothing is in the way.
struct Scene {
  TempDir dir;
  std::string input = dir.File("a.rdo");
  std::string output = dir.File("a.wk1");
  std::string document = SmallDocument();
  std::string reference;
  FaultPlatform platform;        // forwards to the system; serves virtual documents
  bool removeInput = true;       // W4WSAV unset, as a host has it by default
  std::vector<int> descriptors;  // held open during the conversion
  // The conversion to make; by default one call from input to output, watching progress.
  std::function<HostResult(Scene&)> convert = [](Scene& scene) {
    return ConvertForHost(scene.platform, scene.input.c_str(), scene.output.c_str(), "1",
                          ObserveProgress);
  };

  ~Scene() {
    for (const int descriptor : descriptors) ::close(descriptor);
  }
};

struct Condition {
  const char* name;
  std::function<void(Scene&)> arrange;
  int16_t returnCode;
  const char* message;
  std::function<void(Scene&)> verify;
};

// Refused before anything was created or removed: input and old output as they were, and
// nothing else in the directory.
void NothingTouched(Scene& scene) {
  EXPECT_EQ(testing::ReadFile(scene.input), scene.document);
  EXPECT_TRUE(TemporaryNames(scene.dir.path()).empty());
}

void OutputIsTheWorksheet(Scene& scene) {
  EXPECT_TRUE(testing::BytesEqual(testing::ReadFile(scene.output), scene.reference));
  EXPECT_TRUE(TemporaryNames(scene.dir.path()).empty());
}

// `count` conversions at once on threads of their own, each into its own output in one
// directory; all must succeed with the reference bytes.
std::function<HostResult(Scene&)> Crowd(int count) {
  return [count](Scene& scene) {
    std::vector<HostResult> results(static_cast<size_t>(count));
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
      threads.emplace_back([&scene, &results, t] {
        const std::string output = scene.dir.File("out-" + std::to_string(t) + ".wk1");
        results[static_cast<size_t>(t)] =
            ConvertForHost(SystemPlatform(), scene.input.c_str(), output.c_str(), "1", nullptr);
      });
    }
    for (std::thread& thread : threads) thread.join();
    int failures = 0;
    for (int t = 0; t < count; ++t) {
      const std::string output = scene.dir.File("out-" + std::to_string(t) + ".wk1");
      if (results[static_cast<size_t>(t)].returnCode != 0 ||
          testing::ReadFile(output) != scene.reference) {
        ++failures;
      }
    }
    EXPECT_EQ(failures, 0) << "of " << count << " conversions";
    const auto failed = std::find_if(results.begin(), results.end(), [](const HostResult& result) {
      return result.returnCode != 0;
    });
    return failed != results.end() ? *failed : results.front();
  };
}

void CrowdLeftNoTemporaryFile(Scene& scene) {
  EXPECT_TRUE(TemporaryNames(scene.dir.path()).empty());
}

// A document of many lines, each followed by comments that fill it out to kSegmentSize bytes:
// it converts to the worksheet of its lines alone, and its size passes 2 and 3 GiB.
constexpr int kVirtualLines = 1000;
constexpr int64_t kSegmentSize = 3'000'000;
constexpr int kLineNumberAt = 5;  // "Line " then six digits
constexpr int kLineNumberDigits = 6;

std::string LineText(int line) {
  char text[16];
  std::snprintf(text, sizeof text, "Line %06d", line);
  return text;
}

std::string LinesDocument() {
  DocBuilder doc;
  for (int line = 0; line < kVirtualLines; ++line) doc.Text(LineText(line)).Hnl();
  return doc.Build();
}

// Segment 0 of the virtual document; the others differ only in the line number.
std::string SegmentTemplate() {
  DocBuilder doc;
  doc.Text(LineText(0)).Hnl();
  const size_t comment = 200;  // ESC GS "CMT", the text, RS
  size_t left = static_cast<size_t>(kSegmentSize) - doc.Build().size();
  while (left >= 2 * comment) {
    doc.Code("CMT", {std::string(comment - 6, '.')});
    left -= comment;
  }
  doc.Code("CMT", {std::string(left / 2 - 6, '.')});
  doc.Code("CMT", {std::string(left - left / 2 - 6, '.')});
  return doc.Build();
}

void ServeThreeGigabytes(Scene& scene) {
  const std::string segment = SegmentTemplate();
  EXPECT_EQ(static_cast<int64_t>(segment.size()), kSegmentSize);
  scene.input = scene.dir.File("virtual.rdo");
  scene.platform.ServeVirtualDocument(
      scene.input, kSegmentSize * kVirtualLines,
      [segment](int64_t offset, char* destination, int count) {
        while (count > 0) {
          const auto line = static_cast<int>(offset / kSegmentSize);
          const auto within = static_cast<size_t>(offset % kSegmentSize);
          const int step = static_cast<int>(
              std::min<int64_t>(count, kSegmentSize - static_cast<int64_t>(within)));
          std::memcpy(destination, segment.data() + within, static_cast<size_t>(step));
          const std::string number = LineText(line);
          for (size_t at = kLineNumberAt; at < kLineNumberAt + kLineNumberDigits; ++at) {
            if (at >= within && at < within + static_cast<size_t>(step)) {
              destination[at - within] = number[at];
            }
          }
          offset += step;
          destination += step;
          count -= step;
        }
      });
  scene.document = LinesDocument();  // the reference is that of the lines alone
}

// The input becomes a document of many lines, long enough for progress between the passes.
void UseLinesDocument(Scene& scene) {
  scene.document = LinesDocument();
  testing::WriteFile(scene.input, scene.document);
}

// Opens descriptors until `count` are held, raising the soft limit as far as needed.
void HoldDescriptors(Scene& scene, int count) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  const rlim_t wanted = static_cast<rlim_t>(count) + 256;
  if (limit.rlim_cur < wanted) {
    limit.rlim_cur = wanted;
    if (limit.rlim_max < wanted) limit.rlim_max = wanted;  // the superuser may raise it
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0) << std::strerror(errno);
  }
  for (int held = 0; held < count; ++held) {
    const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    scene.descriptors.push_back(descriptor);
  }
}

const Condition kConditions[] = {
    {"InputAndOutputAreOneName", [](Scene& s) { s.output = s.input; }, 1, kCantCreateOutput,
     NothingTouched},
    {"OutputNamesTheInputAnotherWay",
     [](Scene& s) {
       std::filesystem::create_directory(s.dir.File("sub"));
       s.output = s.dir.File("sub/.././a.rdo");
     },
     1, kCantCreateOutput, NothingTouched},
    {"OutputIsAHardLinkToTheInput",
     [](Scene& s) { ASSERT_EQ(::link(s.input.c_str(), s.output.c_str()), 0); }, 1,
     kCantCreateOutput,
     [](Scene& s) {
       NothingTouched(s);
       EXPECT_EQ(testing::ReadFile(s.output), s.document);
     }},
    {"OutputIsASymbolicLinkToTheInput",
     [](Scene& s) { ASSERT_EQ(::symlink(s.input.c_str(), s.output.c_str()), 0); }, 1,
     kCantCreateOutput, NothingTouched},
    {"InputIsAFifo",
     [](Scene& s) {
       s.input = s.dir.File("fifo");
       ASSERT_EQ(::mkfifo(s.input.c_str(), 0600), 0);
     },
     1, kCantFindInput,
     [](Scene& s) {
       EXPECT_TRUE(S_ISFIFO(Mode(s.input))) << "the FIFO was removed";
       EXPECT_FALSE(testing::FileExists(s.output));
     }},
    {"InputIsAPipe",
     [](Scene& s) {
       int ends[2];
       ASSERT_EQ(::pipe(ends), 0);
       s.descriptors.assign({ends[0], ends[1]});
       ASSERT_EQ(::write(ends[1], s.document.data(), s.document.size()),
                 static_cast<ssize_t>(s.document.size()));
       s.input = "/dev/fd/" + std::to_string(ends[0]);
     },
     1, kCantFindInput, [](Scene& s) { EXPECT_FALSE(testing::FileExists(s.output)); }},
    {"InputIsADirectory", [](Scene& s) { s.input = s.dir.path(); }, 1, kCantFindInput,
     [](Scene& s) { EXPECT_FALSE(testing::FileExists(s.output)); }},
    {"OutputIsACharacterDevice",
     [](Scene& s) {
       // A device node of our own, the same device as /dev/null: on a broken build the real
       // one would be replaced.
       if (::mknod(s.output.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
         ASSERT_EQ(::mkfifo(s.output.c_str(), 0600), 0);  // no right to make devices here
       }
     },
     1, kCantCreateOutput,
     [](Scene& s) {
       NothingTouched(s);
       EXPECT_FALSE(S_ISREG(Mode(s.output))) << "the device was replaced";
     }},
    {"OutputIsAFifo", [](Scene& s) { ASSERT_EQ(::mkfifo(s.output.c_str(), 0600), 0); }, 1,
     kCantCreateOutput,
     [](Scene& s) {
       NothingTouched(s);
       EXPECT_TRUE(S_ISFIFO(Mode(s.output)));
     }},
    {"OutputIsASocket",
     [](Scene& s) {
       const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
       ASSERT_GE(listener, 0);
       s.descriptors.push_back(listener);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       ASSERT_LT(s.output.size(), sizeof address.sun_path);
       s.output.copy(address.sun_path, s.output.size());
       ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
     },
     1, kCantCreateOutput,
     [](Scene& s) {
       NothingTouched(s);
       EXPECT_TRUE(S_ISSOCK(Mode(s.output)));
     }},
    {"OutputIsADirectory", [](Scene& s) { std::filesystem::create_directory(s.output); }, 1,
     kCantCreateOutput,
     [](Scene& s) {
       NothingTouched(s);
       EXPECT_TRUE(S_ISDIR(Mode(s.output)));
     }},
    {"SymbolicLinkAtTheOutputIsReplacedNotFollowed",
     [](Scene& s) {
       testing::WriteFile(s.dir.File("target"), kOldOutput);
       ASSERT_EQ(::symlink(s.dir.File("target").c_str(), s.output.c_str()), 0);
     },
     0, kSuccess,
     [](Scene& s) {
       EXPECT_TRUE(S_ISREG(Mode(s.output)));
       OutputIsTheWorksheet(s);
       EXPECT_EQ(testing::ReadFile(s.dir.File("target")), kOldOutput);
     }},
    {"OutputInALongDirectory",
     [](Scene& s) {
       std::string directory = s.dir.path();
       for (int level = 0; level < 12; ++level) directory += "/" + std::string(60, 'd');
       std::filesystem::create_directories(directory);
       s.output = directory + "/quarterly:figures\\2026.wk1";
     },
     0, kSuccess, OutputIsTheWorksheet},
    {"HundredThreadsIntoOneDirectory",
     [](Scene& s) {
       s.removeInput = false;
       s.convert = Crowd(100);
     },
     0, kSuccess, CrowdLeftNoTemporaryFile},
    {"ThousandThreadsIntoOneDirectory",
     [](Scene& s) {
       s.removeInput = false;
       s.convert = Crowd(1000);
     },
     0, kSuccess, CrowdLeftNoTemporaryFile},
    {"TenThousandDescriptorsHeld", [](Scene& s) { HoldDescriptors(s, 10000); }, 0, kSuccess,
     OutputIsTheWorksheet},
    {"InputRenamedOverDuringTheFirstPass",
     [](Scene& s) {
       UseLinesDocument(s);
       const std::string other = s.dir.File("other");
       testing::WriteFile(other, DocBuilder().Text("another document").Hnl().Build());
       onProgress = [input = s.input, other](int16_t percent) {
         if (percent > 0 && testing::FileExists(other)) std::rename(other.c_str(), input.c_str());
       };
     },
     0, kSuccess, OutputIsTheWorksheet},
    {"HardLinkPlantedAtTheTemporaryName",
     [](Scene& s) {
       UseLinesDocument(s);
       testing::WriteFile(s.output, kOldOutput);
       testing::WriteFile(s.dir.File("victim"), "someone else's file");
       onProgress = [&s](int16_t percent) {
         if (percent == 0) return;
         for (const std::string& temporary : TemporaryNames(s.dir.path())) {
           std::remove(temporary.c_str());
           ASSERT_EQ(::link(s.dir.File("victim").c_str(), temporary.c_str()), 0);
         }
         onProgress = nullptr;
       };
     },
     1, kCantCreateOutput,
     [](Scene& s) {
       EXPECT_EQ(testing::ReadFile(s.dir.File("victim")), "someone else's file");
       EXPECT_EQ(testing::ReadFile(s.output), kOldOutput);
       EXPECT_TRUE(TemporaryNames(s.dir.path()).empty());
     }},
    {"ThreeGigabyteDocument", ServeThreeGigabytes, 0, kSuccess, OutputIsTheWorksheet},
    {"ReplacedOutputKeepsItsPermissionsAndOwner",
     [](Scene& s) {
       testing::WriteFile(s.output, kOldOutput);
       ASSERT_EQ(::chmod(s.output.c_str(), 0640), 0);
       if (::geteuid() == 0) {
         ASSERT_EQ(::chown(s.output.c_str(), 4321, 8765), 0);
       }
     },
     0, kSuccess,
     [](Scene& s) {
       OutputIsTheWorksheet(s);
       struct stat info {};
       ASSERT_EQ(::stat(s.output.c_str(), &info), 0);
       EXPECT_EQ(info.st_mode & 07777, 0640u);
       if (::geteuid() == 0) {
         EXPECT_EQ(info.st_uid, 4321u);
         EXPECT_EQ(info.st_gid, 8765u);
       }
     }},
    {"NewOutputGetsTheUmasksModeAndTheTemporaryFileIsOwnerOnly",
     [](Scene& s) {
       UseLinesDocument(s);
       onProgress = [directory = s.dir.path()](int16_t percent) {
         if (percent == 0 || percent == 100) return;
         for (const std::string& temporary : TemporaryNames(directory)) {
           EXPECT_EQ(Mode(temporary) & 07777, 0600u) << "while half written";
         }
       };
     },
     0, kSuccess,
     [](Scene& s) {
       OutputIsTheWorksheet(s);
       EXPECT_EQ(Mode(s.output) & 07777, 0666u & ~CurrentUmask());
     }},
};

// GoogleTest names a failing row by its name, not its bytes.
void PrintTo(const Condition& condition, std::ostream* out) { *out << condition.name; }

class HostConditions : public ::testing::TestWithParam<Condition> {};

TEST_P(HostConditions, EndWithTheirStatusAndLeaveTheFilesRight) {
  const Condition& condition = GetParam();
  Scene scene;
  testing::WriteFile(scene.input, scene.document);
  condition.arrange(scene);
  if (::testing::Test::HasFatalFailure()) return;
  {
    const testing::KeepInputSetting keep(true);
    const std::string reference = scene.dir.File("reference.wk1");
    testing::WriteFile(scene.dir.File("reference.rdo"), scene.document);
    const HostResult result = ConvertForHost(
        SystemPlatform(), scene.dir.File("reference.rdo").c_str(), reference.c_str(), "1", nullptr);
    ASSERT_EQ(result.returnCode, 0) << result.message;
    scene.reference = testing::ReadFile(reference);
    std::remove(reference.c_str());
    std::remove(scene.dir.File("reference.rdo").c_str());
  }
  const testing::KeepInputSetting keep(!scene.removeInput);
  const HostResult result = scene.convert(scene);
  onProgress = nullptr;
  EXPECT_EQ(result.returnCode, condition.returnCode);
  EXPECT_STREQ(result.message, condition.message);
  condition.verify(scene);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostConditions, ::testing::ValuesIn(kConditions),
                         [](const ::testing::TestParamInfo<Condition>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vorelkaw
