// XLSX output of whole documents: every text of the document reaches the workbook in a form that
// a strict XML parser takes and that readers show as it was written.
#include <gtest/gtest.h>

#if VORELKAW_WITH_XLSX

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "testing/doc_builder.h"
#include "testing/files.h"
#include "testing/host_document.h"
#include "testing/keep_input.h"
#include "testing/workbook_xml.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;

constexpr char kSheet[] = "xl/worksheets/sheet1.xml";
constexpr char kStyles[] = "xl/styles.xml";
// U+FFFD in UTF-8. The cases expect it for a control byte in a header, a footer or a number
// format, whereas a table's column name gets an _xHHHH_ escape instead.
constexpr char kReplacement[] = "\xEF\xBF\xBD";
// U+FF06 in UTF-8. It looks like an ampersand but starts no header code, so it takes one character
// where a literal "&" has to be doubled.
constexpr char kFullwidthAmpersand[] = "\xEF\xBC\x86";

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

class WorkbookSafety : public ::testing::Test, protected testing::HostDocumentConversion {
 protected:
  WorkbookSafety() : HostDocumentConversion("document.xlsx") {}
};

// The fault check takes the workbook and the search then takes one part. Both are needed:
// well-formed XML alone would not show that a character was lost or escaped in the wrong form.
TEST_F(WorkbookSafety, EveryTextIsWellFormedAndReadsAsWritten) {
  struct Case {
    const char* name;
    std::string document;
    const char* selector;
    const char* part;
    std::string expected;
  };
  // Text that already looks like _xHHHH_ gets its first underscore written as _x005F_, or a reader
  // would decode it; _X0041_ and _x12_ do not have that form and stay. In the last case "L&" 118
  // times is 236 characters. "&C" takes 2, 17 pairs with a doubled ampersand take 51 and 101 pairs
  // with the fullwidth one take 202, together 255. An eighteenth doubled ampersand would make 256.
  const Case cases[] = {
      {"noncharacters from valid UTF-8 in a label",
       DocBuilder()
           .Text("a\xEF\xBF\xBE"
                 "b\xEF\xBF\xBF")
           .Hnl()
           .Build(),
       "x;charset=utf-8", kSheet, "<t>a_xFFFE_b_xFFFF_</t>"},
      {"control bytes in the header and the footer",
       DocBuilder()
           .Hf1()
           .Text("Top\x01Secret")
           .Hfx(5)
           .Hf2()
           .Text("page\x1F"
                 "1")
           .Hfx(1)
           .Text("x")
           .Hnl()
           .Build(),
       "x", kSheet,
       std::string("<oddHeader>&amp;CTop") + kReplacement +
           "Secret</oddHeader><oddFooter>&amp;Cpage" + kReplacement + "1</oddFooter>"},
      {"a noncharacter in the sheet's name", DocBuilder().Text("x").Hnl().Build(),
       "x;sheet=Q\xEF\xBF\xBE"
       "1",
       "xl/workbook.xml", "<sheet name=\"Q_1\""},
      {"a control byte in a worksheet table's column name",
       DocBuilder()
           .TableStart(2)
           .Text("Na\x01me")
           .Tab()
           .Text("Sum")
           .Hnl()
           .Text("a")
           .Tab()
           .Text("1")
           .Hnl()
           .TableEnd()
           .Build(),
       "x", "xl/tables/table1.xml", "name=\"Na_x0001_me\""},
      {"a control byte in the currency symbol of a number format",
       DocBuilder().Xcs("\x02kr").Xcp(1).Text("1,250.00 \x02kr").Hnl().Build(), "x", kStyles,
       std::string("formatCode=\"#,##0.00 &quot;") + kReplacement + "kr&quot;_)"},
      {"a literal escape in a label keeps its underscore",
       DocBuilder().Text("_x000D_").Hnl().Text("a_x0009_b _X0041_ _x12_").Hnl().Build(), "x",
       kSheet, "<t>_x005F_x000D_</t>"},
      {"an escape in either case of its digits",
       DocBuilder().Text("a_x0009_b _x00aF_ _X0041_ _x12_").Hnl().Build(), "x", kSheet,
       "<t>a_x005F_x0009_b _x005F_x00aF_ _X0041_ _x12_</t>"},
      {"a header of ampersands past the limit keeps every character",
       DocBuilder().Hf1().Text(Repeated("L&", 118)).Hfx(5).Text("x").Hnl().Build(), "x", kSheet,
       "<oddHeader>&amp;C" + Repeated("L&amp;&amp;", 17) +
           Repeated(std::string("L") + kFullwidthAmpersand, 101) + "</oddHeader>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)Convert(c.document, c.selector);
    EXPECT_EQ(testing::WorkbookXmlFault(output), "");
    const std::string part = testing::WorkbookPart(output, c.part);
    EXPECT_NE(part.find(c.expected), std::string::npos) << part;
  }
}

// What the progress procedure plants at the reserved name of the running conversion, once.
std::string plantAt;
// Read for the symbolic link alone; a FIFO has no target.
std::string plantTarget;
bool plantFifo = false;

// The conversion calls this while it runs, so the object appears after the name was chosen.
// Emptying plantAt makes later calls return at once.
int16_t PlantAtTheReservedName(int16_t /*percent*/) {
  if (plantAt.empty()) return 0;
  (void)unlink(plantAt.c_str());
  // Both calls fail when the name is already taken, which is why whatever stood there is unlinked
  // first.
  const int made =
      plantFifo ? mkfifo(plantAt.c_str(), 0666) : symlink(plantTarget.c_str(), plantAt.c_str());
  if (made != 0) ADD_FAILURE() << "nothing planted at " << plantAt;
  plantAt.clear();
  return 0;
}

// Runs `convert` in a child process that must end within a few seconds: a conversion that waits
// for a FIFO's reader would wait for good. Returns the child's exit status, or -1 when it had to
// be killed.
int ExitStatusWithin(const std::function<int()>& convert) {
  const pid_t child = fork();
  // _exit skips the exit handlers and does not flush the stdio buffers copied from the parent, so
  // the child cannot repeat the test program's output or cleanup.
  if (child == 0) _exit(convert());
  // A hundred polls 50 ms apart give the child about five seconds. With WNOHANG, waitpid returns 0
  // while the child still runs. A child ended by a signal also gives -1.
  for (int waited = 0; waited < 100; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // SIGKILL cannot be caught or ignored, so the blocking waitpid after it returns and reaps the
  // child.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

TEST_F(WorkbookSafety, NothingPlantedAtTheReservedNameReceivesTheOutput) {
  struct Case {
    const char* name;
    bool fifo;
  };
  const Case cases[] = {{"a symbolic link to another file", false}, {"a FIFO", true}};
  // Set before the fork, so the child inherits it. The directory listing at the end expects the
  // input to be gone although the conversion was refused.
  const testing::KeepInputSetting removeInput(false);
  const std::string victim = dir.File("victim");
  // These select WK1, CSV and XLSX, so the refusal is shown for each of the three file formats.
  // The output keeps its .xlsx name throughout.
  for (const char* selector : {"1", "c", "x"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(selector) + ": " + c.name);
      // All three files are written again for each case, so what one case leaves behind cannot
      // decide the next.
      testing::WriteFile(victim, "precious");
      testing::WriteFile(output, "old output");
      DocBuilder().Text("secret").Hnl().WriteTo(input);
      plantAt = dir.File("vk004242");  // the first name the fault platform's process reserves
      plantTarget = victim;
      plantFifo = c.fifo;
      // The globals must be set before this call, because the child works on a copy made by the
      // fork. Clearing plantAt there leaves the parent's value as it was until the next case sets
      // it.
      const int status = ExitStatusWithin([&] {
        return ConvertForHost(platform, input.c_str(), output.c_str(), selector,
                              PlantAtTheReservedName)
            .returnCode;
      });
      // The rename would move what stands at the name: the conversion refuses instead.
      EXPECT_EQ(status, 1);
      EXPECT_EQ(testing::ReadFile(victim), "precious");
      EXPECT_EQ(testing::ReadFile(output), "old output");
      // The planted object must be gone as well, not just left unused.
      EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"document.xlsx", "victim"}));
    }
  }
}

}  // namespace
}  // namespace vorelkaw

#endif  // VORELKAW_WITH_XLSX
