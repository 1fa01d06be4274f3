// The pipeline's steps over a real hierarchy. The threaded case is the one run under
// ThreadSanitizer (scripts/run-tests.sh --tsan): workers call the counting forecaster for
// different items at once.
#include "app/document/document/hierarchy_forecast_steps.h"

#include <gtest/gtest.h>

#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"
#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

// Six groups of forty end items with two years of monthly history.
void Fill(CItemHierarchy& items) {
  for (int g = 0; g < 6; ++g) {
    items.AppendGroup("G" + std::to_string(g));
    for (int i = 0; i < 40; ++i) {
      CItem& item = items.AppendLine("I" + std::to_string(g) + "_" + std::to_string(i));
      CVariable& history = *item.series[kSeriesHistory];
      history.EnsureSize(24);
      history.m_nCount = 24;
      for (int k = 0; k < 24; ++k) history.GetData()[k] = (g + 1) * 100.0 + ((i * 7 + k * 3) % 11);
    }
    items.AppendEndMarker();
  }
  ASSERT_EQ(items.LinkGroupParents(), 0);
  items.RebuildChildLists();
}

TEST(HierarchyForecastSteps, CountsForecastAndFailedItemsOnSeveralThreadsAsOnOne) {
  for (const bool multiThread : {false, true}) {
    SCOPED_TRACE(multiThread);
    FakeDocument document;
    document.firstHistoric = Period(2015, 1);
    document.lastHistoric = Period(2024, 12);
    document.options.UseMultiThread = multiThread ? 1 : 0;
    FakeHierarchyDocument messages;
    CItemHierarchy items(&document, &messages);
    Fill(items);
    // Every seventh item fails; each call touches its own item only.
    const ItemForecaster forecaster = [](CItem& item, const ItemForecastCall& call) {
      item.bForecastPending = false;
      item.bForecastVisited = true;
      return call.itemIndex % 7 == 0 ? kItemForecastFailed : 0;
    };
    HierarchyForecastSteps steps(items, forecaster);
    ASSERT_TRUE(steps.ForecastItems(3, true, true));
    int expectedFailed = 0;
    int forecastable = 0;
    for (int i = 0; i < items.Count(); ++i) {
      if (items.GetItem(i)->bForecastVisited) {
        ++forecastable;
        if (i % 7 == 0) ++expectedFailed;
      }
    }
    EXPECT_EQ(forecastable, 246) << "240 end items and 6 groups";
    EXPECT_EQ(steps.CountForecastItems(), forecastable);
    EXPECT_EQ(steps.CountFailedItems(), expectedFailed);
  }
}

TEST(HierarchyForecastSteps, AffectedItemsReachBelowTheNearestGroupWithOverrides) {
  FakeDocument document;
  FakeHierarchyDocument messages;
  CItemHierarchy items(&document, &messages);
  for (const std::string line : {"=Total", "=A", "A1", "A2", "_END", "=B", "B1", "_END", "_END"}) {
    if (line.starts_with("=")) {
      items.AppendGroup(line.substr(1));
    } else if (line == "_END") {
      items.AppendEndMarker();
    } else {
      items.AppendLine(line);
    }
  }
  ASSERT_EQ(items.LinkGroupParents(), 0);
  items.RebuildChildLists();
  HierarchyForecastSteps steps(items);
  // Indexes in script order: Total 0, A 1, A1 2, A2 3, B 5, B1 6 (4 and 7, 8 are end markers).
  std::set<int> set;
  steps.AddAffectedItems(2, set);
  EXPECT_EQ(set, (std::set<int>{0, 1, 2})) << "no overrides: the lineage";

  items.GetItem(0)->bHasOverrides = true;
  set.clear();
  steps.AddAffectedItems(2, set);
  EXPECT_TRUE(set.contains(6)) << "the group with overrides is split over all its members";
  EXPECT_TRUE(set.contains(3));
}

// A project fence of two periods from the first forecast period.
class HierarchyForecastStepsTimeFence : public ReconcileTest {
 protected:
  HierarchyForecastStepsTimeFence() {
    Options().UseTimeFence = 1;
    Options().TimeFence = 2;
  }
};

// Freezing keeps the values frozen before and freezes the other fenced periods at the
// adjusted forecast; applying writes the frozen values back over a changed forecast.
TEST_F(HierarchyForecastStepsTimeFence, FreezeThenApplyKeepsTheFencedForecast) {
  BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
  for (const char* name : {"a", "b"}) {
    for (int p = kFirstForecast; p < kFirstForecast + 3; ++p)
      Set(name, kSeriesAdjusted, p, 10.0 * (p - kFirstForecast + 1));
  }
  Item(Index("a")).timeFenceValues.Write()[kFirstForecast] = 4.0;
  HierarchyForecastSteps steps(hierarchy);
  steps.FreezeTimeFencePeriods();
  EXPECT_EQ(Item(Index("a")).timeFenceValues.Read(),
            (PeriodMap{{kFirstForecast, 4.0}, {kFirstForecast + 1, 20.0}}));
  EXPECT_EQ(Item(Index("b")).timeFenceValues.Read(),
            (PeriodMap{{kFirstForecast, 10.0}, {kFirstForecast + 1, 20.0}}));

  for (int p = kFirstForecast; p < kFirstForecast + 3; ++p) Set("b", kSeriesAdjusted, p, 99.0);
  steps.ApplyTimeFences();
  EXPECT_DOUBLE_EQ(Get("a", kSeriesAdjusted, kFirstForecast), 4.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kFirstForecast), 10.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kFirstForecast + 1), 20.0);
  EXPECT_DOUBLE_EQ(Get("b", kSeriesAdjusted, kFirstForecast + 2), 99.0) << "past the fence";
}

} // namespace
} // namespace vantrel::testing_support
