// The installed package as a C host uses it: installed into a fresh prefix, then a small C program
// built against it once through find_package(vorelkaw) and once through pkg-config.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "testing/files.h"
#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::FileExists;
using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// Exits with 64 on a wrong argument count, otherwise with the code of W4WT. Its one line of
// output, with the code, the last message and whether the callback ran at least twice, is compared
// in full by ExpectHostConverts, so the format and that check change together.
constexpr char kHost[] = R"(#include <stdio.h>
#include <vorelkaw/vorelkaw.h>

static int reports = 0;

static int16_t CountReports(int16_t percent) {
  (void)percent;
  ++reports;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  int16_t code = W4WT(argv[1], argv[2], "1", 0, CountReports);
  printf("%d %s %s\n", code, W4WLastMessage(), reports >= 2 ? "reported" : "silent");
  return code;
}
)";

// The target name gives the program its name in the build directory, where the test looks for it.
constexpr char kHostProject[] = R"(cmake_minimum_required(VERSION 3.25)
project(host C)
find_package(vorelkaw 1.0 REQUIRED)
add_executable(host host.c)
target_link_libraries(host PRIVATE vorelkaw::vorelkaw)
)";

// Splits at white space only and knows no quotes: "-I/p/include -L/p/lib" gives two words, while a
// path with a space in it would be torn apart. The words go to the compiler without a shell.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

