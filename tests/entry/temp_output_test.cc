#include "entry/temp_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <thread>

#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::FaultPlatform;
using testing::TempDir;

// Whether `name` is `directory` followed by one of the further names: "vk", two lowercase
// letters and four digits.
bool IsFurtherName(const std::string& name, const std::string& directory = "") {
  const auto lower = [&](size_t at) { return std::islower(static_cast<unsigned char>(name[at])); };
  const auto digit = [&](size_t at) { return std::isdigit(static_cast<unsigned char>(name[at])); };
  const size_t at = directory.size();
  return name.size() == at + 8 && name.compare(0, at + 2, directory + "vk") == 0 && lower(at + 2) &&
         lower(at + 3) && digit(at + 4) && digit(at + 5) && digit(at + 6) && digit(at + 7);
}

// Names without a directory part land in the current directory, so each test works in its own.
class TempOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    platform.SetProcessNumber(4242);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

  // The reserved name; its handle is closed, the file stays.
  std::string Make(const std::string& output, StatusCode expected = ST_OK,
                   TempNaming naming = TempNaming::kProcessNumberFirst) {
    std::string tempName(TempNameSize(platform, output.c_str()), '\0');
    int handle = -1;
    EXPECT_EQ(MakeTempName(platform, tempName.data(), output.c_str(), naming, handle), expected);
    EXPECT_EQ(handle >= 0, expected == ST_OK);
    if (handle >= 0) {
      EXPECT_EQ(platform.Close(handle), 0);
    }
    return tempName.c_str();
  }

  TempDir dir;
  FaultPlatform platform;
  char previous_[4096] = {};
};

TEST_F(TempOutputTest, NameTakesTheOutputsDirectoryPartByThePlatformsSeparators) {
  struct Case {
    const char* separators;
    std::string output;
    std::string expected;
  };
#ifdef _WIN32
  // Every name here is created: Windows allows no colon or backslash inside a file name and,
  // through the ANSI calls, no path past 260 characters.
  const std::string deep = "a/" + std::string(80, 'd') + "/" + std::string(80, 'e') + "/";
  const Case cases[] = {
      {"\\/:", "sub/dir/out.wk1", "sub/dir/vk004242"},
      {"\\/:", "sub\\dir\\out.wk1", "sub\\dir\\vk004242"},
      {"\\/:", "sub/dir\\out.wk1", "sub/dir\\vk004242"},
      {"\\/:", "out.wk1", "vk004242"},
      // The drive's current directory, the test's own.
      {"\\/:", dir.path().substr(0, 2) + "out.wk1", dir.path().substr(0, 2) + "vk004242"},
      {"\\/:", deep + std::string(300, 'f'), deep + "vk004242"},
  };
#else
  const std::string deep = "a/" + std::string(200, 'd') + "/" + std::string(200, 'e') + "/";
  const Case cases[] = {
      {"/", "sub/dir/out.wk1", "sub/dir/vk004242"},
      {"/", "out.wk1", "vk004242"},
      // On POSIX a colon and a backslash are ordinary characters of a file name.
      {"/", "C:out.wk1", "vk004242"},
      {"/", "sub\\out.wk1", "vk004242"},
      {"/", "sub/C:\\out.wk1", "sub/vk004242"},
      // The directory part may be as long as the system allows.
      {"/", deep + std::string(300, 'f'), deep + "vk004242"},
      {"\\/:", "C:\\work\\sheets\\out.wk1", "C:\\work\\sheets\\vk004242"},
      {"\\/:", "C:out.wk1", "C:vk004242"},
      {"\\/:", "sub/dir\\out.wk1", "sub/dir\\vk004242"},
  };
#endif
  std::filesystem::create_directories("sub/dir");
  std::filesystem::create_directories(deep);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output + " with separators " + c.separators);
    platform.SetDirectorySeparators(c.separators);
    const std::string name = Make(c.output);
    EXPECT_EQ(name, c.expected);
    // The name is reserved: the file exists, empty, until the conversion uses or removes it.
    EXPECT_TRUE(testing::FileExists(name));
    EXPECT_EQ(RemoveFile(platform, name.c_str()), 0);
  }
}

