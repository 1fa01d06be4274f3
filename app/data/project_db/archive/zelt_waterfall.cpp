// Waterfall cells, their roll-up from end items to groups, and the accuracy figures.
#include "app/data/project_db/archive/zelt_waterfall.h"

#include <cmath>
#include <set>

namespace vantrel::data {
namespace {

// Rolls archived forecast cells up from end items to an item or group and turns them into error
// sums and means. Cells are merged by their (target period, origin) key, and the merge carries a
// blended units factor so that forecasts and actuals are read in displayed units. The item's
// history decides which periods count: history is read only after the slot test has passed. One
// path compares forecasts with the item's history, the others with the actual value stored in the
// cells. The value -9999 marks a missing factor, history value or result throughout, so it is
// tested before any arithmetic.
constexpr int kEndItemKind = 1;

bool HasFactor(double factor) { return factor != kWaterfallMissing; }

// Without a factor the value passes through unchanged instead of being multiplied by -9999.
double Scaled(double value, double factor) { return HasFactor(factor) ? value * factor : value; }

// The history value of the item at the period in the units in force; -9999 when missing.
double HistoryInUnits(const WaterfallItem& item, int period, double factor) {
  // There is no bounds check here, so PassesHistoryTest must have accepted the period first. With
  // start year 2020, start period 1 and 12 periods per year, the first slot is absolute period
  // 24241, and period 24243 gives index 2.
  const int index = period - (item.startYear * item.periodsPerYear + item.startPeriod);
  const double value = item.history[static_cast<std::size_t>(index)];
  if (value == kWaterfallMissing || !HasFactor(factor)) return kWaterfallMissing;
  return value * factor;
}

bool InRange(int period, int firstPeriod, int lastPeriod) {
  return period >= firstPeriod && period <= lastPeriod;
}

// The error sums of one cell of an item that passed the history test; the weighted
// percentage uses the group's history value at the period.
void AddCellErrors(const WaterfallCell& cell, int period, const WaterfallItem& group, int seriesCode,
                   WaterfallErrorSums& sums) {
  // The absolute error counts even when the actual is 0; the percentage sums below leave such a
  // cell out, so the three counts can differ.
  sums.absErrorSum += std::fabs(cell.GetError(seriesCode));
  ++sums.absErrorCount;
  const double pe = cell.GetPercentError(seriesCode);
  if (cell.actual == 0.0 || pe == kWaterfallMissing) return;
  sums.absPercentSum += std::fabs(pe);
  ++sums.absPercentCount;
  if (!PassesHistoryTest(group, period)) return;
  const double groupValue = HistoryInUnits(group, period, 1.0);
  if (groupValue == kWaterfallMissing || groupValue == 0.0) return;
  // Each percentage error is weighted by the cell's part of the group's history: a scaled actual
  // of 50 against a group value of 200 with an error of 0.2 adds 0.25 x 0.2 = 0.05.
  sums.weightedPercentSum += Scaled(cell.actual, cell.factor) / groupValue * std::fabs(pe);
  ++sums.weightedPercentCount;
}

void MergeInto(WaterfallCellMap& map, const std::pair<int, int>& key, const WaterfallCell& cell) {
  // A new key starts from a default cell, so weightedAdjusted covers everything in adjusted.
  // Merging into a cell filled directly would break that, as its own adjusted forecast would be
  // missing from the weighted sum.
  map.try_emplace(key).first->second.Merge(cell);
}

} // namespace

double WaterfallCell::Merge(const WaterfallCell& src) {
  actual += src.actual;
  original += src.original;
  statistical += src.statistical;
  baseline += src.baseline;
  inherited += src.inherited;
  adjusted += src.adjusted;
  // Built from the source's forecast and factor, not its weightedAdjusted, which a cell that was
  // never merged need not have filled. A source without a factor weighs in as if its factor were
  // 1.
  weightedAdjusted += Scaled(src.adjusted, src.factor);
  // Adjusted forecasts 10 and 30 with factors 2 and 4 give (20 + 120) / 40 = 3.5. When the
  // forecasts sum to 0 there is no average, and the merged values are then read unscaled.
  factor = adjusted != 0.0 ? weightedAdjusted / adjusted : kWaterfallMissing;
  return 0.0;
}

double WaterfallCell::GetValue(int seriesCode) const {
  double value = baseline;
  switch (seriesCode) {
    case 2:
      value = original;
      break;
    case 3:
      value = statistical;
      break;
    case 4:
      value = adjusted;
      break;
    case 10:
      value = inherited;
      break;
    default:
      break;
  }
  return Scaled(value, factor);
}

double WaterfallCell::GetError(int seriesCode) const { return GetValue(seriesCode) - Scaled(actual, factor); }

double WaterfallCell::GetPercentError(int seriesCode) const {
  const double scaledActual = Scaled(actual, factor);
  if (scaledActual == 0.0) return kWaterfallMissing;
  return (GetValue(seriesCode) - scaledActual) / scaledActual;
}

bool PassesHistoryTest(const WaterfallItem& item, int period) {
  if (item.startYear == 0 || item.startPeriod == 0 || item.periodsPerYear == 0 || item.periodsPerCycle == 0) {
    return false;
  }
  // Computed in 64 bits so that extreme periods or start years cannot overflow int before the
  // range check. A slot holding -9999 still passes; callers that read the value test for that
  // themselves.
  const long long index = static_cast<long long>(period) -
                          (static_cast<long long>(item.startYear) * item.periodsPerYear + item.startPeriod);
  return index >= 0 && index < static_cast<long long>(item.history.size());
}

void CollectWaterfallCells(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int itemIndex,
                           WaterfallCellMap& out) {
  out.clear();
  const WaterfallItem item = items.Item(itemIndex);
  // An active end item supplies its own cells; a group or an inactive item takes those of the
  // active end items below it.
  const std::vector<int> taken =
      item.active && item.kind == kEndItemKind ? std::vector<int>{itemIndex} : items.EndItemsBelow(itemIndex);
  for (const int index : taken) {
    const auto found = leadMap.find(index);
    if (found == leadMap.end()) continue;
    for (const auto& [key, cell] : found->second) MergeInto(out, key, cell);
  }
}

void ComputeItemAccuracy(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int firstPeriod,
                         int lastPeriod, ItemAccuracyStats& stats, int seriesCode) {
  WaterfallCellMap cells;
  CollectWaterfallCells(leadMap, items, stats.itemIndex, cells);
  ComputeAccuracyOfCells(cells, items, firstPeriod, lastPeriod, stats, seriesCode);
}

void ComputeAccuracyOfCells(const WaterfallCellMap& cells, const WaterfallItems& items, int firstPeriod,
                            int lastPeriod, ItemAccuracyStats& stats, int seriesCode) {
  // Everything but itemIndex is reset before the early return, so reused stats never keep figures
  // of an earlier call.
  stats.forecastCount = stats.errorCount = stats.percentErrorCount = 0;
  stats.meanForecast = stats.meanError = stats.meanPercentError = kWaterfallMissing;
  stats.meanAbsError = stats.meanAbsPercentError = kWaterfallMissing;
  const WaterfallItem item = items.Item(stats.itemIndex);
  if (item.history.empty() || cells.empty()) return;
  // The cache holds one lead per map: the first cell tells which.
  const int lead = cells.begin()->first.first - cells.begin()->first.second;
  // Only an active end item's history is converted; a group's is taken as it stands. If the end
  // item's factor is -9999, forecasts are still counted but no errors are.
  const double factor = item.active && item.kind == kEndItemKind ? item.unitFactor : 1.0;
  double forecastSum = 0.0, errorSum = 0.0, absErrorSum = 0.0, percentSum = 0.0, absPercentSum = 0.0;
  for (int p = firstPeriod; p <= lastPeriod; ++p) {
    // With a first key of (24243, 24240) the lead is 3, so each period p is looked up with origin
    // p - 3. Cells of another lead would be ignored.
    const auto found = cells.find({p, p - lead});
    if (found == cells.end()) continue;
    const double f = found->second.GetValue(seriesCode);
    if (f == kWaterfallMissing) continue;
    // Counted before the history checks, so the mean forecast may cover more periods than the mean
    // error, for instance future ones.
    ++stats.forecastCount;
    forecastSum += f;
    if (!PassesHistoryTest(item, p)) continue;
    const double a = HistoryInUnits(item, p, factor);
    if (a == kWaterfallMissing) continue;
    const double e = f - a;
    ++stats.errorCount;
    errorSum += e;
    absErrorSum += std::fabs(e);
    if (a == 0.0) continue;
    ++stats.percentErrorCount;
    percentSum += e / a;
    absPercentSum += std::fabs(e / a);
  }
  if (stats.forecastCount > 0) stats.meanForecast = forecastSum / stats.forecastCount;
  if (stats.errorCount > 0) {
    stats.meanError = errorSum / stats.errorCount;
    stats.meanAbsError = absErrorSum / stats.errorCount;
  }
  if (stats.percentErrorCount > 0) {
    stats.meanPercentError = percentSum / stats.percentErrorCount;
    stats.meanAbsPercentError = absPercentSum / stats.percentErrorCount;
  }
}

double ComputeShareWeightedApe(const WaterfallCellMap& cells, const WaterfallItems& items, int firstPeriod,
                               int lastPeriod, int itemIndex, int seriesCode) {
  const WaterfallItem item = items.Item(itemIndex);
  int n = 0;
  double sum = 0.0;
  for (const auto& [key, cell] : cells) {
    const int p = key.first;
    if (!InRange(p, firstPeriod, lastPeriod) || !items.HasHistoryShare(itemIndex, p) ||
        !PassesHistoryTest(item, p) || cell.actual == 0.0) {
      continue;
    }
    const double pe = cell.GetPercentError(seriesCode);
    if (pe == kWaterfallMissing) continue;
    ++n;
    // Errors 0.2 and 0.4 with shares 0.5 and 0.25 sum to 0.2, and the result is 0.2 / 2 = 0.1.
    sum += std::fabs(pe) * items.GetHistoryShare(itemIndex, p);
  }
  // Divided by the periods taken, not by the sum of the shares.
  return n > 0 ? sum / n : kWaterfallMissing;
}

void AccumulateEndItemErrors(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int groupIndex,
                             int firstPeriod, int lastPeriod, int& periodCount, WaterfallErrorSums& sums,
                             int seriesCode) {
  sums = WaterfallErrorSums{};
  const WaterfallItem group = items.Item(groupIndex);
  std::set<int> periods;
  for (const int index : items.EndItemsBelow(groupIndex)) {
    const auto found = leadMap.find(index);
    if (found == leadMap.end()) continue;
    const WaterfallItem endItem = items.Item(index);
    for (const auto& [key, cell] : found->second) {
      const int p = key.first;
      // Recorded before the range and history checks, so periodCount also includes periods that
      // add no error.
      periods.insert(p);
      if (!InRange(p, firstPeriod, lastPeriod) || !PassesHistoryTest(endItem, p)) continue;
      AddCellErrors(cell, p, group, seriesCode, sums);
    }
  }
  periodCount = static_cast<int>(periods.size());
}

void AccumulateChildErrors(const WaterfallLeadMap& leadMap, const WaterfallItems& items, int groupIndex,
                           int firstPeriod, int lastPeriod, WaterfallErrorSums& sums, int seriesCode) {
  const WaterfallItem group = items.Item(groupIndex);
  for (const int child : items.Children(groupIndex)) {
    // A child that is itself an end item has no end items below it and adds nothing.
    WaterfallCellMap childCells;
    for (const int index : items.EndItemsBelow(child)) {
      const auto found = leadMap.find(index);
      if (found == leadMap.end()) continue;
      const WaterfallItem endItem = items.Item(index);
      for (const auto& [key, cell] : found->second) {
        // Cells are filtered by the end item's own history before the merge, so a forecast without
        // a history slot does not enter the child's total.
        if (InRange(key.first, firstPeriod, lastPeriod) && PassesHistoryTest(endItem, key.first)) {
          MergeInto(childCells, key, cell);
        }
      }
    }
    const WaterfallItem childItem = items.Item(child);
    for (const auto& [key, cell] : childCells) {
      if (!InRange(key.first, firstPeriod, lastPeriod) || !PassesHistoryTest(childItem, key.first)) continue;
      // Errors are taken after the roll-up, so opposite ones offset each other: with equal
      // factors, end items off by +10 and -10 at one key add 0 and one count here, but 20 and two
      // counts in AccumulateEndItemErrors.
      AddCellErrors(cell, key.first, group, seriesCode, sums);
    }
  }
}

} // namespace vantrel::data
