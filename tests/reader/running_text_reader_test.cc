/*
 * Drives ReadRunningText over built documents and checks the lines handed to the sink, the final
 * status and what is left in the reader state. WrittenCells is the common path: it renews sink and
 * table, reads the document and returns the logged lines, in which w is the first column width, a
 * the attribute word and the quoted part the text. The reader state lasts for a whole test, so
 * tests of attributes, header texts or evidence set it up before each case.
 */
#include "reader/running_text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::Cells;
using testing::DocBuilder;
using testing::SinkOp;

class RunningTextTest : public testing::ReaderTest {
 protected:
  // Plain 10-point text with 11 points as the large-size threshold.
  void ResetAttributes() {
    state.bold = state.italic = state.underline = 0;
    state.currentSize = 10;
    // Text is large only above this value: size 14 is, size 11 is not.
    state.largeSizeThreshold = 11;
  }
  // The lines `doc` hands on, read from its start.
  Cells WrittenCells(const DocBuilder& doc, StatusCode expected = ST_END_OF_INPUT) {
    sink.Clear();
    // New widths of 9 undo an NTB of the case before; without this the w5 set by one case could
    // show in the next one's log.
    NewTable(table());
    // An ASSERT macro needs a void function, so a wrong status is only recorded here and the lines
    // still come back for comparison.
    EXPECT_EQ(ReadRunning(doc), expected);
    return sink.LineLog();
  }
};