TEST_F(TempOutputTest, TakenNamesAreSkippedUpToTheLetterZThenFurtherNamesAreTried) {
  EXPECT_EQ(Make("out.wk1"), "vk004242");
  EXPECT_EQ(Make("out.wk1"), "vka04242");
  EXPECT_EQ(Make("out.wk1"), "vkb04242");
  for (char letter = 'c'; letter <= 'z'; ++letter) {
    EXPECT_EQ(Make("out.wk1"), std::string("vk") + letter + "04242");
  }
  EXPECT_EQ(dir.Entries().size(), 27u);
  for (int further = 0; further < 50; ++further) {
    const std::string name = Make("out.wk1");
    EXPECT_TRUE(IsFurtherName(name)) << name;
  }
  EXPECT_EQ(dir.Entries().size(), 77u);
}

TEST_F(TempOutputTest, NoFurtherNamesWhenTheSystemRefusesToCreateAny) {
  platform.FailAt(testing::Call::kCreateExclusive, 1, true);  // EACCES, not a taken name
  int expectedCalls = 0;
  for (TempNaming naming : {TempNaming::kProcessNumberFirst, TempNaming::kThreadsOwn}) {
    SCOPED_TRACE(static_cast<int>(naming));
    Make("out.wk1", ST_CANT_CREATE_OUTPUT, naming);
    expectedCalls += 27;  // either naming refuses after as many names
    EXPECT_EQ(platform.CallCount(testing::Call::kCreateExclusive), expectedCalls);
    EXPECT_TRUE(dir.Entries().empty());
  }
}

// A thread's own names: two letters and four digits, never the process number's names, apart
// from another thread's even when the first is free, the same again once the last one is gone,
// and skipped while taken.
TEST_F(TempOutputTest, EachThreadTriesItsOwnNamesFirst) {
  const auto ownName = [this] { return Make("sub/out.wk1", ST_OK, TempNaming::kThreadsOwn); };
  std::filesystem::create_directories("sub");
  const std::string first = ownName();
  ASSERT_TRUE(IsFurtherName(first, "sub/")) << first;
  EXPECT_EQ(RemoveFile(platform, first.c_str()), 0);
  std::string otherThreads;
  std::thread([&] { otherThreads = ownName(); }).join();
  EXPECT_NE(otherThreads, first);
  EXPECT_EQ(ownName(), first);
  const std::string next = ownName();
  EXPECT_NE(next, first);
  if (testing::PlantDanglingLink("link")) {
    EXPECT_EQ(RemoveFile(platform, next.c_str()), 0);
    std::filesystem::rename("link", next);
    EXPECT_NE(ownName(), next);  // a link at the name is taken, not followed
  }
}

TEST_F(TempOutputTest, ALinkPlantedAtTheNameIsNotFollowed) {
  if (!testing::PlantDanglingLink("vk004242")) GTEST_SKIP() << "no symbolic links here";
  EXPECT_EQ(Make("out.wk1"), "vka04242");
}

TEST_F(TempOutputTest, NullOutputNameAndBadTemplates) {
  char tempName[sizeof kTempTemplate] = {};
  int handle = -1;
  EXPECT_EQ(MakeTempName(platform, tempName, nullptr, TempNaming::kProcessNumberFirst, handle),
            ST_NO_OUTPUT_NAME);
  for (const char* path : {"vkXXXXX", "vkXXXXXXX", "vk", ""}) {
    SCOPED_TRACE(path);
    std::string copy = path;
    EXPECT_EQ(MakeUniqueName(platform, copy.data()), -1);
  }
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(TempOutputTest, RenameReplacesTheTargetOrReportsBeRename) {
  testing::WriteFile("new", "new contents");
  testing::WriteFile("old", "old contents");
  FileLayer files(platform);
  EXPECT_EQ(RenameFile(platform, files, "new", "old"), 0);
  EXPECT_EQ(testing::ReadFile("old"), "new contents");
  EXPECT_EQ(RenameFile(platform, files, "missing", "old"), -1);
  EXPECT_EQ(files.BufLastError(), BE_RENAME);
  EXPECT_EQ(testing::ReadFile("old"), "new contents");
  EXPECT_EQ(RemoveFile(platform, "missing"), -1);
}

}  // namespace
}  // namespace vorelkaw
