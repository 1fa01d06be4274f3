// Lead-time demand, safety stock at the lead time and period totals of an item. Expected
// totals are worked by hand from the history 1, 2, 3, ... (value i + 1 at index i).

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::MakeForecastItem;
using testing_support::Period;

class ItemLeadTime : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.SafetyStockLeadTime = 3;
    item = MakeForecastItem(doc, 36);
    first = item->GetFirstForecastPeriod();
    const double forecasts[] = {10, 20, 30};
    const double stocks[] = {5, 7, 9};
    for (int h = 0; h < 3; ++h) {
      item->SetSeriesValue(kSeriesAdjusted, first + h, forecasts[h], false);
      item->SetSeriesValue(kSeriesSafetyStock, first + h, stocks[h], false);
    }
  }
  FakeDocument doc;
  std::unique_ptr<CItem> item;
  int first = 0;
};

TEST_F(ItemLeadTime, DemandAndSafetyStockInterpolateTheLastPeriod) {
  struct Case {
    double lead;
    double demand;
    double stock;
  };
  // 2.5: 10 + 20 + 0.5 x 30; stock 7 + 0.5 x (9 - 7). 0.4: 0.4 x 10; stock 0.4 x 5.
  const Case cases[] = {{2.5, 45.0, 8.0}, {0.4, 4.0, 2.0}, {2.0, 30.0, 7.0}, {1.0, 10.0, 5.0}};
  for (const Case& c : cases) {
    doc.options.SafetyStockLeadTime = c.lead;
    EXPECT_DOUBLE_EQ(item->GetLeadTimeDemand(), c.demand) << c.lead;
    EXPECT_DOUBLE_EQ(item->GetSafetyStockAtLeadTime(), c.stock) << c.lead;
  }
}

TEST_F(ItemLeadTime, LeadTimeOfTheHorizonTakesTheLastSafetyStock) {
  item->SetSeriesValue(kSeriesSafetyStock, first + 11, 42, false);
  doc.options.SafetyStockLeadTime = 12;
  EXPECT_EQ(item->GetSafetyStockAtLeadTime(), 42.0);
  doc.options.SafetyStockLeadTime = 20;
  EXPECT_EQ(item->GetSafetyStockAtLeadTime(), 42.0);
}

TEST_F(ItemLeadTime, LeadTimeSourcePrecedence) {
  doc.definitionNames = {"LEADTIME"};
  item->SetLineText("WIDGET \\LEADTIME=5", true);
  item->definitionValues = {2};
  EXPECT_EQ(item->GetLeadTime(), 2.0); // the definition wins
  item->definitionValues = {0};
  EXPECT_EQ(item->GetLeadTime(), 3.0); // 0 falls back to the option, not to the line
  item->definitionValues = {-9999};
  EXPECT_EQ(item->GetLeadTime(), 5.0); // missing: the line
  item->SetLineText("WIDGET", true);
  EXPECT_EQ(item->GetLeadTime(), 3.0); // then the option
}

TEST_F(ItemLeadTime, MissingFactorMakesTheSumMissing) {
  testing_support::ShowInUnitsWithFactors(doc, *item, {{first, 2.0}, {first + 2, 2.0}});
  EXPECT_EQ(item->SumAdjustedForecast(first), 20.0);
  EXPECT_EQ(item->SumAdjustedForecast(first + 2), -9999.0); // first + 1 has no factor
  EXPECT_EQ(item->SumAdjustedForecast(first - 1), 0.0);
  doc.options.SafetyStockLeadTime = 2.5;
  EXPECT_EQ(item->GetLeadTimeDemand(), -9999.0);
  EXPECT_EQ(item->GetSafetyStockAtLeadTime(), -9999.0);
  EXPECT_EQ(item->GetForecastPlusSafetyStock(first), 30.0); // 20 + 5 x 2
  EXPECT_EQ(item->GetSafetyStockInUnits(first + 1), -9999.0);
  EXPECT_EQ(item->GetSafetyStockInUnits(first + 12), -9999.0); // after the horizon
}

TEST(ItemPeriodTotals, MonthlyYearAndQuarterTotals) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  const int may = Period(2021, 5);
  // 2021 holds 13 .. 24: January to May 13 + 14 + 15 + 16 + 17.
  EXPECT_EQ(item->SumYearOfPeriod(kSeriesAdjusted, may), 75.0);
  EXPECT_EQ(item->SumQuarterToPeriod(kSeriesAdjusted, may), 33.0); // April and May, not March
  EXPECT_EQ(item->SumHistoryYearBeforePeriod(may), 58.0);          // January to April
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(may), 16.0);       // April
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(Period(2021, 4)), 0.0);
  EXPECT_EQ(item->GetHistoryCount(false), 36);
}

TEST(ItemPeriodTotals, MissingFactorsBeforeThePeriodCountAfterItDoNot) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  std::map<int, double> factors;
  for (int m = 1; m <= 12; ++m)
    if (m != 6) factors[Period(2021, m)] = 2.0;
  testing_support::ShowInUnitsWithFactors(doc, *item, factors);
  EXPECT_EQ(item->SumYearOfPeriod(kSeriesAdjusted, Period(2021, 5)), 150.0); // June does not matter
  EXPECT_EQ(item->SumYearOfPeriod(kSeriesAdjusted, Period(2021, 7)), -9999.0);
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(Period(2021, 6)), 66.0); // (16 + 17) x 2
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(Period(2021, 7)), 0.0);  // a quarter start
  EXPECT_EQ(item->SumHistoryYearBeforePeriod(Period(2021, 7)), -9999.0); // June is missing
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(Period(2021, 8)), 38.0); // July: 19 x 2
}

TEST(ItemPeriodTotals, FiftyThreeWeekYearPutsWeek53InTheFourthQuarter) {
  FakeDocument doc;
  doc.periodsPerYear = 53;
  doc.firstHistoric = Period(2021, 1, 53);
  doc.lastHistoric = Period(2021, 53, 53);
  auto item = MakeEndItem(doc, 53);
  item->nPpy = 53;
  item->nPpc = 53;
  item->nY1 = 2021;
  const int week53 = Period(2021, 53, 53);
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(week53), 598.0);               // weeks 40 .. 52
  EXPECT_EQ(item->SumHistoryQuarterBeforePeriod(Period(2021, 52, 53)), 546.0); // weeks 40 .. 51
  EXPECT_EQ(item->SumYearOfPeriod(kSeriesAdjusted, Period(2021, 3, 53)), 6.0);
}

TEST(ItemPeriodTotals, NoQuarterWithFewPeriodsAndClippedCounts) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  item->nPpc = 3; // no quarter of a cycle
  EXPECT_EQ(item->SumQuarterToPeriod(kSeriesAdjusted, Period(2021, 5)), -9999.0);
  item->nY1 = 2022; // from 2022/1: 12 of 36 periods lie inside the project
  EXPECT_EQ(item->GetHistoryCount(true), 12);
  item->nY1 = 2019;
  EXPECT_EQ(item->GetHistoryCount(true), 24);
}

} // namespace
} // namespace vantrel
