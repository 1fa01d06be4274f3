// The groups of an item that most items never use are allocated on the first write: an
// unset group reads as its default, and a forecast run of an ordinary item allocates none.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/items/compare_maps.h"
#include "app/core/items/on_first_use.h"
#include "tests/app/core/items/item_forecast_test_support.h"

namespace vantrel {
namespace {

using testing_support::ForecastDocument;
using testing_support::MakeRunItem;
using testing_support::Period;

TEST(OnFirstUseTest, ReadsTheDefaultUntilWrittenAndCopiesDeep) {
  OnFirstUse<std::map<int, double>> values;
  EXPECT_TRUE(values.Read().empty());
  EXPECT_FALSE(values.IsSet()) << "reading allocates nothing";
  values.Write()[3] = 1.5;
  ASSERT_TRUE(values.IsSet());
  OnFirstUse<std::map<int, double>> copy(values);
  copy.Write()[3] = 2.5;
  EXPECT_EQ(values.Read().at(3), 1.5) << "a copy owns its own group";
  EXPECT_EQ(copy.Read().at(3), 2.5);
  copy = OnFirstUse<std::map<int, double>>{};
  EXPECT_FALSE(copy.IsSet());
  values.Reset();
  EXPECT_FALSE(values.IsSet());
  EXPECT_TRUE(values.Read().empty());
}

TEST(ItemRareGroupsTest, AForecastRunKeepsTheRareGroupsUnsetAndTheComparisonsExceptOnAComparisonCopy) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int fitStart = item->GetFitStartPeriod();
  EXPECT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  EXPECT_FALSE(item->compareMaps.IsSet());
  EXPECT_FALSE(item->comparisonRows.IsSet());
  EXPECT_FALSE(item->archiveRows.IsSet());
  EXPECT_FALSE(item->distributionA.IsSet());
  EXPECT_FALSE(item->distributionB.IsSet());
  EXPECT_FALSE(item->mlInputs.IsSet());

  item->bComparisonCopy = true;
  EXPECT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  const PeriodMap& fitted = item->compareMaps.Read()[kCompareFitted];
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.begin()->first, fitStart);
  EXPECT_FALSE(item->comparisonRows.IsSet());

  // The same item forecast on its own again drops the copy's fitted values.
  item->bComparisonCopy = false;
  EXPECT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  EXPECT_TRUE(item->compareMaps.Read()[kCompareFitted].empty());
}

TEST(ItemRareGroupsTest, UnsetArchiveRowsReadAsMissing) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  EXPECT_FALSE(item->HasArchiveRowValue(0, 1, 3, Period(2023, 1)));
  EXPECT_FALSE(item->archiveRows.IsSet());
  item->archiveRows.Write()[0][0][1][Period(2023, 1)] = 12.0;
  EXPECT_TRUE(item->HasArchiveRowValue(0, 1, 3, Period(2023, 1)));
  EXPECT_EQ(item->GetArchiveRowValue(0, 1, 3, Period(2023, 1)), 12.0);
}

} // namespace
} // namespace vantrel
