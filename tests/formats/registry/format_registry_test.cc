#include "formats/registry/format_registry.h"

#include <gtest/gtest.h>

#include <array>

#include "convert/conversion_state.h"
#include "formats/wk1/worksheet_driver.h"
#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw {
namespace {

using testing::Call;

TEST(DriverTable, FormatsSelectTheirDriversAndNothingElse) {
  EXPECT_EQ(DriverForFormat(1), &TheWorksheetDriver());
  ASSERT_NE(DriverForFormat(2), nullptr);
  EXPECT_NE(DriverForFormat(2), DriverForFormat(1));
  EXPECT_EQ(DriverForFormat(2), DriverForFormat(2));
  EXPECT_NE(DriverForFormat(4), nullptr);
  EXPECT_EQ(DriverForFormat(3) != nullptr, VORELKAW_WITH_XLSX != 0);
  const int16_t unknown[] = {0, 5, -1, 255};
  for (int16_t format : unknown) {
    SCOPED_TRACE(format);
    EXPECT_EQ(DriverForFormat(format), nullptr);
  }
}

TEST(DriverTable, NullDriverAcceptsEverythingAndTouchesNothing) {
  testing::TempDir dir;
  testing::FaultPlatform platform;
  ConversionState state(platform);
  const std::array<int16_t, kDocumentColumns> widths{10};
  OutputDriver& driver = *DriverForFormat(2);

  EXPECT_EQ(driver.checkLimits(state, 30000, 30000), ST_OK);
  EXPECT_EQ(driver.open(state, dir.File("out.wk1").c_str()), ST_OK);
  EXPECT_EQ(driver.open(state, nullptr), ST_OK);
  EXPECT_EQ(driver.begin(state, 1, 2, widths.data()), ST_OK);
  EXPECT_EQ(driver.putCell(state, "42", 0, 0, 5, 10, 0), ST_OK);
  EXPECT_EQ(driver.end(state), ST_OK);
  EXPECT_EQ(driver.close(state), ST_OK);

  EXPECT_EQ(state.output, -1);
  EXPECT_EQ(platform.CallCount(Call::kOpen), 0);
  EXPECT_EQ(platform.CallCount(Call::kWrite), 0);
  EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace vorelkaw
