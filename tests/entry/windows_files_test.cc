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

#if VORELKAW_WITH_XLSX
// The names in directory `path`, as the ANSI functions list them.
std::vector<std::string> NamesIn(const std::string& path) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Names are ANSI bytes for the workbook library's own files as for ours: a workbook, like a
// worksheet, goes to a name of the code page's letters behind backslashes, and neither its
// scratch files nor the reserved name are left.
TEST(WindowsFiles, WorkbooksTakeTheSameAnsiNamesAsWorksheets) {
  const testing::KeepInputSetting keepInput(true);
  for (const char* selector : {"1", "x"}) {
    SCOPED_TRACE(selector);
    Scene scene;
    DocBuilder().Text("Qty").Tab().Text("1,250.00").Hnl().WriteTo(scene.input);
    const std::string folder = scene.dir.path() + "\\d\xE9p\xF4t";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string output = folder + "\\r\xE9sum\xE9.out";
    const HostResult result =
        ConvertForHost(SystemPlatform(), scene.input.c_str(), output.c_str(), selector, nullptr);
    EXPECT_EQ(result.returnCode, 0);
    EXPECT_STREQ(result.message, messages::kSuccess);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"r\xE9sum\xE9.out"});
    const std::string start = selector[0] == 'x' ? "PK" : std::string("\0\0", 2);
    EXPECT_EQ(testing::ReadFile(output).substr(0, 2), start);
    ASSERT_TRUE(DeleteFileA(output.c_str()));
    ASSERT_TRUE(RemoveDirectoryA(folder.c_str()));
  }
}
#endif

}  // namespace
}  // namespace vorelkaw
