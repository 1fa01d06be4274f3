// Frozen cells and the conflict map: what part of a group's value its frozen members lock,
// what the unfrozen members weigh, whether nothing below a group may change, and the record
// of cells whose frozen values cannot be reconciled.
//
// A missing value (-9999, for example from a missing unit factor) is never summed as a
// number: it locks nothing and weighs nothing.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

constexpr double kTolerance = 1e-6;

} // namespace

bool CItemHierarchy::IsLiveAt(int index, int period) const { return IsActiveAt(index, period); }

// Both ends are inclusive. With origin 1, nFitOffset 3, first forecast period 25 and horizon 12
// the range is 4 to 36; an inactive item stops at 24, before its forecast starts.
bool CItemHierarchy::InForecastRange(int index, int period) const {
  if (!IsValidIndex(index)) return false;
  const CItem& item = At(index);
  const int first = item.GetOrigin() + item.nFitOffset;
  const int last = item.bInactive ? item.GetFirstForecastPeriod() - 1
                                  : item.GetFirstForecastPeriod() + item.GetHorizon() - 1;
  return period >= first && period <= last;
}

double CItemHierarchy::ReconcileValue(int index, int series, int period) const {
  const CItem& item = At(index);
  // Below 1, reconcileUnits_ selects no units and the value is read through the plain getter; from
  // 1 up it is the units index to convert to.
  if (reconcileUnits_ < 1) return item.GetSeriesValue(series, period, false);
  double value = 0.0;
  return item.GetSeriesValueInUnits(value, series, period, true, reconcileUnits_);
}

