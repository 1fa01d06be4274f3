// The origins a batch import of archived forecasts covers.
#include "app/data/imports/archived_forecasts.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

TEST(ArchivedForecastsTest, BatchRetentionCutsTheArchiveToTheRecentOrigins) {
  struct Case {
    bool batch;
    int retain;
    int from, to;
  };
  // History ends at 60 without holdout; the archive holds origins 40 .. 58.
  for (const Case c :
       {Case{true, 6, 54, 58}, Case{true, 0, 40, 58}, Case{false, 6, 40, 58}, Case{true, 30, 40, 58}}) {
    const ArchivedOriginRange range = ArchivedImportRange(40, 58, c.batch, c.retain, 60);
    EXPECT_EQ(range.from, c.from) << c.batch << " " << c.retain;
    EXPECT_EQ(range.to, c.to) << c.batch << " " << c.retain;
  }
}

TEST(ArchivedForecastsTest, OriginYearAndPeriod) {
  int year = 0, period = 0;
  OriginYearPeriod(2024 * 12 + 12, 12, year, period); // December 2024
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(period, 12);
  OriginYearPeriod(2021, 1, year, period);
  EXPECT_EQ(year, 2020);
  EXPECT_EQ(period, 1);
}

} // namespace
} // namespace vantrel::app
