// Group-flag setters of an item, its fit and series end periods, the outlier-detection test
// and whether an input record holds values.

#include "app/core/hierarchy/project_periods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

TEST_F(HierarchyTest, GroupFlagSettersMarkTheItem) {
  Build({"_GROUP=G \\CALL", "X", "_END"});
  CItem& group = Item(0);
  // The flag and the fit length start at values the setter has to change, so the checks below
  // prove it acted.
  group.bForecastPending = false;
  group.nFitLength = 10;
  group.SetTopDown(false);
  EXPECT_TRUE(group.line.bCall) << "clearing TOPDOWN leaves CALL";
  EXPECT_TRUE(group.bForecastPending);
  EXPECT_TRUE(group.bNeedsReconcile);
  EXPECT_EQ(group.nFitLength, 0);
  // TOPDOWN and CALL exclude each other: setting either one clears the other, checked here in both
  // directions.
  group.SetTopDown(true);
  EXPECT_FALSE(group.line.bCall);
  EXPECT_THAT(group.line.szText, ::testing::HasSubstr("TOPDOWN"));
  group.SetCall(true);
  EXPECT_FALSE(group.line.bTopDown);
  // The earlier setters left this flag true; lowering it shows that SetIndexes raises it by
  // itself.
  group.bForecastPending = false;
  group.SetIndexes(true);
  EXPECT_TRUE(group.bForecastPending) << "marked whatever the line made of it";
}

TEST_F(HierarchyTest, FitAndSeriesEndPeriods) {
  Build({"X"}, 24);
  CItem& item = Item(0);
  item.nFitOffset = 2;
  item.nFitLength = 20;
  // The window starts at offset 2 and its last period counts: 2 + 20 - 1 = 21 periods after 2020/1
  // is 2021/10. The 12-period horizon then ends at 2022/10.
  EXPECT_EQ(item.GetLastFitPeriod(), Period(2020, 1) + 21);
  EXPECT_EQ(item.GetSeriesEndPeriod(), Period(2020, 1) + 21 + 12);
  item.bInactive = true;
  EXPECT_EQ(item.GetSeriesEndPeriod(), item.GetLastFitPeriod()) << "an inactive item ignores its horizon";
}

TEST(ProjectPeriods, OutlierDetectionAndRecordValues) {
  EXPECT_TRUE(IsOutlierDetectionOn({.Logic = 2}));
  EXPECT_FALSE(IsOutlierDetectionOn({.Logic = 0}));
  InputItemRecord record;
  EXPECT_FALSE(record.HasValues());
  // A single definition is enough to make the record count as filled.
  record.definitions["LEADTIME"] = 2.0;
  EXPECT_TRUE(record.HasValues());
}

} // namespace
} // namespace vantrel::testing_support
