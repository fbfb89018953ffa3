// The progress bar in real terminals: as wide as the terminal, never wrapped, one line redrawn
// in place, naming the file a batch is converting when there is room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "testing/files.h"
#include "tool.h"

namespace vorelkaw::cli::testing {
namespace {

using vorelkaw::testing::TempDir;
using vorelkaw::testing::WriteFile;

// What the tool drew between the erasures of its line: each piece is one drawing of the bar.
std::vector<std::string> Drawings(const std::string& terminal) {
  std::vector<std::string> drawings;
  const std::string erase = "\r\033[K";
  for (size_t at = terminal.find(erase); at != std::string::npos;) {
    const size_t next = terminal.find(erase, at + erase.size());
    const std::string drawing =
        terminal.substr(at + erase.size(),
                        (next == std::string::npos ? terminal.size() : next) - at - erase.size());
    if (!drawing.empty()) drawings.push_back(drawing);
    at = next;
  }
  return drawings;
}

TEST(ProgressBar, EveryDrawingFitsTheTerminalLessItsLastColumn) {
  TempDir dir;
  const std::string letter = CopyExample(dir, "letter.rdo");
  const std::string report = CopyExample(dir, "report.rdo");
  const std::regex percentOnly("[0-9]{1,3}%");
  const std::regex bar("\\[[#.]+\\] [0-9]{1,3}%.*");
  for (int columns : {8, 19, 20, 30, 60, 120}) {
    SCOPED_TRACE(columns);
    const ProcessResult result =
        RunInTerminal({VORELKAW_TOOL, "convert", letter, report, "-o", dir.File("out")}, columns);
    EXPECT_EQ(result.exitCode, 0) << result.out;
    const std::vector<std::string> drawings = Drawings(result.out);
    ASSERT_FALSE(drawings.empty()) << result.out;
    for (const std::string& drawing : drawings) {
      // The batch's lines are drawn between the bar's; they end with the terminal's CR LF.
      if (drawing.find(" -> ") != std::string::npos) continue;
      EXPECT_LT(drawing.size(), static_cast<size_t>(columns)) << drawing;
      EXPECT_TRUE(std::regex_match(drawing, columns < 20 ? percentOnly : bar)) << drawing;
    }
  }
}

// A tmux server of the test's own, with one pane of a given width.
class TmuxPane {
 public:
  TmuxPane(int columns, const std::string& command)
      : socket_("vorelkaw-test-" + std::to_string(getpid()) + "-" + std::to_string(columns)) {
    const ProcessResult started =
        RunProcess({"tmux", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-x",
                    std::to_string(columns), "-y", "12", command});
    EXPECT_EQ(started.exitCode, 0) << started.err;
  }
  ~TmuxPane() { RunProcess({"tmux", "-L", socket_, "kill-server"}); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // The pane's lines as they stand, without trailing blank lines.
  std::vector<std::string> Lines() const {
    std::istringstream text(RunProcess({"tmux", "-L", socket_, "capture-pane", "-p"}).out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  void Resize(int columns) const {
    RunProcess({"tmux", "-L", socket_, "resize-window", "-x", std::to_string(columns)});
  }

  // Captures the pane until `done` holds for its lines, checking `each` on every capture.
  template <typename Done, typename Each>
  std::vector<std::string> WatchUntil(Done done, Each each) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::vector<std::string> lines = Lines();
    while (!done(lines) && std::chrono::steady_clock::now() < deadline) {
      each(lines);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      lines = Lines();
    }
    each(lines);
    EXPECT_TRUE(done(lines));
    return lines;
  }

 private:
  std::string socket_;
};

bool Finished(const std::vector<std::string>& lines) {
  return !lines.empty() && lines.back() == "finished";
}

bool IsBar(const std::string& line) { return line.find('%') != std::string::npos; }

class ProgressBarInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PROGRAM("tmux");
    WriteFile(dir_.File("slow.rdo"), SlowDocument());
    std::filesystem::copy_file(ExamplePath("letter.rdo"), dir_.File("next.rdo"));
  }

  // Converts `inputs` into o/ one at a time, short names so the batch's lines fit.
  std::string Command(const std::string& inputs = "slow.rdo next.rdo") const {
    return "cd " + dir_.path() + " && " + VORELKAW_TOOL + " convert -j 1 -o o " + inputs +
           "; echo finished; sleep 600";
  }

  TempDir dir_;
};

TEST_F(ProgressBarInTmux, ThirtyColumnsShowOneLineRedrawnAndNoneLeftBehind) {
  TmuxPane pane(30, Command());
  bool barSeen = false;
  const std::vector<std::string> last = pane.WatchUntil(Finished, [&](const auto& lines) {
    int bars = 0;
    for (const std::string& line : lines) {
      EXPECT_LT(line.size(), 30u) << line;
      if (IsBar(line)) ++bars;
    }
    EXPECT_LE(bars, 1);
    barSeen = barSeen || bars == 1;
  });
  EXPECT_TRUE(barSeen);
  EXPECT_EQ(last, (std::vector<std::string>{"slow.rdo -> o/slow.wk1", "next.rdo -> o/next.wk1",
                                            "finished"}));
}

TEST_F(ProgressBarInTmux, HundredTwentyColumnsNameTheFileAndANarrowerWindowANarrowerBar) {
  // The slow document four times over (links to one file), so that on a fast or a busy machine
  // the batch still runs when the window is resized.
  for (const char* name : {"slow2.rdo", "slow3.rdo", "slow4.rdo"}) {
    std::filesystem::create_hard_link(dir_.File("slow.rdo"), dir_.File(name));
  }
  TmuxPane pane(120, Command("slow.rdo slow2.rdo slow3.rdo slow4.rdo next.rdo"));
  const auto namesTheSlowFile = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (IsBar(line) && line.find("0/5 files  slow.rdo") != std::string::npos) return true;
    }
    return false;
  };
  pane.WatchUntil(namesTheSlowFile, [](const auto& lines) {
    for (const std::string& line : lines) EXPECT_LT(line.size(), 120u) << line;
  });
  // The bar is redrawn for the new width once the window tells the tool (SIGWINCH).
  pane.Resize(40);
  const std::regex narrowBar("\\[[#.]+\\] [0-9]{1,3}%.{0,30}");
  const auto redrawnNarrow = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (line.size() < 40 && std::regex_match(line, narrowBar)) return true;
    }
    return Finished(lines);  // a fast machine may finish first; the check below then fails
  };
  const std::vector<std::string> lines = pane.WatchUntil(redrawnNarrow, [](const auto&) {});
  EXPECT_FALSE(Finished(lines)) << "the conversion ended before the window was resized";
}

}  // namespace
}  // namespace vorelkaw::cli::testing