void CItemHierarchy::MarkFreezableItems(bool overrideMode) {
  // The inverted pair is the empty span: min and max against it return the other operand, and
  // first > second marks an item that nothing has widened.
  constexpr std::pair<int, int> kNever{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  freezeSpans_.assign(static_cast<std::size_t>(Count()), kNever);
  // Must come before the loop, which reads fenceEnds_ for the items with a time fence.
  CacheTimeFenceEnds();
  const bool fences = itemContext_ != nullptr && itemContext_->GetOptions().UseTimeFence != 0;
  const int firstForecast = LastFittingPeriod() + 1;
  // A span is one outer range, not a list of frozen periods: joining 25 to 27 with 40 to 45 gives
  // 25 to 45, although 28 to 39 came from neither.
  const auto widen = [](std::pair<int, int>& span, int first, int last) {
    span.first = std::min(span.first, first);
    span.second = std::max(span.second, last);
  };
  // Members follow their group, so walking backwards has every subtree done before its root.
  for (int i = Count() - 1; i >= 0; --i) {
    // An item that cannot be forecast also passes nothing up, so spans from below it stop here.
    if (!IsForecastableAt(i)) continue;
    auto& span = freezeSpans_[static_cast<std::size_t>(i)];
    const CItem& item = At(i);
    if (fences && GetTimeFence(i) > 0) widen(span, firstForecast, fenceEnds_[static_cast<std::size_t>(i)]);
    if (IsDiscontinued(i, false))
      widen(span, GetDiscontinuePeriod(i, false) + 1, std::numeric_limits<int>::max());
    // HasAnyOverride does not say which periods are overridden, so the span opens to all of them.
    if (overrideMode && item.HasAnyOverride())
      widen(span, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (IsValidIndex(item.nParent) && span.first <= span.second) {
      auto& parent = freezeSpans_[static_cast<std::size_t>(item.nParent)];
      widen(parent, span.first, span.second);
    }
  }
}

void CItemHierarchy::CacheTimeFenceEnds() {
  // Built aside: IsInTimeFence must not read a half-filled cache.
  std::vector<int> ends(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) ends[static_cast<std::size_t>(i)] = GetTimeFenceEnd(i);
  fenceEnds_ = std::move(ends);
}

// Both caches are indexed by item position, so they hold only while the items keep their number
// and order.
void CItemHierarchy::ClearPassCaches() {
  freezeSpans_.clear();
  fenceEnds_.clear();
}

// Adds up what the members lock. A frozen active subgroup counts with its own frozen value and is
// not searched further; any other member is asked recursively. A frozen end item of 30, a frozen
// subgroup of 50 and an unfrozen subgroup with 20 locked inside give 100. With childrenOnly the
// index's own freeze is ignored.
double CItemHierarchy::GetLockedAmount(int index, int period, bool overrideMode, bool childrenOnly) const {
  if (!IsValidIndex(index) || CannotFreeze(index, period)) return 0.0;
  const bool frozen = IsFrozen(index, period, overrideMode);
  double sum = 0.0;
  for (const int c : At(index).childIndexes) {
    if (!IsForecastableAt(c) || !IsLiveAt(c, period)) continue;
    double locked = 0.0;
    if (IsActiveGroup(c) && IsFrozen(c, period, overrideMode))
      locked = GetFrozenValue(c, period, overrideMode);
    else
      locked = GetLockedAmount(c, period, overrideMode, false);
    if (locked != kMissingValue) sum += locked;
  }
  if (childrenOnly || !frozen) return sum;
  const double own = GetFrozenValue(index, period, overrideMode);
  // A frozen group locks at least what its members lock: own 80 over members of 100 gives 100. If
  // its own value is missing, the members' sum stands.
  return own == kMissingValue ? sum : std::max(own, sum);
}

// The index itself, when a group, is not tested for being frozen or live; only its members are.
// The result can be 0, for example when every member is frozen, so check it before dividing by it.
double CItemHierarchy::GetWeightingBase(int index, int series, int period, bool overrideMode) const {
  if (!IsValidIndex(index)) return 0.0;
  const bool negatives = itemContext_ != nullptr && itemContext_->GetOptions().NegativeForecasts != 0;
  const auto weightOf = [&](int i) {
    const double value = ReconcileValue(i, series, period);
    if (value == kMissingValue) return 0.0;
    // With negative forecasts off, members of 40, -10 and 60 weigh 100; with them on, 90.
    return (value < 0.0 && !negatives) ? 0.0 : value;
  };
  const CItem& item = At(index);
  if (item.IsDefinedEndItem()) {
    const bool usable = IsLiveAt(index, period) && !IsFrozen(index, period, overrideMode) &&
                        item.HasSeriesValue(series, period);
    return usable ? weightOf(index) : 0.0;
  }
  double sum = 0.0;
  for (const int c : item.childIndexes) {
    // A frozen subgroup drops out with everything below it, even members that are not frozen
    // themselves.
    if (!IsForecastableAt(c) || !IsLiveAt(c, period) || IsFrozen(c, period, overrideMode)) continue;
    if (IsActiveGroup(c))
      sum += GetWeightingBase(c, series, period, overrideMode);
    else if (At(c).HasSeriesValue(series, period))
      sum += weightOf(c);
  }
  return sum;
}

// True means that nothing here can change, so an invalid index, an inactive group and a group
// without members all answer true. One live, unfrozen end item at any depth reached makes it
// false.
bool CItemHierarchy::IsFullyFrozen(int index, int period, bool overrideMode) const {
  if (!IsValidIndex(index)) return true;
  if (At(index).IsDefinedEndItem()) return IsFrozen(index, period, overrideMode);
  if (!IsActiveGroup(index)) return true;
  for (const int c : At(index).childIndexes) {
    if (!IsForecastableAt(c) || IsFrozen(c, period, overrideMode)) continue;
    if (IsLiveAt(c, period) && !IsFullyFrozen(c, period, overrideMode)) return false;
  }
  return true;
}

// Looks at direct members only and ignores whether they are live. An unfrozen subgroup whose own
// members are all frozen gives false here, while IsFullyFrozen looks inside it. The index must be
// valid, as it is not checked; no members gives true.
bool CItemHierarchy::AllChildrenFrozen(int index, int period, bool overrideMode) const {
  const auto& children = At(index).childIndexes;
  return std::all_of(children.begin(), children.end(),
                     [&](int c) { return !IsForecastableAt(c) || IsFrozen(c, period, overrideMode); });
}

bool CItemHierarchy::AnyDescendantHasOverride(int index, int period) const {
  for (const int d : GetDescendantIndexes(index)) {
    const CItem& item = At(d);
    // OverrideMode83 decides which store counts: its cells are looked up without an upper period
    // limit, while the other overrides count only up to GetLastPeriod(true). An item in that mode
    // never falls back to the other store.
    if (item.pOptions != nullptr && item.pOptions->OverrideMode83 != 0) {
      if (item.overrideCells.Read().contains(period)) return true;
    } else if (item.HasOverride(period) && period <= item.GetLastPeriod(true)) {
      return true;
    }
  }
  return false;
}

void CItemHierarchy::RecordConflict(int index, int period, int type, int related) {
  if (document_ != nullptr) {
    const std::string name = IsValidIndex(index) ? At(index).line.szName : std::string();
    const std::string label = itemContext_ != nullptr ? itemContext_->GetPeriodLabel(period) : std::string();
    document_->Log("Conflict detected for item " + std::to_string(index) + " " + name + " on " + label +
                   " type is " + std::to_string(type));
  }
  // try_emplace keeps the first conflict of a cell: type 2 followed by type 5 leaves 2 in the map,
  // though both calls are logged when there is a document.
  conflicts_.try_emplace({index, period}, Conflict{type, related});
}

} // namespace vantrel
