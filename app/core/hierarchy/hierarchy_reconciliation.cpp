// Statistical forecast reconciliation: TOPDOWN and CALL branches hand their forecast down to
// their children by weights, every other group becomes the sum of its children. The same
// disaggregation, in override mode, spreads adjusted forecasts over unfrozen children.
//
// A child that is written receives its own locked amount plus its share of (group value -
// the children's locked amount). Children that may not change (frozen by a time fence, a
// discontinuation or, in override mode, an override) take no share in either mode, so the
// whole remainder goes to the children that can take it. In the statistical pass a live
// frozen child's statistical forecast shows its locked (frozen) value, so the children add
// up to the group's forecast exactly: a TOPDOWN group of 100 with a fenced child frozen at 40
// and one free child gives them 40 and 60.

#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

constexpr double kTolerance = 1e-6;

// One child of a group being split at one period.
struct SplitRow {
  int index = -1;
  double locked = 0.0; // J: the child's locked amount
  bool frozen = false; // not live, or frozen at the period
  bool fullyFrozen = false;
  bool live = true;
  double weight = kMissingValue; // -9999: takes no share
  double share = kMissingValue;
};

bool IsForecastableKind(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
         item.nExclusion == 0;
}

} // namespace

void CItemHierarchy::ReconcileAllStatForecasts() {
  std::set<int> all;
  CollectItemSetInScope(all, kScopeAll, true);
  ReconcileStatForecasts(all);
}

void CItemHierarchy::ReconcileStatForecasts(const std::set<int>& indexes) {
  const auto log = [this](const std::string& text) {
    if (document_ != nullptr) document_->Log(text);
  };
  const auto step = [this] {
    if (document_ != nullptr) document_->StepProgress();
  };
  log("Reconciling stat forecasts...");
  reconcileUnits_ = itemContext_ != nullptr ? itemContext_->GetCurrentUnitsIndex() : 0;
  UpdateReconcileAnchors();
  CopySeriesForItems(indexes, {}, kSeriesOriginal, kSeriesStatistical);
  MarkFreezableItems(false);
  const PassCachesOwner passCaches{*this};

  std::vector<int> order(indexes.begin(), indexes.end());
  if (indexes.empty()) {
    for (int i = 0; i < Count(); ++i) order.push_back(i);
  }

  log("   Disaggregating...");
  for (const int i : order) {
    if (IsValidIndex(i) && IsForecastableKind(At(i))) {
      const CItem& item = At(i);
      const bool group = item.line.nKind == kLineGroup;
      const bool splits = item.line.bTopDown != 0 || item.line.bCall != 0 ||
                          (group && FindTopDownAncestor(i) >= 0) || (group && InheritsCall(i));
      if (splits) DisaggregateGroup(i, item.childIndexes, kSeriesOriginal, kSeriesStatistical, false);
    }
    step();
  }

  log("   Aggregating...");
  const bool skipDead = itemContext_ != nullptr && itemContext_->GetOptions().SkipDeadSKUs != 0;
  std::vector<int> groups;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const int i = *it;
    if (!IsValidIndex(i) || !IsForecastableKind(At(i))) continue;
    const CItem& item = At(i);
    if (item.line.nKind == kLineGroup && FindTopDownAncestor(i) < 0 &&
        (!item.bHasInactiveDescendant || skipDead))
      groups.push_back(i);
    step();
  }
  AggregateGroupsChildrenFirst(groups, {}, kSeriesStatistical);

  for (auto& item : items_) {
    if (IsForecastableKind(*item)) item->bNeedsReconcile = false;
  }
  if (document_ != nullptr && document_->UsesIntegerRounding(true)) BuildRoundedForecasts(indexes, true);
  SeedTimeFences();
}

