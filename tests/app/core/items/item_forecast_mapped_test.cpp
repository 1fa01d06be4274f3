// Forecasting an item on its mapped history: the combined series goes to the engine, and
// the item's own history and calendar come back with the forecasts at the same absolute
// periods.

#include <gtest/gtest.h>

#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_forecast_test_support.h"

namespace vantrel {
namespace {

using testing_support::ForecastDocument;
using testing_support::Period;
using testing_support::ShowInUnitsWithFactors;

// Own history 2021/1 .. 2022/12 (values 1 .. 24) and 10 mapped onto every period from 2020/1
// (base units).
std::unique_ptr<CItem> MakeMappedItem(ForecastDocument& doc, double factor) {
  auto item = std::make_unique<CItem>(&doc);
  item->nY1 = 2021;
  item->nP1 = 1;
  item->nPpy = 12;
  item->nPpc = 12;
  item->SetLineText("WIDGET", true);
  CVariable& history = *item->series[kSeriesHistory];
  history.EnsureSize(24);
  history.m_nCount = 24;
  for (int i = 0; i < 24; ++i) history.GetData()[i] = i + 1.0;
  if (factor != 1.0) {
    std::map<int, double> factors;
    for (int p = Period(2019, 1); p <= Period(2024, 12); ++p) factors[p] = factor;
    ShowInUnitsWithFactors(doc, *item, factors);
  }
  item->ResizeForecastSeries(0, true);
  PeriodMap mapped;
  for (int p = Period(2020, 1); p <= Period(2022, 12); ++p) mapped[p] = 10.0;
  item->SetMappedHistory(mapped);
  return item;
}

TEST(ItemForecastMappedTest, RoundTripKeepsOwnHistoryAndAbsolutePeriods) {
  for (const double factor : {1.0, 2.0}) {
    SCOPED_TRACE(factor);
    ForecastDocument doc;
    auto item = MakeMappedItem(doc, factor);
    ASSERT_TRUE(item->HasMappedHistory());
    EXPECT_EQ(item->RunForecast(4, Period(2020, 1), 0, true, nullptr), 0);

    // The engine saw the combined series from 2020/1.
    ASSERT_EQ(item->pDoc->GetHoldout(), 0);
    ASSERT_EQ(doc.engine.forecastCalls, 1);
    EXPECT_EQ(doc.engine.lengths.back(), 36);
    EXPECT_EQ(doc.engine.startYears.back(), 2020);
    EXPECT_DOUBLE_EQ(doc.engine.firstValues.back(), 10.0); // mapped history is kept in base units

    // Own calendar and history are back.
    EXPECT_EQ(item->nY1, 2021);
    EXPECT_EQ(item->nP1, 1);
    ASSERT_EQ(item->series[kSeriesHistory]->m_nCount, 24);
    for (int i = 0; i < 24; ++i) EXPECT_DOUBLE_EQ(item->series[kSeriesHistory]->GetData()[i], i + 1.0) << i;
    EXPECT_DOUBLE_EQ(item->mappedHistoryWork.Read().at(Period(2021, 1)), 1.0 * factor);

    // The scripted engine writes 100 + index from 2020/1: the forecasts keep their periods.
    EXPECT_DOUBLE_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2023, 1), false), 136.0);
    EXPECT_DOUBLE_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2023, 12), false), 147.0);
    EXPECT_DOUBLE_EQ(item->GetSeriesValue(kSeriesOriginal, Period(2021, 6), false), 117.0);
    EXPECT_DOUBLE_EQ(item->GetSeriesValue(kSeriesUpperOffset, Period(2023, 1), false), 2.0);
    // The original forecast of the combined run, in current units, from the mapping start.
    EXPECT_DOUBLE_EQ(item->storedPeriodValues.Read().at(Period(2020, 1)), 100.0 * factor);
    EXPECT_DOUBLE_EQ(item->storedPeriodValues.Read().at(Period(2022, 12)), 135.0 * factor);
  }
}

TEST(ItemForecastMappedTest, MappedAwayItemIsForecastOnZerosAndGetsItsHistoryBack) {
  ForecastDocument doc;
  auto item = MakeMappedItem(doc, 1.0);
  item->mappedHistory.Reset();
  item->SetLineText("WIDGET \\SET_FH_TO_ZERO", true);
  ASSERT_TRUE(item->HasMappedHistory());
  item->RunForecast(4, Period(2021, 1), 0, true, nullptr);
  ASSERT_EQ(doc.engine.forecastCalls, 1);
  EXPECT_EQ(doc.engine.firstValues.back(), 0.0);
  EXPECT_EQ(item->series[kSeriesHistory]->GetData()[5], 6.0);
}

TEST(ItemForecastMappedTest, MachineLearningSetComesBackWithoutItsBoosters) {
  ForecastDocument doc;
  auto item = MakeMappedItem(doc, 1.0);
  item->RunForecast(4, Period(2020, 1), 0, true, nullptr);
  EXPECT_EQ(item->mlSet, nullptr); // none before, none created

  item->mlSet = std::make_unique<MACHLEARNSET>();
  item->mlSet->nRounds = 77;
  item->mlSpace.pSet = item->mlSet.get();
  item->RunForecast(4, Period(2020, 1), 0, true, nullptr);
  ASSERT_NE(item->mlSet, nullptr);
  EXPECT_EQ(item->mlSpace.pSet, item->mlSet.get());
  EXPECT_EQ(item->mlSet->nRounds, 77);
  EXPECT_FALSE(item->mlSet->hBooster);
  EXPECT_FALSE(item->mlSet->hWarmBooster);
}

} // namespace
} // namespace vantrel