TEST_F(RunningTextTest, EachLineEndWritesOneRow) {
  struct Case {
    const char* name;
    DocBuilder doc;
    Cells cells;
  };
  // One more x makes 231 characters, and 231 + 9 blanks would be 240, past the limit of 239, so
  // that TAB is dropped whole, not cut to fit.
  const std::string longLine(230, 'x');
  // An indent set by STM waits for the next line; the HNL after "    b" and the SHL after "  hy"
  // end it, so "c" and "phen" have none.
  const std::vector<Case> cases = {
      {"SNL and HNL",
       DocBuilder().Text("one").Snl().Text("two").Hnl(),
       {"line w9 a0 \"one\"", "line w9 a0 \"two\""}},
      {"empty lines use rows",
       DocBuilder().Hnl().Text("b").Hnl(),
       {"line w9 a0 \"\"", "line w9 a0 \"b\""}},
      {"text without a line end is the last line",
       DocBuilder().Text("a").Hnl().Text("last"),
       {"line w9 a0 \"a\"", "line w9 a0 \"last\""}},
      {"an indent alone at the end makes no line",
       DocBuilder().Stm(4).Text("a").Snl(),
       {"line w9 a0 \"a\""}},
      {"an escape sequence cut off at the end is dropped",
       DocBuilder().Text("kept").Raw("\x1b\x1dHN"),
       {"line w9 a0 \"kept\""}},
      {"a header left open at the end is a line",
       DocBuilder().Text("dropped").Hf1().Text("head"),
       {"line w9 a0 \"head\""}},
      {"runs join into one line",
       DocBuilder().Text("Q").Code("BRJ").Text("ty").Hnl(),
       {"line w9 a0 \"Qty\""}},
      {"STM takes effect at the next line",
       DocBuilder().Stm(4).Text("a").Snl().Text("b").Hnl().Text("c").Hnl(),
       {"line w9 a0 \"a\"", "line w9 a0 \"    b\"", "line w9 a0 \"c\""}},
      {"a negative indent adds nothing",
       DocBuilder().Stm(-3).Snl().Text("a").Hnl(),
       {"line w9 a0 \"\"", "line w9 a0 \"a\""}},
      {"TAB pads with the first width",
       DocBuilder().Text("a").Tab().Text("b").Hnl(),
       {"line w9 a0 \"a         b\""}},
      {"TAB after an NTB",
       DocBuilder().Ntb({10, 15, 30}).Text("a").Tab().Text("b").Hnl(),
       {"line w5 a0 \"a     b\""}},
      {"TAB past 239 adds nothing",
       DocBuilder().Text(longLine + "x").Tab().Hnl(),
       {"line w9 a0 \"" + longLine + "x\""}},
      {"SHL adds a hyphen and ends the indent",
       DocBuilder().Stm(2).Snl().Text("hy").Shl().Text("phen").Snl(),
       {"line w9 a0 \"\"", "line w9 a0 \"  hy-\"", "line w9 a0 \"phen\""}},
      {"codes of no meaning change nothing",
       DocBuilder()
           .Text("a")
           .Code("SBP", {"1"})
           .Code("IPS", {"1", "2"})
           .Code("CDS")
           .Code("UCS", {"1"})
           .Code("MCS")
           .Code("HEX", {"41"})
           .Code("DTB")
           .Afr()
           .Code("RSM", {"1", "2", "3", "4"})
           .Code("hnl")
           .Code("LMR", {"1"})
           .Text("b")
           .Hnl(),
       {"line w9 a0 \"ab\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrittenCells(c.doc), c.cells);
  }
}

TEST_F(RunningTextTest, PaddingBeyondTheTextLimitStopsTheNextRun) {
  struct Case {
    size_t text;
    int16_t width;
    StatusCode status;
  };
  // Padding may take the line to 239 characters; from 237 on no run, not even an empty one,
  // fits any more.
  const Case cases[] = {{230, 6, ST_END_OF_INPUT},
                        {230, 7, ST_TOO_COMPLEX},
                        {230, 9, ST_TOO_COMPLEX},
                        {231, 9, ST_END_OF_INPUT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.text) + " + " + std::to_string(c.width));
    // The run after the TAB is empty, yet the line so far is checked: 230 + 6 = 236 passes, 230 +
    // 7 = 237 is refused. With 231 + 9 = 240 the padding is not added, the line stays at 231 and
    // reading goes on.
    const Cells cells = WrittenCells(
        DocBuilder().Ntb({0, c.width}).Text(std::string(c.text, 'x')).Tab().Hnl(), c.status);
    EXPECT_EQ(cells.size(), c.status == ST_END_OF_INPUT ? 1u : 0u);
  }
}

TEST_F(RunningTextTest, AttributesAreTakenByMajorityPerLine) {
  struct Case {
    const char* name;
    DocBuilder doc;
    std::string cell;  // the line after "line w9 "
  };
  const std::string ten = "0123456789";
  const std::string nine = "012345678";
  // Indent blanks count towards the total without being bold, so 5 bold characters of 8 + 5 = 13
  // are no majority. Bold gives 1 and italic 2 in the attribute word; underlined large text gives
  // 12, that is 4 + 8.
  const std::vector<Case> cases = {
      {"10 bold of 19", DocBuilder().Bbt().Text(ten).Ebt().Text(nine).Hnl(), "a1"},
      {"9 bold of 19", DocBuilder().Bbt().Text(nine).Ebt().Text(ten).Hnl(), "a0"},
      {"5 bold after 8 blanks", DocBuilder().Stm(8).Snl().Bbt().Text("abcde").Hnl(), "a0"},
      {"the hyphen is not counted", DocBuilder().Bbt().Text("a").Shl(), "a1 \"a-\""},
      {"flags carry over lines", DocBuilder().Ito().Hnl().Text("i").Hnl(), "a2 \"i\""},
      {"large text", DocBuilder().Bul().Cps(14).Text("big").Hnl(), "a12 \"big\""},
      {"at the threshold", DocBuilder().Cps(11).Text("small").Hnl(), "a0 \"small\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The italic case has no code that ends it, so without the reset its flag could reach the next
    // case and turn a12 into a14.
    ResetAttributes();
    const Cells cells = WrittenCells(c.doc);
    ASSERT_FALSE(cells.empty());
    // The first " a" stands before the attribute word, ahead of the text. Only as many characters
    // as the case gives are compared, so the text is optional.
    const std::string last = cells.back().substr(cells.back().find(" a"));
    EXPECT_EQ(last.substr(1, c.cell.size()), c.cell);
  }
}

TEST_F(RunningTextTest, HeaderAndFooterTextsAreKeptNotWritten) {
  struct Case {
    const char* name;
    DocBuilder doc;
    const char* header;
    const char* footer;
    Cells cells;
  };
  // HF1 drops the line gathered so far, and the number given to HFX decides where the text goes. A
  // line end in between sends out what was gathered as a plain line, so only the text after it is
  // kept.
  const std::vector<Case> cases = {
      {"placement 5 is the header",
       DocBuilder().Text("dropped").Hf1().Text("Head").Hfx(5).Text("a").Hnl(),
       "Head",
       "",
       {"line w9 a0 \"a\""}},
      {"placement 4 is the header", DocBuilder().Hf2().Text("H4").Hfx(4), "H4", "", {}},
      {"placement 2 is the footer", DocBuilder().Hf1().Text("Foot").Hfx(2), "", "Foot", {}},
      {"a line end inside writes the text before it",
       DocBuilder().Hf1().Text("x").Hnl().Text("Head").Hfx(5),
       "Head",
       "",
       {"line w9 a0 \"x\""}},
      {"the next line starts with the indent",
       DocBuilder().Stm(3).Snl().Hf1().Text("H").Hfx(5).Text("b").Snl(),
       "H",
       "",
       {"line w9 a0 \"\"", "line w9 a0 \"   b\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both buffers outlive a case, so a header kept by one would be found where the next expects
    // an empty string.
    state.headerText[0] = state.footerText[0] = '\0';
    EXPECT_EQ(WrittenCells(c.doc), c.cells);
    EXPECT_STREQ(state.headerText.data(), c.header);
    EXPECT_STREQ(state.footerText.data(), c.footer);
  }
}

TEST_F(RunningTextTest, TableStartEndsTheReadingAndDropsTheLine) {
  // "lost" has no line end before the table starts, so it is dropped and only "a" counts as a row
  // taken; the reading ends before "cell".
  EXPECT_EQ(WrittenCells(DocBuilder()
                             .Text("a")
                             .Hnl()
                             .Cmt("endtable")
                             .Text("lost")
                             .TableStart(4)
                             .Text("cell")
                             .Hnl(),
                         ST_OK),
            Cells{"line w9 a0 \"a\""});
  EXPECT_EQ(table().columnCount, 4);
  EXPECT_EQ(sink.RowsTaken(), 1);

  // An XMT can start a table as well; the last of its four numbers, 2, becomes the column count.
  EXPECT_EQ(WrittenCells(DocBuilder().Xmt("table 1 1 3 2"), ST_OK), Cells{});
  EXPECT_EQ(table().columnCount, 2);
  EXPECT_EQ(WrittenCells(DocBuilder().TableStart(39), ST_TOO_COMPLEX), Cells{});
}

// The evidence of an automatic character set is shown what text runs and special characters add,
// in order, never the blanks of padding or an indent: a sequence that codes split stays whole.
TEST_F(RunningTextTest, EvidenceSeesTheTextsAcrossCodes) {
  struct Case {
    const char* name;
    DocBuilder doc;
    Charset verdict;
  };
  // C3 BC and E2 82 AC are whole UTF-8 sequences, so joining their halves gives kUtf8. C3 followed
  // by 41 is not valid UTF-8, which leaves kCp1252.
  const std::vector<Case> cases = {
      {"split by attribute codes", DocBuilder().Text("M\xC3").Bbt().Text("\xBCnchen").Hnl(),
       Charset::kUtf8},
      {"split by a tab's padding", DocBuilder().Text("M\xC3").Tab().Text("\xBCnchen").Hnl(),
       Charset::kUtf8},
      {"split by a line end and an indent",
       DocBuilder().Stm(3).Text("Quarterly statement \xE2\x82").Snl().Text("\xAC").Hnl(),
       Charset::kUtf8},
      {"completed by a special character", DocBuilder().Text("M\xC3").Acs("BC", 0).Hnl(),
       Charset::kUtf8},
      {"cut by a special character", DocBuilder().Text("M\xC3").Acs("41", 0).Hnl(),
       Charset::kCp1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Utf8Evidence evidence;
    state.textEvidence = &evidence;
    WrittenCells(c.doc);
    // The evidence is a local of the loop body, so the state must let go of it here or be left
    // with a dangling pointer.
    state.textEvidence = nullptr;
    EXPECT_EQ(evidence.Verdict(), c.verdict);
  }
}

TEST_F(RunningTextTest, FailuresComeBackUnchanged) {
  std::vector<std::string> badMap = DocBuilder::NtbParameters({0, 8});
  badMap[3] = "x1";
  // The line ended before the fault has already reached the sink and stays there; in the cases
  // below "a" is still open, so nothing is logged.
  EXPECT_EQ(WrittenCells(DocBuilder().Text("a").Hnl().Code("NTB", badMap), ST_BAD_NTB_HEX),
            Cells{"line w9 a0 \"a\""});
  EXPECT_EQ(WrittenCells(DocBuilder().Text("a").Code("SBP", {"1", "2"}), ST_BAD_ESCAPE), Cells{});
  EXPECT_EQ(WrittenCells(DocBuilder().Raw("a\x1bZHNL\x1e"), ST_BAD_ESCAPE), Cells{});
  // Codes nobody reads are counted, not split, and fail as the split would.
  EXPECT_EQ(WrittenCells(DocBuilder().Text("a").Code("CDS", std::vector<std::string>(67, "1")),
                         ST_TOO_COMPLEX),
            Cells{});
  EXPECT_EQ(WrittenCells(DocBuilder().Text("a").Code("IPS", {"1"}).Hnl(), ST_BAD_ESCAPE), Cells{});

  sink.Clear();
  sink.FailAt(SinkOp::kPutLine, 2, ST_WRITE_ERROR);
  EXPECT_EQ(ReadRunning(DocBuilder().Text("a").Hnl().Text("b").Hnl().Text("c").Hnl()),
            ST_WRITE_ERROR);
  // The refused second call counts as made but not as a row taken; a third would mean that reading
  // went on after the failure.
  EXPECT_EQ(sink.Count(SinkOp::kPutLine), 2);
  EXPECT_EQ(sink.RowsTaken(), 1);
}

}  // namespace
}  // namespace vorelkaw