// The frozen values are kept in base units, so the stored statistical forecast is taken as
// it is; reading it back converts it once into the units of the moment.
void CItemHierarchy::SeedTimeFences() {
  const int first = LastFittingPeriod() + 1;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!IsForecastableKind(item) || !item.HasCompleteCalendar() || !item.timeFenceValues.Read().empty())
      continue;
    const int fence = GetTimeFence(i);
    if (fence <= 0) continue;
    const bool deadSku = item.bInactive && item.pOptions != nullptr && item.pOptions->SkipDeadSKUs != 0;
    const int end = deadSku ? item.nFitLength : item.series[kSeriesStatistical]->m_nCount;
    for (int p = first; p < first + fence; ++p) {
      const int k = p - item.GetOrigin();
      if (k >= item.nFitOffset && k < end)
        item.timeFenceValues.Write()[p] = item.series[kSeriesStatistical]->Values()[k];
    }
  }
}

bool CItemHierarchy::DisaggregateGroup(int group, const std::vector<int>& children, int weightSeries,
                                       int targetSeries, bool overrideMode) {
  if (!IsValidIndex(group)) return true;
  CItem& item = At(group);
  const int start = item.GetOrigin();
  const int first = start + item.nFitOffset + (overrideMode ? item.nFitLength : 0);
  const int last = start + item.nFitOffset + item.nFitLength + item.GetHorizon() - 1;
  for (int p = first; p <= last; ++p) {
    if (!overrideMode) {
      DisaggregateGroupAtPeriod(group, children, weightSeries, targetSeries, false, p);
      continue;
    }
    bool onlyBelow = false;
    if (!item.HasOverride(p) && !item.DiffersFromBase(p)) {
      if (!AnyDescendantHasOverride(group, p)) continue;
      onlyBelow = true;
    }
    const double own = item.HasSeriesValue(targetSeries, p) ? ReconcileValue(group, targetSeries, p) : 0.0;
    double sum = 0.0;
    for (const int c : children) {
      if (!IsValidIndex(c) || !IsForecastableKind(At(c))) continue;
      const int stop = GetDiscontinuePeriod(c, false);
      if (IsInactiveOrDiscontinued(c) && stop >= 1 && stop < p) continue;
      const double value = ReconcileValue(c, kSeriesAdjusted, p);
      if (value != kMissingValue) sum += value;
    }
    if (std::fabs(own - sum) <= kTolerance && !onlyBelow) continue;
    const double value = DisaggregateGroupAtPeriod(group, children, weightSeries, targetSeries, true, p);
    if (value != kMissingValue) item.SetSeriesValue(targetSeries, p, value, true);
  }
  return true;
}

