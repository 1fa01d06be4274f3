// Time fences over the hierarchy: how long an item's fence is (its own TIMEFENCE, the nearest
// ancestor's, or the project's lowered by its descendants), which periods it freezes, and
// the value a frozen period keeps. The frozen values themselves are kept per item in base
// units (CItem::timeFenceValues) and converted once, when they are read.

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// The extra frozen period of "freeze the next period".
int NextPeriodExtra(const _inivalex& options) { return options.TimeFenceNextPeriodFrozen != 0 ? 1 : 0; }

bool HasOwnFence(const CItem& item) { return item.line.options.bTimeFence != 0; }

} // namespace

int CItemHierarchy::GetTimeFence(int index) const {
  if (!IsValidIndex(index) || itemContext_ == nullptr) return 0;
  const _inivalex& options = itemContext_->GetOptions();
  if (options.UseTimeFence == 0) return 0;
  const int extra = NextPeriodExtra(options);
  const CItem& item = At(index);
  if (HasOwnFence(item)) return item.line.options.nTimeFence + extra;

  // The nearest ancestor with a fence of its own is the one with the highest index.
  std::vector<int> ancestors;
  GetAncestors(index, ancestors);
  for (auto a = ancestors.rbegin(); a != ancestors.rend(); ++a) {
    if (HasOwnFence(At(*a))) return At(*a).line.options.nTimeFence + extra;
  }

  // A group is fenced no longer than its shortest-fenced descendant.
  int fence = options.TimeFence;
  for (const int d : GetDescendantIndexes(index)) {
    const CItem& below = At(d);
    fence = std::min(fence, HasOwnFence(below) ? below.line.options.nTimeFence : options.TimeFence);
  }
  return fence + extra;
}

int CItemHierarchy::GetTimeFenceEnd(int index) const {
  if (!IsValidIndex(index)) return -1;
  const CItem& item = At(index);
  // The fence starts at the forecast origin, which a holdout moves back from the history's end.
  const int holdout = itemContext_ != nullptr ? itemContext_->GetHoldout() : 0;
  return item.GetOrigin() + item.series[kSeriesHistory]->m_nCount - 1 - holdout + GetTimeFence(index);
}

bool CItemHierarchy::IsInTimeFence(int index, int period) const {
  if (!IsValidIndex(index) || itemContext_ == nullptr) return false;
  if (itemContext_->GetOptions().UseTimeFence == 0) return false;
  // A fence end is expensive for a group (it looks at every descendant): reuse the pass's.
  const int end = fenceEnds_.empty() ? GetTimeFenceEnd(index) : fenceEnds_[static_cast<std::size_t>(index)];
  return period >= LastFittingPeriod() + 1 && period <= end;
}

bool CItemHierarchy::IsFrozen(int index, int period, bool includeOverrides) const {
  if (!IsValidIndex(index) || CannotFreeze(index, period)) return false;
  if (IsInTimeFence(index, period) || IsDiscontinuedBefore(index, period, false)) return true;
  return includeOverrides && At(index).HasOverride(period);
}

double CItemHierarchy::GetFrozenValue(int index, int period, bool includeOverrides) const {
  if (!IsValidIndex(index) || IsDiscontinuedBefore(index, period, false)) return 0.0;
  if (IsInTimeFence(index, period)) return GetTimeFenceValue(index, period);
  if (!includeOverrides) return 0.0;
  const CItem& item = At(index);
  if (item.pOptions == nullptr || item.pOptions->OverrideMode83 == 0) return item.GetOverrideValue(period);
  if (!item.IsDefinedEndItem()) return GetLockedAmount(index, period, true, true);
  const auto& cells = item.overrideCells.Read();
  const auto cell = cells.find(period);
  if (cell == cells.end() || cell->second.dValue == kMissingValue) return 0.0;
  // The override-map value is in base units; a missing factor leaves it missing.
  const double factor = item.GetCurrentUnitFactor(period);
  return factor == kMissingValue ? kMissingValue : cell->second.dValue * factor;
}

double CItemHierarchy::GetTimeFenceValue(int index, int period) const {
  if (!IsValidIndex(index) || IsDiscontinuedBefore(index, period, false)) return 0.0;
  const CItem& item = At(index);
  if (!item.IsDefinedEndItem()) {
    bool present = false;
    double sum = 0.0;
    for (const int d : GetDescendantIndexes(index)) {
      if (IsDiscontinuedBefore(d, period, false)) {
        present = true;
        continue;
      }
      if (!At(d).IsDefinedEndItem()) continue;
      const double value = At(d).GetTimeFenceValue(period);
      if (value == kMissingValue) continue;
      sum += value;
      present = true;
    }
    return present ? sum : kMissingValue;
  }

  const double frozen = item.GetTimeFenceValue(period);
  if (frozen != kMissingValue) return frozen;
  if (!item.HasCompleteCalendar()) return 0.0;
  // No frozen value yet: the statistical forecast of the period stands in.
  const int i = period - item.GetOrigin();
  const bool deadSku = item.bInactive && item.pOptions != nullptr && item.pOptions->SkipDeadSKUs != 0;
  const int end = deadSku ? item.nFitLength : item.series[kSeriesStatistical]->m_nCount;
  if (i < item.nFitOffset || i >= end) return 0.0;
  const double factor = item.GetCurrentUnitFactor(period);
  if (factor == kMissingValue) return kMissingValue;
  return item.series[kSeriesStatistical]->Values()[i] * factor;
}

void CItemHierarchy::SetTimeFenceStart(int period) {
  for (auto& item : items_) {
    if (item->IsDefinedEndItem()) item->nTimeFenceStart = period;
  }
}

int CItemHierarchy::ClearItemTimeFences() {
  std::vector<int> changed;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!IsForecastableAt(i) || !HasOwnFence(item)) continue;
    item.line.options.bTimeFence = 0;
    item.line.options.nTimeFence = 0;
    item.line.Normalize();
    changed.push_back(i);
  }
  if (!changed.empty()) {
    if (itemContext_ != nullptr) itemContext_->MarkModifiersChanged();
    if (document_ != nullptr) document_->ExportItemModifiers(changed, true);
  }
  return static_cast<int>(changed.size());
}

int CItemHierarchy::ApplyFrozenValues(int index) {
  if (!IsValidIndex(index)) return 0;
  CItem& item = At(index);
  const int last = GetTimeFenceEnd(index);
  int written = 0;
  for (int p = item.GetFirstForecastPeriod(); p <= last; ++p) {
    if (item.ApplyTimeFenceValue(p)) ++written;
  }
  return written;
}

} // namespace vantrel
