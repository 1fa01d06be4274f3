// A group's override rows disaggregated to its products on the real project database: the
// shares follow the products' forecasts, comment-only rows are copied, the group's rows go in
// the same transaction; the descendants' overrides deleted for chosen periods.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/editing/override_disaggregation.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

data::OverrideEntry GroupOverrideEntry(int period, int row, const std::string& formula, double value,
                                       const std::string& comment = {}) {
  data::OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.strText1 = formula;
  entry.strComment = comment;
  entry.dValue = value;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

class OverrideDisaggregationTest : public BothEnginesProjectTest {
 protected:
  void Forecasts(CScriptDoc& doc, int period, double group, double first, double second) {
    north = FindByName(doc, "North");
    p1 = FindByName(doc, "P1");
    p2 = FindByName(doc, "P2");
    ASSERT_GE(north, 0);
    doc.GetItem(north)->SetSeriesValue(kSeriesAdjusted, period, group, true);
    doc.GetItem(p1)->SetSeriesValue(kSeriesAdjusted, period, first, true);
    doc.GetItem(p2)->SetSeriesValue(kSeriesAdjusted, period, second, true);
  }
  // The item's stored rows as "period/row formula value comment".
  static std::vector<std::string> Stored(CScriptDoc& doc, int index) {
    data::SqlQuery query(Connection(doc));
    EXPECT_TRUE(query.Execute(
        "SELECT Abs_Period, Override_Row, Override_Formula, Override_Value, Override_Comment FROM " +
            Db(doc).SqlTableName(data::zelt::kIPOverrides) +
            " WHERE ItemId = ? ORDER BY Abs_Period, Override_Row",
        true, {std::int64_t{doc.GetItem(index)->nDbItemId}}));
    std::vector<std::string> rows;
    for (std::size_t n = 0; n < query.RowCount(); ++n) {
      rows.push_back(std::to_string(query.GetInt(n, 0) - kJanuary2022) + "/" + query.GetText(n, 1) + " " +
                     query.GetText(n, 2) + " " + std::to_string(std::lround(query.GetDouble(n, 3))) + " " +
                     query.GetText(n, 4));
    }
    return rows;
  }
  int north = -1, p1 = -1, p2 = -1;
};

TEST_P(OverrideDisaggregationTest, SharesFollowTheProductsForecastsAndTheGroupLosesItsRows) {
  auto doc = ReadForecastAndExport();
  Forecasts(*doc, kJanuary2022, 30, 10, 20);
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(
      north, GroupOverrideEntry(kJanuary2022, 1, "=36", 36), false, true));
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(
      north, GroupOverrideEntry(kJanuary2022, 2, "", -9999, "note"), false, true));
  const int depth = doc->MainHierarchy().GetDepth(north) + 1;
  ASSERT_TRUE(DisaggregateOverrides(*doc, north, depth)) << ::testing::PrintToString(MessageTexts(*doc));
  // 36 over a group forecast of 30: share 1.2 of 10 and of 20; the comment alone is copied.
  EXPECT_EQ(Stored(*doc, p1), (std::vector<std::string>{"0/1 =12 12 ", "0/2  0 note"}));
  EXPECT_EQ(Stored(*doc, p2), (std::vector<std::string>{"0/1 =24 24 ", "0/2  0 note"}));
  EXPECT_TRUE(Stored(*doc, north).empty()) << "the group's rows went in the same transaction";
}

TEST_P(OverrideDisaggregationTest, SharesOfOneHundredAndTwentyOverOneHundred) {
  auto doc = ReadForecastAndExport();
  // The group's forecast already holds its committed override; the products' 30 and 70 share.
  Forecasts(*doc, kJanuary2022, 120, 30, 70);
  const DisaggregatedOverrides shares =
      ShareGroupOverrides(*doc, north, {GroupOverrideEntry(kJanuary2022, 1, "=120", 120)}, {p1, p2});
  ASSERT_EQ(shares.byItem.size(), 2u);
  EXPECT_NEAR(shares.byItem.at(p1).at(0).dValue, 36.0, 1e-9);
  EXPECT_NEAR(shares.byItem.at(p2).at(0).dValue, 84.0, 1e-9);
  EXPECT_NEAR(shares.byItem.at(p1).at(0).dValue + shares.byItem.at(p2).at(0).dValue, 120.0, 1e-9);
}

TEST_P(OverrideDisaggregationTest, AdjustmentRowsShareTheirSumAndAZeroTotalGivesZero) {
  auto doc = ReadForecastAndExport();
  doc->Options().OverrideMode = 1;
  Forecasts(*doc, kJanuary2022, 100, 50, 0);
  doc->GetItem(p1)->SetSeriesValue(kSeriesInheritedOverrides, kJanuary2022, 10, true);
  const DisaggregatedOverrides shares = ShareGroupOverrides(
      *doc, north,
      {GroupOverrideEntry(kJanuary2022, 1, "=10", 10), GroupOverrideEntry(kJanuary2022, 2, "=30", 30)}, {p1});
  ASSERT_EQ(shares.byItem.at(p1).size(), 2u);
  // Shares 0.25 and 0.75 of the product's forecast of 50 less its inherited 10.
  EXPECT_NEAR(shares.byItem.at(p1).at(0).dValue, 10.0, 1e-9);
  EXPECT_NEAR(shares.byItem.at(p1).at(1).dValue, 30.0, 1e-9);
  doc->Options().OverrideMode = 0;
  Forecasts(*doc, kJanuary2022, 0, 0, 0);
  const DisaggregatedOverrides zero =
      ShareGroupOverrides(*doc, north, {GroupOverrideEntry(kJanuary2022, 1, "=10", 10)}, {p1, p2});
  EXPECT_EQ(zero.byItem.at(p1).at(0).dValue, 0.0)
      << "products without forecasts: a total of 0 divides nothing";
  EXPECT_EQ(zero.byItem.at(p2).at(0).dValue, 0.0);
}

TEST_P(OverrideDisaggregationTest, AProductWithoutThePeriodIsSkipped) {
  auto doc = ReadForecastAndExport();
  Forecasts(*doc, kJanuary2022, 30, 10, 20);
  const int outside = kJanuary2022 + 500;
  const DisaggregatedOverrides shares =
      ShareGroupOverrides(*doc, north, {GroupOverrideEntry(outside, 1, "=5", 5)}, {p1, p2});
  EXPECT_TRUE(shares.byItem.empty());
  EXPECT_EQ(shares.skipped.at(p1), (std::set<int>{outside}));
}

TEST_P(OverrideDisaggregationTest, DescendantsLoseTheirOverridesAtTheChosenPeriodsOnly) {
  auto doc = ReadForecastAndExport();
  Forecasts(*doc, kJanuary2022, 30, 10, 20);
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, GroupOverrideEntry(kJanuary2022, 1, "=5", 5),
                                                           false, true));
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(
      p1, GroupOverrideEntry(kJanuary2022 + 1, 1, "=6", 6), false, true));
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p2, GroupOverrideEntry(kJanuary2022, 2, "=7", 7),
                                                           false, true));
  EXPECT_EQ(DeleteDescendantOverrides(*doc, north, {kJanuary2022}), 2);
  EXPECT_EQ(Stored(*doc, p1), (std::vector<std::string>{"1/1 =6 6 "}));
  EXPECT_TRUE(Stored(*doc, p2).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, OverrideDisaggregationTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
