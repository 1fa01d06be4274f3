// Series aggregation: groups recomputed bottom-up as the sums of their members, the
// aggregate of one cell without storing it, and the effective unit factor of a group.
//
// In override mode a group whose value may not change keeps it, conflicts are recorded and
// end items refresh their adjusted forecast from their overrides and time fences.
//
// Units: values are summed in the project's current units. The override-map values of an
// end item are kept in base units and are converted like every other value; a missing unit
// factor makes a value missing, and a missing member value makes the group's stored cell
// missing (AggregateGroupAtPeriod) or is left out (GetAggregateValue) - never added as -9999.

#include <cmath>
#include <functional>
#include <map>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/system/worker_threads.h"

namespace vantrel {
namespace {

constexpr double kTolerance = 1e-6;

// A value kept in base units, in the current units of the item.
double BaseToCurrent(const CItem& item, double base, int period) {
  if (base == kMissingValue) return kMissingValue;
  const double factor = item.GetCurrentUnitFactor(period);
  return factor == kMissingValue ? kMissingValue : base * factor;
}

bool OverrideMapMode(const CItem& item) {
  return item.pOptions != nullptr && item.pOptions->OverrideMode83 != 0;
}

} // namespace

void CItemHierarchy::AggregateSeries(int series, bool overrideMode, bool force) {
  std::set<int> all;
  CollectItemSetInScope(all, kScopeAll, true);
  AggregateSeriesForItems(all, {}, series, overrideMode, force);
}

bool CItemHierarchy::IsAggregatedInPass(int index, int series, bool overrideMode, bool force) const {
  if (series == kSeriesHistory || series == kSeriesCorrected) return true;
  const CItem& item = At(index);
  const bool skipDead = item.pOptions != nullptr && item.pOptions->SkipDeadSKUs != 0;
  if (item.bHasInactiveDescendant && !skipDead) return false;
  return overrideMode || force || FindTopDownAncestor(index) < 0;
}

void CItemHierarchy::AggregateSeriesForItems(const std::set<int>& indexes, const std::set<int>& periods,
                                             int series, bool overrideMode, bool force) {
  // In override mode every member cell of a group asks whether it is inside its fence, and a
  // fence end walks the item's ancestors or descendants: work each end out once for the pass.
  const PassCachesOwner passCaches{*this, overrideMode && fenceEnds_.empty()};
  if (passCaches.owns) CacheTimeFenceEnds();
  // Outside override mode a group's sum changes nothing but the group: the groups are summed
  // together once the list has been gone through. In override mode the items are worked in
  // the list's order, since a group records conflicts and end items refresh as they come.
  std::vector<int> groups;
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    const int i = *it;
    if (!IsValidIndex(i) || !At(i).bDefined || At(i).nExclusion != 0) continue;
    if (IsActiveGroup(i)) {
      if (IsAggregatedInPass(i, series, overrideMode, force)) {
        if (overrideMode) {
          AggregateGroup(i, periods, series, true);
        } else {
          groups.push_back(i);
        }
      }
    } else if (overrideMode && At(i).IsDefinedEndItem()) {
      RefreshEndItemAdjusted(i);
    }
    if (IsForecastableAt(i) && document_ != nullptr) document_->StepProgress();
  }
  AggregateGroupsChildrenFirst(groups, periods, series);
}

void CItemHierarchy::AggregateGroupsChildrenFirst(const std::vector<int>& groups,
                                                  const std::set<int>& periods, int series) {
  // A group's sum reads its children alone, which lie deeper than it: the groups of one depth
  // are summed side by side, the deepest first, which gives every group the children's values
  // that the given order gives it.
  std::map<int, std::vector<int>, std::greater<>> byDepth;
  std::size_t members = 0;
  for (const int group : groups) {
    byDepth[GetDepth(group)].push_back(group);
    members += At(group).childIndexes.size();
  }
  const unsigned threads = PassThreads(members);
  for (const auto& depth : byDepth) {
    const std::vector<int>& level = depth.second;
    platform::ForEachChunk(level.size(), threads, [&](std::size_t begin, std::size_t end) {
      for (std::size_t n = begin; n < end; ++n) AggregateGroup(level[n], periods, series, false);
    });
  }
}

