// Waterfall cells and accuracy figures: archived forecasts of target periods made at each
// forecast origin, with the actual value, rolled up from end items to groups and turned into
// counts, mean forecast, mean error, MAD, mean percentage error, MAPE and a percentage error
// weighted by each item's share of its parent's history.
//
// These are pure computations over the waterfall cache and the items; they touch no
// database. The items are reached through WaterfallItems, which the document implements.
#pragma once

#include <map>
#include <utility>
#include <vector>

namespace vantrel::data {

inline constexpr double kWaterfallMissing = -9999.0;

// One archived forecast of a target period made at one origin, with the actual value.
struct WaterfallCell {
  double original = 0.0;
  double statistical = 0.0;
  double baseline = 0.0;
  double inherited = 0.0;
  double adjusted = 0.0;
  double factor = kWaterfallMissing; // units factor to the displayed units; -9999 = none
  double weightedAdjusted = 0.0;     // sum of adjusted x factor over the merged cells
  double actual = 0.0;

  // Adds src into this cell; the factor becomes the average factor weighted by the adjusted
  // forecasts (-9999 when they sum to 0). Returns 0.
  double Merge(const WaterfallCell& src);
  // The forecast the series code selects (2 original, 3 statistical, 4 adjusted, 10
  // inherited, any other the baseline), times the factor when there is one.
  double GetValue(int seriesCode) const;
  // Scaled forecast minus scaled actual.
  double GetError(int seriesCode) const;
  // (forecast - actual) / actual, both scaled; -9999 when the scaled actual is 0.
  double GetPercentError(int seriesCode) const;
};

// Key: (target period, origin), both absolute periods.
using WaterfallCellMap = std::map<std::pair<int, int>, WaterfallCell>;
// One lead of the waterfall cache: item index -> its cells.
using WaterfallLeadMap = std::map<int, WaterfallCellMap>;

// The result of ComputeItemAccuracy. The caller sets the item index; means are -9999 when
// their count is 0. Percentage errors are fractions.
struct ItemAccuracyStats {
  int itemIndex = -1;
  int forecastCount = 0;
  int errorCount = 0;
  int percentErrorCount = 0;
  double meanForecast = kWaterfallMissing;
  double meanError = kWaterfallMissing;
  double meanPercentError = kWaterfallMissing;
  double meanAbsError = kWaterfallMissing;
  double meanAbsPercentError = kWaterfallMissing;
};

// What the accuracy figures read of one item.
struct WaterfallItem {
  int kind = 1; // 1 end item
  bool active = true;
  int startYear = 0;
  int startPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  std::vector<double> history; // current history from the first period; -9999 missing
  double unitFactor = 1.0;     // to the units in force; -9999 when the item has none
};

class WaterfallItems {
 public:
  virtual ~WaterfallItems() = default;
  virtual WaterfallItem Item(int index) const = 0;
  // The active end items below the item, in item order.
  virtual std::vector<int> EndItemsBelow(int index) const = 0;
  virtual std::vector<int> Children(int index) const = 0;
  // The item's share of its parent's history at the period.
  virtual bool HasHistoryShare(int index, int period) const = 0;
  virtual double GetHistoryShare(int index, int period) const = 0;
};

// Whether the item has a calendar and a history value slot at the absolute period.
bool PassesHistoryTest(const WaterfallItem& item, int period);

void CollectWaterfallCells(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int itemIndex,
                           WaterfallCellMap& out);
void ComputeItemAccuracy(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int firstPeriod,
                         int lastPeriod, ItemAccuracyStats& stats, int seriesCode);
// The same over the item's cells as CollectWaterfallCells gave them, for a caller that judges
// several forecast kinds of one item.
void ComputeAccuracyOfCells(const WaterfallCellMap& cells, const WaterfallItems& items, int firstPeriod,
                            int lastPeriod, ItemAccuracyStats& stats, int seriesCode);
double ComputeShareWeightedApe(const WaterfallCellMap& cells, const WaterfallItems& items, int firstPeriod,
                               int lastPeriod, int itemIndex, int seriesCode);

// Sums of one group's errors; the end-item form sets them, the child form adds to them.
struct WaterfallErrorSums {
  double absErrorSum = 0.0;
  int absErrorCount = 0;
  double absPercentSum = 0.0;
  int absPercentCount = 0;
  double weightedPercentSum = 0.0;
  int weightedPercentCount = 0;
};

// For a group one level above the end items: every cell of its end items. periodCount is
// the number of distinct target periods seen, inside the range or not.
void AccumulateEndItemErrors(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int groupIndex,
                             int firstPeriod, int lastPeriod, int& periodCount, WaterfallErrorSums& sums,
                             int seriesCode);
// For a higher group: the cells of each child, rolled up from the end items below it.
void AccumulateChildErrors(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int groupIndex,
                           int firstPeriod, int lastPeriod, WaterfallErrorSums& sums, int seriesCode);

} // namespace vantrel::data
