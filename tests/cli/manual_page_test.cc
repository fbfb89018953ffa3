// The manual page: it renders without a warning, and it describes every option the tool's help
// lists, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <sstream>

#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

// The options of one help text: the first word of each line of its option list.
std::vector<std::string> OptionsInHelp(const std::string& help) {
  std::vector<std::string> options;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  -")) continue;
    std::istringstream names(line.substr(2, line.find(' ', 2) - 2));
    for (std::string name; std::getline(names, name, ',');) options.push_back(name);
  }
  return options;
}

TEST(ManualPage, RendersWithoutWarnings) {
  REQUIRE_PROGRAM("groff");
  const ProcessResult result =
      RunProcess({"groff", "-man", "-Tutf8", "-ww", "-z", VORELKAW_MANUAL_PAGE});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
}

TEST(ManualPage, NamesEveryOptionOfTheHelp) {
  REQUIRE_PROGRAM("groff");
  // Plain text, lines long enough and no hyphenation, so no option is split.
  const ProcessResult page = RunProcess(
      {"groff", "-man", "-Tascii", "-P-cbou", "-rLL=400n", "-rHY=0", VORELKAW_MANUAL_PAGE});
  ASSERT_EQ(page.exitCode, 0) << page.err;
  size_t checked = 0;
  for (const std::vector<std::string>& asked : std::vector<std::vector<std::string>>{
           {"--help"}, {"convert", "--help"}, {"show", "--help"}}) {
    const ProcessResult help = RunTool(asked);
    ASSERT_EQ(help.exitCode, 0);
    for (const std::string& option : OptionsInHelp(help.out)) {
      SCOPED_TRACE(asked[0] + ": " + option);
      ++checked;
      EXPECT_NE(page.out.find(option), std::string::npos);
    }
  }
  EXPECT_GT(checked, 8u);  // the help texts were read as option lists
}

}  // namespace
}  // namespace vorelkaw::cli::testing
