// What the Win32 platform makes of the file system's own cases: names that differ only in case
// or separator, devices, directories, attributes, a read-only output. Built for Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/keep_input.h"
#include "testing/messages.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;
using testing::TempDir;
namespace messages = testing::messages;

constexpr char kOldOutput[] = "the old worksheet";

struct Scene {
  TempDir dir;
  std::string input = dir.File("document.rdo");
  std::string output = dir.File("sheet.wk1");
};

struct Condition {
  const char* name;
  std::function<void(Scene&)> arrange;  // after the input and an old output are written
  int16_t returnCode;
  const char* message;
  std::vector<std::string> left;  // the directory's entries afterwards
  std::function<void(Scene&)> check;
};

bool OldOutputStays(Scene& scene) { return testing::ReadFile(scene.output) == kOldOutput; }

DWORD Attributes(const std::string& name) { return GetFileAttributesA(name.c_str()); }

const Condition kConditions[] = {
    {"OutputNamesTheInputInOtherCase",
     [](Scene& s) { s.output = s.dir.File("DOCUMENT.RDO"); },
     1,
     messages::kCantCreateOutput,
     {"document.rdo", "sheet.wk1"},
     nullptr},
    {"OutputNamesTheInputWithBackslashes",
     [](Scene& s) { s.output = s.dir.path() + "\\.\\document.rdo"; },
     1,
     messages::kCantCreateOutput,
     {"document.rdo", "sheet.wk1"},
     nullptr},
    {"InputIsTheNullDevice",
     [](Scene& s) { s.input = "NUL"; },
     1,
     messages::kCantFindInput,
     {"document.rdo", "sheet.wk1"},
     [](Scene& s) { EXPECT_TRUE(OldOutputStays(s)); }},
    {"InputIsADirectory",
     [](Scene& s) {
       s.input = s.dir.File("folder");
       ASSERT_TRUE(CreateDirectoryA(s.input.c_str(), nullptr));
     },
     1,
     messages::kCantFindInput,
     {"document.rdo", "folder", "sheet.wk1"},
     nullptr},
    {"OutputIsADirectory",
     [](Scene& s) {
       s.output = s.dir.File("folder");
       ASSERT_TRUE(CreateDirectoryA(s.output.c_str(), nullptr));
     },
     1,
     messages::kCantCreateOutput,
     {"document.rdo", "folder", "sheet.wk1"},
     nullptr},
    {"HiddenOutputStaysHidden",
     [](Scene& s) { ASSERT_TRUE(SetFileAttributesA(s.output.c_str(), FILE_ATTRIBUTE_HIDDEN)); },
     0,
     messages::kSuccess,
     {"document.rdo", "sheet.wk1"},
     [](Scene& s) {
       EXPECT_NE(Attributes(s.output) & FILE_ATTRIBUTE_HIDDEN, 0u);
       EXPECT_FALSE(OldOutputStays(s));
     }},
    {"NewOutputInAForwardSlashPath",
     [](Scene& s) { s.output = s.dir.File("new.wk1"); },
     0,
     messages::kSuccess,
     {"document.rdo", "new.wk1", "sheet.wk1"},
     nullptr},
};

class WindowsFiles : public ::testing::TestWithParam<Condition> {};

TEST_P(WindowsFiles, EndWithTheirStatusAndLeaveTheFilesRight) {
  const Condition& condition = GetParam();
  const testing::KeepInputSetting keepInput(true);
  Scene scene;
  DocBuilder().Text("Qty").Tab().Text("1,250.00").Hnl().WriteTo(scene.input);
  testing::WriteFile(scene.output, kOldOutput);
  condition.arrange(scene);
  const HostResult result =
      ConvertForHost(SystemPlatform(), scene.input.c_str(), scene.output.c_str(), "1", nullptr);
  EXPECT_EQ(result.returnCode, condition.returnCode);
  EXPECT_STREQ(result.message, condition.message);
  EXPECT_EQ(scene.dir.Entries(), condition.left);
  if (condition.check) condition.check(scene);
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowsFiles, ::testing::ValuesIn(kConditions),
                         [](const ::testing::TestParamInfo<Condition>& row) {
                           return std::string(row.param.name);
                         });

// Windows refuses to replace a read-only file, Wine does not: either way the output stays
// read-only and nothing else is left, and a refusal keeps the old worksheet.
TEST(WindowsFiles, ReadOnlyOutputStaysReadOnly) {
  const testing::KeepInputSetting keepInput(true);
  Scene scene;
  DocBuilder().Text("Qty").Hnl().WriteTo(scene.input);
  testing::WriteFile(scene.output, kOldOutput);
  ASSERT_TRUE(SetFileAttributesA(scene.output.c_str(), FILE_ATTRIBUTE_READONLY));
  const HostResult result =
      ConvertForHost(SystemPlatform(), scene.input.c_str(), scene.output.c_str(), "1", nullptr);
  if (result.returnCode == 0) {
    EXPECT_FALSE(OldOutputStays(scene));
  } else {
    EXPECT_EQ(result.returnCode, 1);
    EXPECT_STREQ(result.message, messages::kRenameFailed);
    EXPECT_TRUE(OldOutputStays(scene));
  }
  EXPECT_NE(Attributes(scene.output) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(scene.dir.Entries(), (std::vector<std::string>{"document.rdo", "sheet.wk1"}));
  (void)SetFileAttributesA(scene.output.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace vorelkaw
