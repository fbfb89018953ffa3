#include "entry/temp_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::FaultPlatform;
using testing::TempDir;

// Names without a directory part land in the current directory, so each test works in its own.
class TempOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    platform.SetProcessNumber(4242);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

  std::string Make(const std::string& output, StatusCode expected = ST_OK) {
    char tempName[kTempNameSize] = {};
    EXPECT_EQ(MakeTempName(platform, tempName, output.c_str()), expected);
    return tempName;
  }

  TempDir dir;
  FaultPlatform platform;
  char previous_[4096] = {};
};

TEST_F(TempOutputTest, NameTakesTheOutputsDirectoryPart) {
  struct Case {
    std::string output;
    std::string expected;
  };
  const Case cases[] = {
      {"C:\\work\\sheets\\out.wk1", "C:\\work\\sheets\\vk004242"},
      {"C:out.wk1", "C:vk004242"},
      {"out.wk1", "vk004242"},
      {"sub/dir/out.wk1", "sub/dir/vk004242"},
  };
  ASSERT_EQ(system("mkdir -p sub/dir"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const std::string name = Make(c.output);
    EXPECT_EQ(name, c.expected);
    // The name is reserved: the file exists, empty, until the conversion uses or removes it.
    EXPECT_TRUE(testing::FileExists(name));
    EXPECT_EQ(RemoveFile(platform, name.c_str()), 0);
  }
}

TEST_F(TempOutputTest, DirectoryPartOfFiftySixCharactersFitsButNotFiftySeven) {
  const std::string fits = std::string(55, 'd') + "/";
  const std::string tooLong = std::string(56, 'd') + "/";
  ASSERT_EQ(system(("mkdir " + fits).c_str()), 0);
  const std::string name = Make(fits + std::string(300, 'f'));
  EXPECT_EQ(name, fits + "vk004242");
  EXPECT_EQ(name.size(), 64u);
  Make(tooLong + "out.wk1", ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{fits.substr(0, 55)}));
}

TEST_F(TempOutputTest, TakenNamesAreSkippedUpToTheLetterZ) {
  EXPECT_EQ(Make("out.wk1"), "vk004242");
  EXPECT_EQ(Make("out.wk1"), "vka04242");
  EXPECT_EQ(Make("out.wk1"), "vkb04242");
  for (char letter = 'c'; letter <= 'z'; ++letter) Make("out.wk1");
  EXPECT_EQ(dir.Entries().size(), 27u);
  Make("out.wk1", ST_CANT_CREATE_OUTPUT);
  EXPECT_EQ(dir.Entries().size(), 27u);
}

TEST_F(TempOutputTest, ALinkPlantedAtTheNameIsNotFollowed) {
  ASSERT_EQ(symlink("/nonexistent/target", "vk004242"), 0);
  EXPECT_EQ(Make("out.wk1"), "vka04242");
}

TEST_F(TempOutputTest, NullOutputNameAndBadTemplates) {
  char tempName[kTempNameSize] = {};
  EXPECT_EQ(MakeTempName(platform, tempName, nullptr), ST_NO_OUTPUT_NAME);
  for (const char* path : {"vkXXXXX", "vkXXXXXXX", "vk", ""}) {
    SCOPED_TRACE(path);
    std::string copy = path;
    EXPECT_EQ(MakeUniqueName(platform, copy.data()), nullptr);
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
