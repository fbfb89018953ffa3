// What a reader makes of the worksheet's header and footer. LibreOffice opens a worksheet through
// libwps, which takes a HEADER or FOOTER only in a record of the fixed 242 bytes Lotus 1-2-3
// writes and drops the records as long as their texts that a worksheet has by default:
// --fixed-page-texts writes the long ones. (Gnumeric reads neither and shows its own.)
#include <gtest/gtest.h>

#include <string>

#include "process.h"
#include "testing/files.h"
#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::TempDir;

constexpr char kPython[] = "/usr/bin/python3";

// As read_back.py writes texts: the hex of their UTF-8 bytes.
std::string Hexed(const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  return hex;
}

TEST(PageTextReaders, LibreOfficeShowsTheFixedHeaderAndFooter) {
  REQUIRE_PROGRAM("soffice");
  if (RunProcess({kPython, "-c", "import openpyxl"}).exitCode != 0) {
    if (RunningInCi()) FAIL() << "python3-openpyxl is not installed";
    GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  TempDir dir;
  const std::string worksheet = dir.File("report.wk1");
  const ProcessResult converted =
      RunTool({"convert", "-q", "--fixed-page-texts", CopyExample(dir, "report.rdo"), worksheet});
  ASSERT_EQ(converted.exitCode, 0) << converted.err;
  // LibreOffice's default import, as a user opening the file gets it, with a profile of its own.
  const ProcessResult calc =
      RunProcess({"soffice", "-env:UserInstallation=file://" + dir.File("profile"), "--headless",
                  "--norestore", "--convert-to", "xlsx", "--outdir", dir.File("calc"), worksheet});
  ASSERT_EQ(calc.exitCode, 0) << calc.err;
  const ProcessResult read = RunProcess(
      {kPython, VORELKAW_TESTS_DIR "/cli/read_back.py", "xlsx", dir.File("calc/report.xlsx")});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  EXPECT_NE(read.out.find("header\t" + Hexed("Annual report 2023") + "\n"), std::string::npos)
      << read.out;
  EXPECT_NE(read.out.find("footer\t" + Hexed("Confidential - for the board only") + "\n"),
            std::string::npos)
      << read.out;
}

}  // namespace
}  // namespace vorelkaw::cli::testing
