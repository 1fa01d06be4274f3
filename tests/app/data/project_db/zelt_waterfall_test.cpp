// Waterfall cells and accuracy figures against hand-worked values (the working is in the
// comments beside each expectation).
#include "app/data/project_db/archive/zelt_waterfall.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vantrel::data {
namespace {

constexpr double kNone = kWaterfallMissing;
constexpr int kP0 = 2020 * 12 + 1; // the first history period of every item
constexpr int kAdjusted = 4;

WaterfallCell Cell(double adjusted, double actual, double factor = kNone) {
  WaterfallCell cell;
  cell.adjusted = adjusted;
  cell.actual = actual;
  cell.factor = factor;
  return cell;
}

// Top group 3 has the children group 0 and end item 4; group 0 has end items 1 and 2.
struct FakeItems : WaterfallItems {
  std::map<int, WaterfallItem> items;
  std::map<int, std::vector<int>> children;
  std::map<int, double> shares; // item 0's share by period

  FakeItems() {
    const auto item = [](int kind, std::vector<double> history) {
      return WaterfallItem{kind, true, 2020, 1, 12, 12, std::move(history), 1.0};
    };
    items[0] = item(3, {40, 50, 60, 70});
    items[1] = item(1, {10, 20, kNone, 0});
    items[2] = item(1, {30, 30, 30, 30});
    items[3] = item(3, {100, 100, 100, 100});
    items[4] = item(1, {5, 5, 5, 5});
    children[0] = {1, 2};
    children[3] = {0, 4};
    shares = {{kP0, 0.4}, {kP0 + 1, 0.5}, {kP0 + 3, 0.5}};
  }
  WaterfallItem Item(int index) const override { return items.at(index); }
  std::vector<int> EndItemsBelow(int index) const override {
    if (items.at(index).kind == 1) return {};
    std::vector<int> below;
    for (const int child : Children(index)) {
      if (items.at(child).kind == 1) {
        below.push_back(child);
      } else {
        for (const int end : EndItemsBelow(child)) below.push_back(end);
      }
    }
    return below;
  }
  std::vector<int> Children(int index) const override {
    const auto found = children.find(index);
    return found == children.end() ? std::vector<int>{} : found->second;
  }
  bool HasHistoryShare(int index, int period) const override {
    return index == 0 && shares.count(period) > 0;
  }
  double GetHistoryShare(int index, int period) const override {
    return index == 0 ? shares.at(period) : 0.0;
  }
};

// Lead 1: every cell's origin is its period less 1.
WaterfallLeadMap LeadOne() {
  WaterfallLeadMap lead;
  lead[1][{kP0, kP0 - 1}] = Cell(12, 10);
  lead[1][{kP0 + 3, kP0 + 2}] = Cell(4, 0);
  lead[1][{kP0 + 9, kP0 + 8}] = Cell(8, 0); // beyond the history and the range
  lead[2][{kP0, kP0 - 1}] = Cell(27, 30, 2.0);
  lead[2][{kP0 + 1, kP0}] = Cell(33, 30);
  lead[4][{kP0, kP0 - 1}] = Cell(1, 5); // an end-item child of the top group
  return lead;
}

TEST(WaterfallCellTest, MergeWeightsTheFactorsByTheAdjustedForecasts) {
  WaterfallCell merged;
  merged.Merge(Cell(10, 0, 2.0));
  merged.Merge(Cell(30, 0));
  EXPECT_DOUBLE_EQ(merged.adjusted, 40.0);
  EXPECT_DOUBLE_EQ(merged.weightedAdjusted, 50.0); // 10 x 2 + 30 x 1
  EXPECT_DOUBLE_EQ(merged.factor, 1.25);           // 50 / 40

  WaterfallCell zero;
  zero.Merge(Cell(5, 7, 3.0));
  zero.Merge(Cell(-5, 1));
  EXPECT_EQ(zero.factor, kNone);                  // adjusted sums to 0
  EXPECT_DOUBLE_EQ(zero.GetError(kAdjusted), -8); // taken unscaled: 0 - 8
}

TEST(WaterfallCellTest, SeriesCodesSelectTheForecastAndTheFactorScales) {
  WaterfallCell cell;
  cell.original = 1;
  cell.statistical = 2;
  cell.baseline = 3;
  cell.inherited = 4;
  cell.adjusted = 5;
  cell.actual = 4;
  const std::vector<std::pair<int, double>> cases = {{2, 1}, {3, 2}, {4, 5}, {10, 4}, {11, 3}, {0, 3}};
  for (const auto& [code, value] : cases) EXPECT_DOUBLE_EQ(cell.GetValue(code), value) << code;
  cell.factor = 2.0;
  EXPECT_DOUBLE_EQ(cell.GetValue(4), 10.0);
  EXPECT_DOUBLE_EQ(cell.GetError(4), 2.0);         // 10 - 8
  EXPECT_DOUBLE_EQ(cell.GetPercentError(4), 0.25); // 2 / 8
  cell.actual = 0;
  EXPECT_EQ(cell.GetPercentError(4), kNone);
}

TEST(WaterfallAccuracyTest, ItemAccuracyAgainstHandWorkedMeans) {
  const FakeItems items;
  ItemAccuracyStats stats;
  stats.itemIndex = 1;
  ComputeItemAccuracy(LeadOne(), items, kP0, kP0 + 9, stats, kAdjusted);
  // Forecasts 12, 4, 8 counted; history 10 (e 2) and 0 (e 4, no percentage); period 9
  // has a forecast but no history.
  EXPECT_EQ(stats.forecastCount, 3);
  EXPECT_DOUBLE_EQ(stats.meanForecast, 8.0); // 24 / 3
  EXPECT_EQ(stats.errorCount, 2);
  EXPECT_DOUBLE_EQ(stats.meanError, 3.0); // (2 + 4) / 2
  EXPECT_DOUBLE_EQ(stats.meanAbsError, 3.0);
  EXPECT_EQ(stats.percentErrorCount, 1);
  EXPECT_DOUBLE_EQ(stats.meanPercentError, 0.2); // 2 / 10
  EXPECT_DOUBLE_EQ(stats.meanAbsPercentError, 0.2);

  // A missing history value counts towards the mean forecast only; a unit factor scales
  // the actual.
  WaterfallLeadMap lead;
  lead[1][{kP0 + 1, kP0}] = Cell(15, 0);
  lead[1][{kP0 + 2, kP0 + 1}] = Cell(7, 0);
  FakeItems scaled;
  scaled.items[1].unitFactor = 2.0;
  ComputeItemAccuracy(lead, scaled, kP0, kP0 + 3, stats, kAdjusted);
  EXPECT_EQ(stats.forecastCount, 2);
  EXPECT_EQ(stats.errorCount, 1);
  EXPECT_DOUBLE_EQ(stats.meanError, -25.0);         // 15 - 20 x 2
  EXPECT_DOUBLE_EQ(stats.meanPercentError, -0.625); // -25 / 40

  ComputeItemAccuracy({}, items, kP0, kP0 + 9, stats, kAdjusted);
  EXPECT_EQ(stats.forecastCount + stats.errorCount + stats.percentErrorCount, 0);
  for (const double mean : {stats.meanForecast, stats.meanError, stats.meanPercentError, stats.meanAbsError,
                            stats.meanAbsPercentError}) {
    EXPECT_EQ(mean, kNone);
  }
}

TEST(WaterfallAccuracyTest, GroupRollUpAndShareWeightedApe) {
  const FakeItems items;
  WaterfallCellMap cells;
  CollectWaterfallCells(LeadOne(), items, 0, cells);
  ASSERT_EQ(cells.size(), 4u);
  const WaterfallCell& first = cells.at({kP0, kP0 - 1});
  EXPECT_DOUBLE_EQ(first.adjusted, 39.0);
  EXPECT_DOUBLE_EQ(first.factor, 66.0 / 39.0);                // (12 + 27 x 2) / 39
  EXPECT_DOUBLE_EQ(first.GetPercentError(kAdjusted), -0.025); // (39 - 40) / 40
  // Period 0: 0.025 x share 0.4; period 1: 0.1 x 0.5; period 3 has actual 0. Two taken.
  EXPECT_DOUBLE_EQ(ComputeShareWeightedApe(cells, items, kP0, kP0 + 9, 0, kAdjusted), 0.03);
  EXPECT_EQ(ComputeShareWeightedApe(cells, items, kP0 + 3, kP0 + 3, 0, kAdjusted), kNone);
}

TEST(WaterfallAccuracyTest, EndItemErrorsOfAGroup) {
  const FakeItems items;
  int periods = -1;
  WaterfallErrorSums sums;
  sums.absErrorSum = 99; // set, not added to
  AccumulateEndItemErrors(LeadOne(), items, 0, kP0, kP0 + 3, periods, sums, kAdjusted);
  EXPECT_EQ(periods, 4); // periods 0, 1, 3 and 9, inside the range or not
  // Errors: item 1 |2|, |4|; item 2 |54 - 60|, |33 - 30|.
  EXPECT_DOUBLE_EQ(sums.absErrorSum, 15.0);
  EXPECT_EQ(sums.absErrorCount, 4);
  EXPECT_DOUBLE_EQ(sums.absPercentSum, 0.4); // 0.2 + 0.1 + 0.1
  EXPECT_EQ(sums.absPercentCount, 3);
  // 10/40 x 0.2 + 60/40 x 0.1 + 30/50 x 0.1
  EXPECT_DOUBLE_EQ(sums.weightedPercentSum, 0.26);
  EXPECT_EQ(sums.weightedPercentCount, 3);

  AccumulateEndItemErrors({}, items, 0, kP0, kP0 + 3, periods, sums, kAdjusted);
  EXPECT_EQ(periods, 0);
  EXPECT_EQ(sums.absErrorSum + sums.absPercentSum + sums.weightedPercentSum, 0.0);
}

TEST(WaterfallAccuracyTest, ChildErrorsOfAHigherGroup) {
  const FakeItems items;
  WaterfallErrorSums sums;
  AccumulateChildErrors(LeadOne(), items, 3, kP0, kP0 + 3, sums, kAdjusted);
  // Child 0 only (end item 4 adds nothing). Period 0: merged value 66, actual 2640/39;
  // period 1: 33 - 30; period 3: 4 - 0.
  EXPECT_DOUBLE_EQ(sums.absErrorSum, 66.0 / 39.0 + 3.0 + 4.0);
  EXPECT_EQ(sums.absErrorCount, 3);
  EXPECT_DOUBLE_EQ(sums.absPercentSum, 0.125); // 0.025 + 0.1
  EXPECT_EQ(sums.absPercentCount, 2);
  // (2640/39) / 100 x 0.025 + 30 / 100 x 0.1
  EXPECT_DOUBLE_EQ(sums.weightedPercentSum, 0.66 / 39.0 + 0.03);
  EXPECT_EQ(sums.weightedPercentCount, 2);
}

} // namespace
} // namespace vantrel::data