void CItemHierarchy::RefreshEndItemAdjusted(int index) {
  CItem& item = At(index);
  const bool holds = OverrideMapMode(item)
                         ? (!item.overrideCells.Read().empty() || !item.overrideRecords.empty())
                         : item.bHasOverrides;
  if (holds) {
    for (int k = item.nFitLength; k < item.series[kSeriesAdjusted]->m_nCount; ++k) {
      const int p = item.GetOrigin() + k;
      if (item.HasOverride(p)) item.RecomputeAdjustedForecast(p);
    }
  }
  if (itemContext_ == nullptr || itemContext_->GetCollaborationType() == 0) return;
  const _inivalex& options = itemContext_->GetOptions();
  if (options.UseTimeFence == 0) return;
  const int last = LastFittingPeriod() + options.Horizon;
  for (int p = LastFittingPeriod() + 1; p <= last && IsInTimeFence(index, p); ++p) {
    const double value = GetTimeFenceValue(index, p);
    if (value != kMissingValue) item.SetSeriesValue(kSeriesAdjusted, p, value, true);
  }
}

void CItemHierarchy::AggregateGroup(int group, const std::set<int>& periods, int series, bool overrideMode) {
  if (!IsValidIndex(group)) return;
  const CItem& item = At(group);
  const int start = item.GetOrigin();
  int first = start + item.nFitOffset;
  int last = 0;
  if (series == kSeriesHistory) {
    first = start;
    last = item.GetLastPeriod(false);
  } else if (series == kSeriesCorrected) {
    last = first + item.nFitLength - 1;
  } else if (overrideMode) {
    first = item.GetFirstForecastPeriod();
    last = first + item.GetHorizon() - 1;
  } else {
    last = item.bInactive ? item.GetFirstForecastPeriod() - 1 : item.GetLastPeriod(true);
  }
  const bool mapMode = OverrideMapMode(item);
  for (int p = first; p <= last; ++p) {
    if (!periods.empty() && !periods.contains(p)) continue;
    if (!item.HasSeriesValue(series, p)) continue;
    if (!overrideMode || mapMode)
      AggregateGroupAtPeriod(group, series, p);
    else
      AggregateFrozenGroupAt(group, series, p);
  }
}

void CItemHierarchy::AggregateFrozenGroupAt(int group, int series, int period) {
  CItem& item = At(group);
  const bool negatives = item.pOptions != nullptr && item.pOptions->NegativeForecasts != 0;
  const bool frozen = IsFrozen(group, period, true);
  const bool hasOverride = item.HasOverride(period);
  const double h = hasOverride ? item.GetOverrideValue(period) : kMissingValue;
  const double f = GetFrozenValue(group, period, true);
  const double v = GetLockedAmount(group, period, true, true);
  const bool ff = IsFullyFrozen(group, period, true);
  const double gap = std::fabs(f - v);
  const bool overrideOff = hasOverride && std::fabs(h - v) > kTolerance;

  if (!frozen && !ff) {
    bool frozenBelow = false;
    for (const int d : GetDescendantIndexes(group)) frozenBelow = frozenBelow || IsFrozen(d, period, true);
    if (frozenBelow || HasOwnBaselineBelow(group)) AggregateGroupAtPeriod(group, series, period);
    return;
  }
  const bool conflict = (!frozen && ff && overrideOff) ||
                        (frozen && ff && (gap > kTolerance || overrideOff)) ||
                        (!negatives && frozen && f < v && gap > kTolerance);
  if (conflict) {
    item.SetSeriesValue(kSeriesAdjusted, period, v, true);
    RecordConflict(group, period, 1, -1);
    for (const int d : GetDescendantIndexes(group)) {
      if (At(d).HasOverride(period)) RecordConflict(d, period, 2, group);
    }
  } else if (ff) {
    item.SetSeriesValue(kSeriesAdjusted, period, v, true);
  } else if (IsInTimeFence(group, period)) {
    item.ApplyTimeFenceValue(period);
  } else {
    item.RecomputeAdjustedForecast(period);
  }
}

