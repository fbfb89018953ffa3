/*
 * Checks how codes in a document change the separators and the currency symbol, which the state
 * holds as text copies allocated from the platform. ReplaceSetting swaps one text and
 * ReleaseSeparators lets go of them all. The tests compare live blocks and allocation calls before
 * and after, so the defaults must be set before the count is taken and any fault armed after that.
 */
#include "reader/separators.h"

#include <gtest/gtest.h>

#include "reader/reader_fixture.h"

namespace vorelkaw {
namespace {

using testing::Call;
using testing::DocBuilder;

class SeparatorsTest : public testing::ReaderTest {
 protected:
  // Sets up the three defaults as the driver does; returns the blocks then alive.
  int SetDefaults() {
    SeparatorSettings& settings = state.separators;
    EXPECT_EQ(ReplaceSetting(state.platform, settings.thousandsSeparator, ","), ST_OK);
    EXPECT_EQ(ReplaceSetting(state.platform, settings.decimalSeparator, "."), ST_OK);
    EXPECT_EQ(ReplaceSetting(state.platform, settings.currencySymbol, "$"), ST_OK);
    return platform.LiveBlocks();
  }
};

TEST_F(SeparatorsTest, CodesReplaceTheSettingsAndKeepOneCopyEach) {
  // Opened before the count, so that the comparison at the end shows only what the reading itself
  // allocates. XCS comes twice: the later symbol wins, and the copy of the first must be released
  // too.
  Open(DocBuilder().Xds(",").Xts(".").Xcs("DM").Xcs("EUR").Xcp(1).Text("1.250,00").Hnl());
  const int blocks = SetDefaults();
  ASSERT_EQ(ReadRunningText(state, input, table(), sink), ST_END_OF_INPUT);
  // A reference into the state, so it also shows the values after the second reading below.
  const SeparatorSettings& settings = state.separators;
  EXPECT_STREQ(settings.decimalSeparator, ",");
  EXPECT_STREQ(settings.thousandsSeparator, ".");
  EXPECT_STREQ(settings.currencySymbol, "EUR");
  EXPECT_EQ(settings.currencyPosition, 1);
  EXPECT_EQ(platform.LiveBlocks(), blocks);  // the replaced copies were released

  ASSERT_EQ(ReadRunning(DocBuilder().Xlg(0).Escape("XTS\x1f")), ST_END_OF_INPUT);
  EXPECT_EQ(settings.currencyPosition, 0);
  EXPECT_STREQ(settings.thousandsSeparator, "");  // texts are taken as they stand
}

TEST_F(SeparatorsTest, SettingsCarryIntoTablesAndBackAgain) {
  SetDefaults();
  // The code stands inside a table region, yet the change is found in the shared state once the
  // region is over.
  ASSERT_EQ(ReadRegion(DocBuilder().Xds(";").Text("1;5").Hnl().TableEnd()), ST_OK);
  EXPECT_STREQ(state.separators.decimalSeparator, ";");
}

TEST_F(SeparatorsTest, FailedCopyLeavesTheFieldEmpty) {
  Open(DocBuilder().Xcs("EUR"));
  const int blocks = SetDefaults();
  // Armed after the defaults, whose own allocations would otherwise use up the fault. "EUR" is
  // longer than "$" and needs a new block.
  platform.FailAt(Call::kGlobalAlloc, 1);
  EXPECT_EQ(ReadRunningText(state, input, table(), sink), ST_OUT_OF_MEMORY);
  EXPECT_EQ(state.separators.currencySymbol, nullptr);
  EXPECT_EQ(platform.LiveBlocks(), blocks - 1);  // the old symbol went all the same
}

TEST_F(SeparatorsTest, AnUnchangedSettingKeepsItsCopy) {
  SetDefaults();
  const char* before = state.separators.currencySymbol;
  const int allocations = platform.CallCount(Call::kGlobalAlloc);
  ASSERT_EQ(ReplaceSetting(state.platform, state.separators.currencySymbol, "$"), ST_OK);
  // Compares addresses, not texts: the very same block must still be in place.
  EXPECT_EQ(state.separators.currencySymbol, before);
  EXPECT_EQ(platform.CallCount(Call::kGlobalAlloc), allocations);
  // A text of the same length takes the held block: a document switching "." and "," all along
  // costs no allocation.
  ASSERT_EQ(ReplaceSetting(state.platform, state.separators.currencySymbol, "L"), ST_OK);
  EXPECT_EQ(state.separators.currencySymbol, before);
  EXPECT_STREQ(state.separators.currencySymbol, "L");
  EXPECT_EQ(platform.CallCount(Call::kGlobalAlloc), allocations);
}

TEST_F(SeparatorsTest, ReleaseFreesAndClearsAllThree) {
  const int blocks = SetDefaults();
  ReleaseSeparators(state.separators);
  // One block less for each of the three copies.
  EXPECT_EQ(platform.LiveBlocks(), blocks - 3);
  EXPECT_EQ(state.separators.decimalSeparator, nullptr);
  EXPECT_EQ(state.separators.thousandsSeparator, nullptr);
  EXPECT_EQ(state.separators.currencySymbol, nullptr);
  ReleaseSeparators(state.separators);  // a second release is harmless
}

}  // namespace
}  // namespace vorelkaw