class InstalledPackage : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so each one installs afresh and none sees what
  // another has built. A fatal failure here keeps the test body from running.
  void SetUp() override {
    const ProcessResult install =
        RunProcess({VORELKAW_CMAKE, "--install", VORELKAW_BUILD_DIR, "--prefix", Prefix()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    WriteFile(dir_.File("host.c"), kHost);
  }

  std::string Prefix() const { return dir_.File("prefix"); }

  // Converts a copy of the letter with the host program: the library removes the input, as it
  // does for every host that leaves W4WSAV unset.
  void ExpectHostConverts(const std::string& host) {
    const std::string input = CopyExample(dir_, "letter.rdo");
    const ProcessResult result = RunProcess({host, input, dir_.File("letter.wk1")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "0 Success reported\n");
    EXPECT_TRUE(FileExists(dir_.File("letter.wk1")));
    EXPECT_FALSE(FileExists(input));
    // A worksheet left here would satisfy the existence check of a later call that wrote nothing.
    std::filesystem::remove(dir_.File("letter.wk1"));
  }

  TempDir dir_;
};

TEST_F(InstalledPackage, HoldsTheHeaderLibraryPackageFilesAndTool) {
  for (const char* file :
       {"include/vorelkaw/vorelkaw.h", "lib/libvorelkaw.so",
        "lib/cmake/vorelkaw/vorelkawConfig.cmake", "lib/cmake/vorelkaw/vorelkawConfigVersion.cmake",
        "lib/pkgconfig/vorelkaw.pc", "bin/vorelkaw", "share/man/man1/vorelkaw.1"}) {
    EXPECT_TRUE(FileExists(Prefix() + "/" + file)) << file;
  }
  // The installed tool finds the installed library beside it.
  const ProcessResult version = RunProcess({Prefix() + "/bin/vorelkaw", "--version"});
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out, "vorelkaw " VORELKAW_VERSION "\n");
}

// The installed library loads its XLSX module from beside itself, wherever the prefix is.
TEST_F(InstalledPackage, WritesWorkbooksThroughTheModuleBesideTheLibrary) {
  if (!VORELKAW_WITH_XLSX) GTEST_SKIP() << "no XLSX output in this build";
  EXPECT_TRUE(FileExists(Prefix() + "/lib/libvorelkaw-xlsx.so"));
  const std::string input = CopyExample(dir_, "letter.rdo");
  const ProcessResult result =
      RunProcess({Prefix() + "/bin/vorelkaw", "convert", "-q", input, dir_.File("letter.xlsx")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(FileExists(dir_.File("letter.xlsx")));
}

TEST_F(InstalledPackage, BuildsACHostWithFindPackage) {
  WriteFile(dir_.File("CMakeLists.txt"), kHostProject);
  const std::string build = dir_.File("build");
  // The sanitizer flags go to both compiling and linking, since a host that loads an instrumented
  // library needs the sanitizer's runtime as well.
  const ProcessResult configure = RunProcess(
      {VORELKAW_CMAKE, "-S", dir_.path(), "-B", build, "-DCMAKE_PREFIX_PATH=" + Prefix(),
       "-DCMAKE_C_COMPILER=" VORELKAW_C_COMPILER, "-DCMAKE_C_FLAGS=" VORELKAW_SANITIZER_FLAGS,
       "-DCMAKE_EXE_LINKER_FLAGS=" VORELKAW_SANITIZER_FLAGS});
  ASSERT_EQ(configure.exitCode, 0) << configure.out << configure.err;
  const ProcessResult compile = RunProcess({VORELKAW_CMAKE, "--build", build});
  ASSERT_EQ(compile.exitCode, 0) << compile.out << compile.err;
  // This path relies on a generator with a single configuration, which puts the program straight
  // into the build directory.
  ExpectHostConverts(build + "/host");
}

TEST_F(InstalledPackage, BuildsACHostWithPkgConfig) {
  REQUIRE_PROGRAM("pkg-config");
  ProcessOptions search;
  search.environment = {"PKG_CONFIG_PATH=" + Prefix() + "/lib/pkgconfig"};
  const ProcessResult flags = RunProcess({"pkg-config", "--cflags", "--libs", "vorelkaw"}, search);
  ASSERT_EQ(flags.exitCode, 0) << flags.err;
  std::vector<std::string> command = {VORELKAW_C_COMPILER, dir_.File("host.c"), "-o",
                                      dir_.File("host")};
  // The flags come after host.c because a linker may drop a library named before the object that
  // needs it.
  for (const std::string& word : Words(flags.out + " " VORELKAW_SANITIZER_FLAGS))
    command.push_back(word);
  // The host is later run without a library path in its options, so the place of the library is
  // written into the program.
  command.push_back("-Wl,-rpath," + Prefix() + "/lib");
  const ProcessResult compile = RunProcess(command);
  ASSERT_EQ(compile.exitCode, 0) << compile.out << compile.err;
  ExpectHostConverts(dir_.File("host"));
}

// The text between the first line `opening` after `from` and the next line "```".
std::string Block(const std::string& text, const std::string& from, const std::string& opening) {
  // The line end belongs to the search, so an opening for c does not match one for cpp. When
  // `from` is missing, the inner find returns npos, the outer one then finds nothing and the
  // result is empty.
  const size_t start = text.find(opening + "\n", text.find(from));
  if (start == std::string::npos) return "";
  // An opening of four characters found at 10 has its body at 10 + 4 + 1 = 15, past the line end.
  const size_t body = start + opening.size() + 1;
  return text.substr(body, text.find("```\n", body) - body);
}

// The library example of the README, built with the README's own command line, keeps its
// input and runs from a prefix the loader does not search.
TEST_F(InstalledPackage, BuildsAndRunsTheReadmeExample) {
  REQUIRE_PROGRAM("pkg-config");
  REQUIRE_PROGRAM("cc");
  const std::string readme = vorelkaw::testing::ReadFile(VORELKAW_README);
  const std::string example = Block(readme, "## Using the library", "```c");
  const std::string build = Block(readme, "```c", "```sh");
  ASSERT_NE(example, "");
  ASSERT_NE(build.find("pkg-config"), std::string::npos) << build;
  WriteFile(dir_.File("host.c"), example);
  ProcessOptions inDir;
  inDir.workingDirectory = dir_.path();
  inDir.environment = {"PKG_CONFIG_PATH=" + Prefix() + "/lib/pkgconfig"};
  // With W4WSAV unset the library removes its input, so that report.rdo survives below is the
  // example's own doing.
  inDir.unset = {"W4WSAV"};
  // Only the first line of the block is run, so the sanitizer flags can be appended to it. It goes
  // through sh for whatever the README's line leaves to a shell, and in the directory that holds
  // host.c.
  const ProcessResult compile = RunProcess(
      {"sh", "-c", build.substr(0, build.find('\n')) + " " VORELKAW_SANITIZER_FLAGS}, inDir);
  ASSERT_EQ(compile.exitCode, 0) << compile.out << compile.err;
  CopyExample(dir_, "report.rdo");
  const ProcessResult run = RunProcess({dir_.File("host")}, inDir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(FileExists(dir_.File("report.rdo")));
  EXPECT_TRUE(FileExists(dir_.File("report.wk1")));
}

}  // namespace
}  // namespace vorelkaw::cli::testing