void CItemHierarchy::AggregateGroupAtPeriod(int group, int series, int period) {
  if (!IsValidIndex(group)) return;
  CItem& item = At(group);
  if (!item.HasSeriesValue(series, period)) return;
  const bool dataRead = itemContext_ != nullptr && itemContext_->GetDocumentState() >= 2 &&
                        (document_ == nullptr || document_->GetMainItemCount() > 0);
  double sum = 0.0;
  for (const int c : item.childIndexes) {
    if (!IsValidIndex(c)) continue;
    const CItem& member = At(c);
    if (dataRead) {
      const int stop = GetDiscontinuePeriod(c, false);
      if (IsInactiveOrDiscontinued(c) && stop > 0 && stop < period) continue;
    }
    if (!IsForecastableAt(c) || !member.HasSeriesValue(series, period)) continue;
    double value = 0.0;
    if (series == kSeriesAdjusted && OverrideMapMode(member) && member.HasForecast()) {
      const auto& cells = member.overrideCells.Read();
      const auto cell = cells.find(period);
      value = cell != cells.end() ? BaseToCurrent(member, cell->second.dValue, period)
                                  : member.GetSeriesValue(kSeriesAdjusted, period, true);
    } else if (series == kSeriesCorrected && member.HasForecast()) {
      value = IsOutlierCorrectedAt(c, period) ? GetCorrectedHistoryValue(c, period)
                                              : member.GetHistoryValueWithMapped(period);
    } else if (series != kSeriesHistory && !InForecastRange(c, period)) {
      value = 0.0;
    } else {
      value = member.GetSeriesValue(series, period, true);
    }
    if (value == kMissingValue) {
      sum = kMissingValue;
      break;
    }
    sum += value;
  }
  item.SetSeriesValue(series, period, sum, true);
}

double CItemHierarchy::GetAggregateValue(int index, int series, int period, int unitsIndex) const {
  if (!IsValidIndex(index)) return kMissingValue;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    if (IsDiscontinued(index, false) && GetDiscontinuePeriod(index, false) < period) return kMissingValue;
    double value = 0.0;
    if (item.HasSeriesValue(series, period)) item.GetValueInUnits(value, series, period, unitsIndex);
    return value;
  }
  double sum = 0.0;
  bool any = false;
  for (const int c : item.childIndexes) {
    const double value = GetAggregateValue(c, series, period, unitsIndex);
    if (value == kMissingValue) continue;
    sum += value;
    any = true;
  }
  return any ? sum : kMissingValue;
}

bool CItemHierarchy::HasOwnBaselineBelow(int index) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    const int defaultKind = document_ != nullptr ? document_->GetDefaultBaselineType() : 0;
    return !(defaultKind == 1 && item.nBaselineRowKind == 0);
  }
  for (const int d : GetDescendantIndexes(index)) {
    if (At(d).IsDefinedEndItem() && HasOwnBaselineBelow(d)) return true;
  }
  return false;
}

double CItemHierarchy::SumEndItemValues(int index, int series, int period) const {
  if (!IsValidIndex(index)) return 0.0;
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    if (!item.HasSeriesValue(series, period)) return 0.0;
    const double value = item.GetSeriesValue(series, period, false);
    return value == kMissingValue ? 0.0 : value;
  }
  double sum = 0.0;
  for (const int c : item.childIndexes) sum += SumEndItemValues(c, series, period);
  return sum;
}

CellValue CItemHierarchy::GetEffectiveUnitFactor(int index, int period, int unitsIndex) const {
  CellValue result;
  const auto missing = [&result] {
    result.value = kMissingValue;
    result.bError = true;
    result.bNotAvailable = true;
    return result;
  };
  if (unitsIndex == -1) unitsIndex = itemContext_ != nullptr ? itemContext_->GetCurrentUnitsIndex() : 0;
  if (unitsIndex == 0) {
    result.value = 1.0;
    return result;
  }
  if (!IsValidIndex(index) || !At(index).HasSeriesValue(kSeriesAdjusted, period)) return missing();
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    result.value =
        item.conversionRows.Read().contains(unitsIndex) ? item.GetUnitFactor(unitsIndex, period) : 1.0;
    return result.value == kMissingValue ? missing() : result;
  }
  const double base = SumEndItemValues(index, kSeriesAdjusted, period);
  const double inUnits = GetAggregateValue(index, kSeriesAdjusted, period, unitsIndex);
  if (base != 0.0 && inUnits != kMissingValue) {
    result.value = inUnits / base;
    return result;
  }
  const std::set<int> live = CollectLiveChildren(index, period);
  if (base == 0.0 && live.size() == 1) return GetEffectiveUnitFactor(*live.begin(), period, unitsIndex);
  return missing();
}

} // namespace vantrel
