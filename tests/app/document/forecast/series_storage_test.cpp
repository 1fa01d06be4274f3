// What a forecast run leaves in an item's value series: the series most items never write
// hold no array, and the reconciled forecast's copies share one until one is changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/core/values/formula_value.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class SeriesStorageTest : public SqliteProjectTest {};

TEST_F(SeriesStorageTest, AForecastRunLeavesTheRarelyUsedSeriesWithoutArraysOfTheirOwn) {
  const auto doc = ReadAndForecastSqliteProject();
  const ItemCollection& items = doc->MainItems();
  int forecast = 0;
  int withoutIndexes = 0;
  for (int i = 0; i < items.GetItemCount(); ++i) {
    CItem* item = items.GetItemAt(i);
    if (item == nullptr || !item->HasForecast()) continue;
    ++forecast;
    SCOPED_TRACE(item->line.szName);
    // No override was given: the series reads as missing everywhere, without an array.
    const CVariable& overrides = *item->series[kSeriesOverrides];
    EXPECT_FALSE(overrides.HasStorage());
    ASSERT_GT(overrides.m_nCount, 0);
    for (int k = 0; k < overrides.m_nCount; ++k) ASSERT_EQ(overrides.Values()[k], kMissingValue) << k;
    // A model that gives no seasonal indexes leaves that series without an array.
    const CVariable& indexes = *item->series[kSeriesSeasonalIndexes];
    const double* index = indexes.Values();
    if (std::all_of(index, index + indexes.m_nCapacity, [](double v) { return v == 0.0; })) {
      EXPECT_FALSE(indexes.HasStorage());
      ++withoutIndexes;
    }
    // Statistical, baseline, inherited overrides and adjusted forecast hold the same values.
    const CVariable& adjusted = *item->series[kSeriesAdjusted];
    for (const int n : {kSeriesStatistical, kSeriesBaseline, kSeriesInheritedOverrides}) {
      EXPECT_TRUE(item->series[static_cast<std::size_t>(n)]->SharesStorage()) << n;
      EXPECT_EQ(item->series[static_cast<std::size_t>(n)]->Values(), adjusted.Values()) << n;
    }

    // Changing the adjusted forecast changes it alone.
    const int period = item->GetFirstForecastPeriod();
    const double before = item->GetSeriesValue(kSeriesAdjusted, period, false);
    ASSERT_TRUE(item->SetSeriesValue(kSeriesAdjusted, period, before + 5.0, false));
    EXPECT_EQ(item->GetSeriesValue(kSeriesAdjusted, period, false), before + 5.0);
    for (const int n : {kSeriesStatistical, kSeriesBaseline, kSeriesInheritedOverrides})
      EXPECT_EQ(item->GetSeriesValue(n, period, false), before) << n;
    EXPECT_NE(adjusted.Values(), item->series[kSeriesBaseline]->Values());
    EXPECT_TRUE(item->series[kSeriesBaseline]->SharesStorage()) << "the other three still share";
  }
  EXPECT_GE(forecast, 3) << "both products and their group";
  EXPECT_GE(withoutIndexes, 1) << "the flat product has no seasonal model";
}

} // namespace
} // namespace vantrel::testing
