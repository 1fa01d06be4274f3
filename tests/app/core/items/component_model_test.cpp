// Component-model arithmetic against hand-worked values.

#include "app/core/items/component_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel {
namespace {

constexpr int kQ = 4; // quarterly: 4 periods per year and per cycle
constexpr int Quarter(int year, int q) { return year * kQ + q; }
constexpr int kFirst = Quarter(2023, 1);

ComponentProjectionInput Projection(int horizon) {
  ComponentProjectionInput input;
  input.firstForecast = kFirst;
  input.lastPeriod = kFirst + horizon - 1;
  input.periodsPerCycle = kQ;
  return input;
}

// The base model's forecast map: the keys are the periods that can be projected.
ComponentPeriodMap BaseForecast(int first, int count) {
  ComponentPeriodMap forecast;
  for (int p = first; p < first + count; ++p) forecast[p] = 0.0;
  return forecast;
}

CompModelDef Definition(double start, int trendType, double trend) {
  CompModelDef def;
  def.StartingPointType = 0; // the planner's value
  def.StartingPointValue = start;
  def.TrendType = trendType;
  def.TrendValue = trend;
  def.SeasIndices = 0;
  def.EventIndices = 0;
  return def;
}

double Total(const ComponentPeriodMap& values, int first, int last) {
  double total = 0.0;
  for (int p = first; p <= last; ++p) total += values.at(p);
  return total;
}

TEST(ComponentDampingFactor, SolvesTheGeometricSumForHalfTheTrend) {
  // Phi + ... + Phi^12 = 0.5 x 12: bisection on phi (1 - phi^12) / (1 - phi) = 6 in Python
  // (200 halvings of [0.5, 0.99]) gives 0.8873533327050731.
  const auto phi = SolveDampingFactor(0.5 * 12, 12);
  ASSERT_TRUE(phi.has_value());
  EXPECT_NEAR(*phi, 0.8873533, 1e-7);
  // The full trend: Phi = 1.
  EXPECT_NEAR(*SolveDampingFactor(12.0, 12), 1.0, 1e-9);
  EXPECT_FALSE(SolveDampingFactor(6.0, 0).has_value());
}

TEST(ComponentProjection, FollowsTheLevelTrendSeasonAndEventRecurrence) {
  struct Case {
    const char* what;
    int trendType;
    double phi;
    int eventIndices;
    std::vector<double> expected; // by hand
    double endPoint;
  };
  // Start 100, slope 2 (8 for the damped rows), factors 1.1 / 0.9 / 1 / 1 by quarter, an
  // event of index 5 in the third quarter.
  const Case cases[] = {
      {"linear, multiplicative event", 2, 0.0, 2, {102 * 1.1, 104 * 0.9, 106 * 5.0, 108}, 108},
      {"linear, additive event", 2, 0.0, 3, {102 * 1.1, 104 * 0.9, 106 + 5.0, 108}, 108},
      // Damped by 0.5: steps 4, 2, 1, 0.5 of the slope 8.
      {"damped", 4, 0.5, 2, {104 * 1.1, 106 * 0.9, 107 * 5.0, 107.5}, 107.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompModelDef def = Definition(100.0, c.trendType, c.trendType == 4 ? 8.0 : 2.0);
    def.Phi = c.phi;
    def.SeasIndices = 1;
    def.EventIndices = c.eventIndices;
    ComponentProjectionInput input = Projection(4);
    input.seasonal = {{1, 1.1}, {2, 0.9}, {3, 1.0}, {4, 1.0}};
    input.eventByPeriod = {{kFirst + 2, 5.0}};
    ComponentPeriodMap forecast = BaseForecast(kFirst, 4);
    ComponentPeriodMap levels;
    ProjectComponent(def, input, forecast, &levels);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(forecast.at(kFirst + k), c.expected[static_cast<std::size_t>(k)], 1e-9);
    EXPECT_NEAR(def.TrendEndPoint, c.endPoint, 1e-12);
    EXPECT_EQ(levels.size(), 4u);
  }
}

TEST(ComponentProjection, ClampsNegativeValuesUnlessAllowedAndSkipsPeriodsWithoutBase) {
  CompModelDef def = Definition(10.0, 2, -5.0);
  ComponentProjectionInput input = Projection(4);
  ComponentPeriodMap forecast = BaseForecast(kFirst, 4);
  ProjectComponent(def, input, forecast, nullptr);
  EXPECT_EQ(forecast.at(kFirst + 2), 0.0);
  EXPECT_EQ(forecast.at(kFirst + 3), 0.0);
  input.negativeAllowed = true;
  ProjectComponent(def, input, forecast, nullptr);
  EXPECT_EQ(forecast.at(kFirst + 2), -5.0);
  EXPECT_EQ(forecast.at(kFirst + 3), -10.0);

  // Only periods the base model forecast are projected; the level still steps once per
  // projected period.
  ComponentPeriodMap gappy{{kFirst, 0.0}, {kFirst + 2, 0.0}};
  ProjectComponent(def, input, gappy, nullptr);
  EXPECT_EQ(gappy.size(), 2u);
  EXPECT_EQ(gappy.at(kFirst + 2), 0.0);
}

ComponentModelInputs Inputs(int horizon) {
  ComponentModelInputs in;
  in.lastHistoric = kFirst - 1;
  in.periodsPerYear = kQ;
  in.horizon = horizon;
  in.baseLevel = 200.0;
  in.baseTrend = 1.23456789012345;
  for (int p = Quarter(2021, 1); p < kFirst; ++p) in.history[p] = p % 2 == 0 ? 40.0 : 60.0;
  in.projection = Projection(horizon);
  return in;
}

TEST(ComponentDerivation, StartingPointTypes) {
  struct Case {
    int type;
    int holdout;
    double expected;
  };
  // History alternates 40 (even periods) and 60 (odd periods); kFirst - 1 is even.
  const Case cases[] = {
      {1, 0, 200.0}, // the base model's level
      {2, 0, 40.0},  // the last historic value
      {3, 0, 60.0},  // the first forecast period one year earlier (odd)
      {4, 0, 50.0},  // the mean of the last year
      {4, 2, 50.0},  // the mean of the last year up to the holdout: 60, 40
      {4, 4, 7.0},   // a holdout of a year or more keeps the planner's value
      {9, 0, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.holdout);
    CompModelDef def = Definition(7.0, 0, 0.0);
    def.StartingPointType = c.type;
    ComponentModelInputs in = Inputs(4);
    in.holdout = c.holdout;
    ComponentPeriodMap forecast = BaseForecast(kFirst, 4);
    EXPECT_TRUE(DeriveComponentForecast(def, in, forecast, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(def.StartingPointValue, c.expected);
  }
}

TEST(ComponentDerivation, TrendTypesAndDerivedTotals) {
  struct Case {
    int trendType;
    int custom;
    double expectedTrend;
  };
  const Case cases[] = {
      {0, 0, 0.0},
      {1, 0, 1.2345678901}, // the base trend rounded to 10 decimals
      {2, 1, 5.0},          // (end point 120 - start 100) / horizon 4
      {2, 0, 3.0},          // the planner's slope
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trendType * 10 + c.custom);
    CompModelDef def = Definition(100.0, c.trendType, 3.0);
    def.CustomTrendType = c.custom;
    def.TrendEndPoint = 120.0;
    ComponentPeriodMap forecast = BaseForecast(kFirst, 4);
    EXPECT_TRUE(DeriveComponentForecast(def, Inputs(4), forecast, nullptr, nullptr));
    EXPECT_NEAR(def.TrendValue, c.expectedTrend, 1e-12);
    // Totals: 4 x 100 + slope x (1 + 2 + 3 + 4); the current year is the whole horizon
    // here and its history so far is empty.
    EXPECT_NEAR(def.TrendTotalForecast, 400.0 + 10.0 * c.expectedTrend, 1e-9);
    EXPECT_NEAR(def.TrendCurrentYear, def.TrendTotalForecast, 1e-9);
  }
}

TEST(ComponentDerivation, DampedTrendFromPercentAndEndPoint) {
  CompModelDef def = Definition(100.0, 4, 10.0);
  def.CustomTrendType = 2;
  def.TrendPercent = 50.0;
  ComponentModelInputs in = Inputs(12);
  ComponentPeriodMap forecast = BaseForecast(kFirst, 12);
  ASSERT_TRUE(DeriveComponentForecast(def, in, forecast, nullptr, nullptr));
  EXPECT_NEAR(def.Phi, 0.8873533, 1e-7);
  // Half of the full trend 12 x 10 is reached at the horizon.
  EXPECT_NEAR(def.TrendEndPoint, 160.0, 1e-6);

  // The end point fixed instead: 160 is half the trend again.
  CompModelDef byEnd = Definition(100.0, 4, 10.0);
  byEnd.CustomTrendType = 1;
  byEnd.TrendEndPoint = 160.0;
  ASSERT_TRUE(DeriveComponentForecast(byEnd, in, forecast, nullptr, nullptr));
  EXPECT_NEAR(byEnd.TrendPercent, 50.0, 1e-12);
  EXPECT_NEAR(byEnd.Phi, 0.8873533, 1e-7);

  // TrendPercent 100 is the undamped trend.
  CompModelDef full = Definition(100.0, 4, 10.0);
  ComponentPeriodMap fullForecast = BaseForecast(kFirst, 12);
  ASSERT_TRUE(DeriveComponentForecast(full, in, fullForecast, nullptr, nullptr));
  EXPECT_NEAR(full.Phi, 1.0, 1e-9);
  EXPECT_NEAR(fullForecast.at(kFirst + 11), 220.0, 1e-6);

  // A percentage that gives no positive target fails.
  CompModelDef none = Definition(100.0, 4, 10.0);
  none.TrendPercent = 0.0;
  EXPECT_FALSE(DeriveComponentForecast(none, in, forecast, nullptr, nullptr));
}

TEST(ComponentDerivation, LinearTrendToATotal) {
  // Total over 4 quarters = 400 + 10 x slope: 460 needs slope 6.
  CompModelDef def = Definition(100.0, 2, 0.0);
  def.CustomTrendType = 3;
  def.TrendTotalForecast = 460.0;
  ComponentPeriodMap forecast = BaseForecast(kFirst, 4);
  ASSERT_TRUE(DeriveComponentForecast(def, Inputs(4), forecast, nullptr, nullptr));
  EXPECT_NEAR(def.TrendValue, 6.0, 1e-9);
  EXPECT_NEAR(Total(forecast, kFirst, kFirst + 3), 460.0, 1e-9);

  // The current year's total: the first forecast period is the third quarter, the year so
  // far is 50 + 70 = 120, and 120 + (100 + T) + (100 + 2T) = 350 needs T = 10.
  ComponentModelInputs in = Inputs(4);
  in.projection.firstForecast = Quarter(2023, 3);
  in.projection.lastPeriod = Quarter(2024, 2);
  in.history = {{Quarter(2023, 1), 50.0}, {Quarter(2023, 2), 70.0}};
  CompModelDef year = Definition(100.0, 2, 0.0);
  year.CustomTrendType = 4;
  year.TrendCurrentYear = 350.0;
  ComponentPeriodMap yearForecast = BaseForecast(Quarter(2023, 3), 4);
  ASSERT_TRUE(DeriveComponentForecast(year, in, yearForecast, nullptr, nullptr));
  EXPECT_NEAR(year.TrendValue, 10.0, 1e-9);
}

TEST(ComponentDerivation, DampedTrendToATotalReachesItOrReportsTheReachableValue) {
  CompModelDef def = Definition(100.0, 4, 10.0);
  def.CustomTrendType = 3;
  def.TrendPercent = 50.0;
  def.TrendTotalForecast = 1900.0; // flat 1200; the full trend would give 1200 + 780
  ComponentPeriodMap forecast = BaseForecast(kFirst, 12);
  ASSERT_TRUE(DeriveComponentForecast(def, Inputs(12), forecast, nullptr, nullptr));
  EXPECT_NEAR(Total(forecast, kFirst, kFirst + 11), 1900.0, 1e-3);
  EXPECT_GT(def.Phi, 0.0);
  EXPECT_LT(def.Phi, 1.0);
  EXPECT_NEAR(def.TrendPercent, def.Phi * DampingSum(def.Phi, 12) * 100.0 / 12.0, 1e-9);

  // Below the flat total (1200 + 0.5): the target becomes 1201.5, the forecast flat.
  CompModelDef low = def;
  low.TrendTotalForecast = 1000.0;
  EXPECT_FALSE(DeriveComponentForecast(low, Inputs(12), forecast, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(low.TrendTotalForecast, 1201.5);
  EXPECT_EQ(low.Phi, 0.0);
  EXPECT_EQ(low.TrendPercent, 0.0);
  EXPECT_EQ(forecast.at(kFirst + 11), 100.0);

  // Beyond what any damping reaches (the search diverges): the target becomes the flat
  // total plus 0.5 and the result is false.
  CompModelDef high = def;
  high.TrendTotalForecast = 1.0e7;
  EXPECT_FALSE(DeriveComponentForecast(high, Inputs(12), forecast, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(high.TrendTotalForecast, 1200.5);
  EXPECT_EQ(high.Phi, 0.0);
}

TEST(ComponentDerivation, EventIndicesFromTheModelOrTheDefinition) {
  ComponentModelInputs in = Inputs(4);
  in.hasEventSchedule = true;
  in.eventCodes = {{kFirst + 1, 7.0}, {kFirst + 2, 0.0}};
  in.baseEventIndices = {{7.0, 2.0}};
  CompModelDef def = Definition(100.0, 0, 0.0);
  def.EventName = "PROMO";
  def.EventIndices = 1;
  ComponentPeriodMap forecast = BaseForecast(kFirst, 4);
  std::map<double, double> applied;
  ASSERT_TRUE(DeriveComponentForecast(def, in, forecast, nullptr, &applied));
  EXPECT_EQ(forecast.at(kFirst + 1), 200.0);
  EXPECT_TRUE(applied.empty());

  def.EventIndices = 3; // the planner's indices, additive
  def.eventIndices = {{7.0, 15.0}};
  ASSERT_TRUE(DeriveComponentForecast(def, in, forecast, nullptr, &applied));
  EXPECT_EQ(forecast.at(kFirst + 1), 115.0);
  EXPECT_EQ(applied, def.eventIndices);
}

} // namespace
} // namespace vantrel