double CItemHierarchy::DisaggregateGroupAtPeriod(int group, const std::vector<int>& children,
                                                 int weightSeries, int targetSeries, bool overrideMode,
                                                 int period) {
  if (!IsValidIndex(group)) return kMissingValue;
  const CItem& item = At(group);
  if (!item.HasSeriesValue(targetSeries, period)) return kMissingValue;
  if (!overrideMode && item.bInactive && period > item.GetLastPeriod(false)) return kMissingValue;
  const double d = ReconcileValue(group, targetSeries, period);
  if (d == kMissingValue) return kMissingValue; // the period is skipped

  const bool negatives = itemContext_ != nullptr && itemContext_->GetOptions().NegativeForecasts != 0;
  const double v = GetLockedAmount(group, period, overrideMode, true);
  const bool ff = IsFullyFrozen(group, period, overrideMode);
  bool useCall = false;
  if (item.line.bCall != 0) {
    const CellValue callTotal = GetCallTotal(group);
    useCall = callTotal.value != kMissingValue && !callTotal.bError && !callTotal.bNotAvailable;
  }
  const auto heldAt = [&](const SplitRow& row) {
    return row.frozen || row.fullyFrozen ||
           (IsActiveGroup(row.index) && AllChildrenFrozen(row.index, period, overrideMode));
  };

  std::vector<SplitRow> rows;
  double weightSum = 0.0;
  double frozenTotal = 0.0;
  int heldWeighted = 0;
  for (const int c : children) {
    if (!IsValidIndex(c) || !IsForecastableKind(At(c))) continue;
    const CItem& child = At(c);
    SplitRow row;
    row.index = c;
    row.locked = GetLockedAmount(c, period, overrideMode, false);
    row.live = IsLiveAt(c, period);
    row.frozen = !row.live || IsFrozen(c, period, overrideMode);
    row.fullyFrozen = IsFullyFrozen(c, period, overrideMode);
    if (overrideMode && row.frozen) frozenTotal += row.locked;
    const bool inRange = targetSeries == kSeriesHistory || InForecastRange(c, period);
    const bool hasWeight = child.HasSeriesValue(weightSeries, period);
    if (!overrideMode) {
      if (inRange && hasWeight) {
        double raw = useCall ? child.dWeight : ReconcileValue(c, weightSeries, period);
        // A missing value (no unit factor) weighs nothing rather than -9999.
        if (raw == kMissingValue || (raw <= 0.0 && !negatives)) raw = 0.0;
        if (!row.live) raw = 0.0;
        // A child that keeps its value takes no share: the remainder goes to the others. It
        // still counts as a weighted child when deciding whether the group can be split.
        if (row.live && heldAt(row)) {
          raw = kMissingValue;
          ++heldWeighted;
        }
        row.weight = raw;
      }
    } else if (InForecastRange(c, period) && hasWeight) {
      if (row.frozen) {
        row.weight = kMissingValue;
      } else if (row.fullyFrozen) {
        row.weight = kMissingValue;
        row.locked = GetLockedAmount(c, period, true, true);
      } else {
        double wb = GetWeightingBase(c, weightSeries, period, true);
        if (wb < 0.0 && !negatives) wb = 0.0;
        if (useCall) wb = child.dWeight;
        row.weight = row.live ? wb : 0.0;
      }
    } else {
      row.weight = 0.0;
    }
    if (row.weight != kMissingValue) weightSum += row.weight;
    rows.push_back(row);
  }

  int n = 0;
  for (const SplitRow& row : rows) {
    if (row.weight != kMissingValue && row.live) ++n;
  }
  const double diff = d - v;
  for (SplitRow& row : rows) {
    if (row.weight == kMissingValue) continue;
    if (!row.live)
      row.share = 0.0;
    else if (weightSum >= kTolerance)
      row.share = row.weight / weightSum;
    else
      row.share = n == 0 ? 1.0 : 1.0 / n;
  }

  double result = d;
  // The weighting base walks the whole subtree: it is only asked for when the rest holds.
  if (!negatives && ff && n + heldWeighted >= 1 && std::fabs(d) > kTolerance &&
      GetWeightingBase(group, weightSeries, period, overrideMode) < kTolerance) {
    // Nothing below can move: the group keeps what its children lock.
    std::vector<int> ancestors;
    GetAncestors(group, ancestors);
    for (const int a : ancestors) {
      if (IsFrozen(a, period, overrideMode)) RecordConflict(a, period, 4, group);
    }
    const bool ownFrozen = IsInTimeFence(group, period) || IsDiscontinuedBefore(group, period, false) ||
                           (overrideMode && item.HasOverride(period));
    if (ownFrozen && std::fabs(GetFrozenValue(group, period, overrideMode) - v) > kTolerance)
      RecordConflict(group, period, 3, -1);
    if (overrideMode && v < frozenTotal) {
      for (const int dsc : GetDescendantIndexes(group)) {
        if (IsFrozen(dsc, period, true)) RecordConflict(dsc, period, 5, group);
      }
    }
    result = v;
  }

  for (const SplitRow& row : rows) {
    CItem& child = At(row.index);
    if (targetSeries != kSeriesHistory && !InForecastRange(row.index, period)) continue;
    if (!child.HasSeriesValue(targetSeries, period)) continue;
    if (heldAt(row)) {
      // Statistical mode: a live child that keeps its value shows it, so the children add
      // up to the group (locked amounts plus the remainder the others took).
      const bool missing = row.frozen && GetFrozenValue(row.index, period, false) == kMissingValue;
      if (!overrideMode && row.live && !missing) child.SetSeriesValue(targetSeries, period, row.locked, true);
      continue;
    }
    if (row.share == kMissingValue) continue;
    child.SetSeriesValue(targetSeries, period, row.share * diff + row.locked, true);
  }
  return result;
}

} // namespace vantrel
