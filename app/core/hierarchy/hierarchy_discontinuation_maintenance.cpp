// The collection's side of the commands that move, carry or clean up after discontinuation:
// discontinuation modifiers saved and cleared around a change of the hierarchy order, carried
// to child projects by level keys, overrides deleted where they lie beyond an item's life, and
// the count of items (and their overrides) that the zero-demand rule would discontinue.
//
// An item's discontinue period is its last live period, so overrides there are kept; only
// the periods after it are deleted.

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kStatusRejected = 3;

bool CarriesOwnDiscontinuation(const CItem& item) {
  return item.line.options.bDiscont != 0 || item.line.options.nDiscontAfter != kNoPeriod;
}

} // namespace

std::set<int> CItemHierarchy::ClearOwnDiscontinuations() {
  std::set<int> changed;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!IsForecastableAt(i) || !CarriesOwnDiscontinuation(item)) continue;
    item.line.options.bDiscont = 0;
    item.line.options.nDiscontAfter = kNoPeriod;
    item.line.Normalize();
    changed.insert(i);
  }
  return changed;
}

void CItemHierarchy::ExportChangedModifiers(const std::set<int>& indexes) {
  CacheDiscontinuePeriods();
  WriteChangedModifiers(indexes);
}

int CItemHierarchy::ClearDiscontinuations() {
  const std::set<int> changed = ClearOwnDiscontinuations();
  if (!changed.empty()) ExportChangedModifiers(changed);
  return static_cast<int>(changed.size());
}

// Items whose discontinuation is cleared and not set again are written as well, so that the
// project database does not keep a discontinuation the project no longer has.
int CItemHierarchy::ApplyDiscontinuations(const std::map<ItemPath, int>& discontinuations) {
  std::set<int> written = ClearOwnDiscontinuations();
  const int lastFitting = LastFittingPeriod();
  int applied = 0;
  for (const auto& [path, value] : discontinuations) {
    const int i = FindItemByPath(path);
    if (!IsValidIndex(i)) continue;
    CItem& item = At(i);
    item.line.options.bDiscont = value <= lastFitting ? 1 : 0;
    item.line.options.nDiscontAfter = value < 0 ? kNoPeriod : value;
    item.line.nPpy = item.nPpy;
    item.line.Normalize();
    written.insert(i);
    ++applied;
  }
  if (!written.empty()) ExportChangedModifiers(written);
  return applied;
}

void CItemHierarchy::CollectInheritedDiscontinuations(
    std::map<ItemPath, InheritedDiscontinuation>& out) const {
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem() || item.dataPath.empty()) continue;
    const int carrier = CarriesOwnDiscontinuation(item) ? i : FindDiscontinueCarrier(item.nParent);
    if (carrier < 0) continue;
    const optionsex& options = At(carrier).line.options;
    out[item.dataPath] = InheritedDiscontinuation{options.bDiscont != 0, options.nDiscontAfter};
  }
}

std::map<ItemPath, int> CItemHierarchy::CollectDiscontinuations() const {
  std::map<ItemPath, int> out;
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i) || !IsDiscontinued(i, false)) continue;
    const optionsex& options = At(i).line.options;
    if (options.nDiscontAfter >= 0) {
      out[At(i).GetLevelKeys()] = options.nDiscontAfter;
    } else if (options.bDiscont != 0) {
      out[At(i).GetLevelKeys()] = -1;
    }
  }
  return out;
}

int CItemHierarchy::DeleteOverridesOfDiscontinuedItems() {
  if (database_ == nullptr || itemContext_ == nullptr) return 0;
  const int last = GetProjectLastForecastPeriod();
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i) || !At(i).HasAnyOverride() || !IsDiscontinued(i, false)) continue;
    // The discontinue period itself is live: its overrides stay.
    for (int k = GetDiscontinuePeriod(i, false) + 1; k <= last; ++k) {
      if (!At(i).HasOverride(k)) continue;
      database_->DeleteIPOverrides(i, k);
      database_->RejectOverrideRows(i, k);
      ++count;
      AddHierarchyMessage(
          FormatTextArguments(platform::GetResourceString(platform::kIdsDeletingDiscontinuedOverrides),
                              {At(i).line.szName, itemContext_->GetPeriodLabel(k)}),
          i);
    }
  }
  if (count > 0 && overrideStatusStore_ != nullptr && overrideStatusStore_->UpdateOverridesStatus(4, 5))
    overrideStatusStore_->DeleteOverridesWithStatus(kStatusRejected);
  return count;
}

int CItemHierarchy::ClearStaleOverrideFlags() {
  const int first = LastFittingPeriod() + 1;
  const int last = GetProjectLastForecastPeriod();
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (!IsForecastableAt(i) || !item.HasAnyOverride()) continue;
    const int stop = IsDiscontinued(i, false) ? GetDiscontinuePeriod(i, false) : -1;
    bool live = false;
    for (int j = first; j <= last && !(stop > 0 && j > stop); ++j) {
      if (item.HasOverride(j)) {
        live = true;
        break;
      }
    }
    if (live) continue;
    item.bHasOverrides = false;
    ++count;
  }
  return count;
}

void CItemHierarchy::CountZeroDemandItems(int n, int& itemCount, int& overrideCount) const {
  itemCount = 0;
  overrideCount = 0;
  if (itemContext_ == nullptr) return;
  const int lastHistoric = LastHistoricPeriod();
  const int fitting = LastFittingPeriod();
  const int last = GetProjectLastForecastPeriod();
  const int units = itemContext_->GetCurrentUnitsIndex();
  std::set<int> ends;
  CollectItemSetInScope(ends, kScopeEndItems, true);
  for (const int i : ends) {
    const CItem& item = At(i);
    bool zero = true;
    for (int p = lastHistoric - n; n >= 0 && p <= lastHistoric && zero; ++p) {
      const int offset = p - item.GetOrigin();
      if (!item.HasCompleteCalendar() || offset < 0 || offset >= item.series[kSeriesHistory]->m_nCount)
        continue;
      const double factor = item.GetUnitFactor(units, p);
      zero = factor != kMissingValue && factor * item.GetSeriesValue(kSeriesHistory, p, false) == 0.0;
    }
    if (!zero) continue;
    ++itemCount;
    for (int p = fitting - n + 1; p <= last; ++p) {
      if (item.HasOverride(p)) ++overrideCount;
    }
  }
}

} // namespace vantrel
