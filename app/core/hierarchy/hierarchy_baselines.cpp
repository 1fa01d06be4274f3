// Baseline sources of end items: rebuilding the baselines from the rows the items take them
// from and summing them up the tree, resetting the sources, and carrying the sources across a
// rebuild of the items by path and row name.

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/row_kinds.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The rebuild, the reset, the use count and the collecting of source names share this test, so
// they agree on which items have a source. An item without options is left out by all four.
bool IsActiveEndItemInPlay(const CItem& item) {
  return item.IsDefinedEndItem() && item.pOptions != nullptr && item.IsForecastInPlay();
}

// Whether copying the item's baseline into its inherited overrides at the periods (empty:
// the whole series) writes every value the baseline rebuild writes there: those of the
// horizon that the inherited overrides have. The copy takes a period where the baseline
// has a value.
bool CopyReplacesRebuiltInherited(const CItem& item, const std::set<int>& periods) {
  // With a first forecast period of 37 and a horizon of 12 the walk covers 37 to 48. If the item
  // has an inherited override at 40 but the baseline has no value there, or 40 is not among the
  // periods, the copy would skip it and the answer is false.
  const int first = item.GetFirstForecastPeriod();
  for (int p = first; p < first + item.GetHorizon(); ++p) {
    if (!item.HasSeriesValue(kSeriesInheritedOverrides, p)) continue;
    if (!item.HasSeriesValue(kSeriesBaseline, p) || (!periods.empty() && !periods.contains(p))) return false;
  }
  return true;
}

// The pointer leads into the table itself and holds only while the table is unchanged. A row index
// the table no longer has gives null, and each caller picks its own fallback.
const RowDefinition* RowAt(const RowDefinitionTable& rows, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(index)];
}

} // namespace

int CItemHierarchy::ApplyBaselineSources(const std::set<int>& indexes,
                                         const std::function<bool(int)>& inheritedReplaced) {
  int count = 0;
  for (const int i : indexes) {
    if (!IsValidIndex(i) || !IsActiveEndItemInPlay(At(i))) continue;
    // The argument is the answer turned round: true tells the item to write its inherited
    // overrides itself, because no later copy will do it. The count is of items that report
    // something applied, not of periods.
    if (At(i).ApplyBaselineSource(!inheritedReplaced(i)) > 0) ++count;
  }
  // Summed once after all the items, since each group needs the finished values of its members.
  // The force flag brings in groups below a top-down ancestor, which IsAggregatedInPass would
  // otherwise leave out.
  if (count > 0) AggregateSeries(kSeriesBaseline, false, true);
  return count;
}

int CItemHierarchy::RebuildBaselinesForItems(const std::set<int>& indexes) {
  // No copy follows here, so no item may skip writing its inherited overrides.
  return ApplyBaselineSources(indexes, [](int) { return false; });
}

int CItemHierarchy::RebuildAllBaselines() {
  std::set<int> endItems;
  CollectItemSetInScope(endItems, kScopeEndItems, true);
  return RebuildBaselinesForItems(endItems);
}

int CItemHierarchy::RebuildBaselinesIntoInherited(const std::set<int>& items, const std::set<int>& periods) {
  std::set<int> endItems;
  CollectItemSetInScope(endItems, kScopeEndItems, true);
  // Without items the copy takes every item's whole series, whatever the periods.
  const auto replaced = [&](int i) {
    // An item outside a non-empty list gets no copy, so its inherited overrides must come from the
    // rebuild.
    if (!items.empty() && !items.contains(i)) return false;
    return CopyReplacesRebuiltInherited(At(i), items.empty() ? std::set<int>{} : periods);
  };
  // The rebuild has to run before the copy: the copy reads the new baselines and fills the
  // inherited values that the rebuild was told to leave out.
  const int count = ApplyBaselineSources(endItems, replaced);
  CopySeriesForItems(items, periods, kSeriesBaseline, kSeriesInheritedOverrides);
  return count;
}

int CItemHierarchy::ResetBaselineSources() {
  CopySeriesForAllItems(kSeriesStatistical, kSeriesBaseline);
  int count = 0;
  for (auto& item : items_) {
    if (!IsActiveEndItemInPlay(*item)) continue;
    // Zero in both fields drops the item's own choice; HasOwnBaselineBelow reads kind 0 as no
    // baseline of its own when the document's default type is 1. Items already at zero are counted
    // too.
    item->nBaselineRowKind = 0;
    item->nBaselineRowIndex = 0;
    ++count;
  }
  if (count > 0) AggregateSeries(kSeriesBaseline, false, true);
  return count;
}

void CItemHierarchy::CollectCalcBaselineItems(std::set<int>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem() || item.pDoc == nullptr) continue;
    // Asks the item for the row type it resolves to instead of reading the stored kind, which is
    // why a document is required. Being in play is not, so this set can hold items that the
    // rebuild passes over.
    BaselineRowType row;
    if (item.GetBaselineRowType(row).nKind == kRowKindCalculated) out.insert(i);
  }
}

// Adds to the counts already in the map, so a caller that wants fresh figures passes an empty one.
// Sources other than external and calculated rows are not counted.
void CItemHierarchy::CountBaselineSourceUse(std::map<std::string, int>& out) const {
  if (rowDocument_ == nullptr) return;
  for (const auto& item : items_) {
    if (!IsActiveEndItemInPlay(*item)) continue;
    if (item->nBaselineRowKind == kRowKindExternal) {
      const RowDefinition* row = RowAt(rowDocument_->GetExternalRows(), item->nBaselineRowIndex);
      // An external row that cannot be found counts as the statistical forecast, the same fallback
      // GetBaselineSourceName uses; a calculated row that cannot be found is not counted at all.
      ++out[row != nullptr ? row->name : platform::GetResourceString(platform::kIdsRowStatForecast)];
    } else if (item->nBaselineRowKind == kRowKindCalculated) {
      if (const RowDefinition* row = RowAt(rowDocument_->GetCalculatedRows(), item->nBaselineRowIndex))
        ++out[row->name];
    }
  }
}

std::string CItemHierarchy::GetBaselineSourceName(int kind, int index) const {
  if (rowDocument_ == nullptr) return {};
  switch (kind) {
    case kRowKindStatForecast:
      return rowDocument_->GetDefaultRowName();
    case kRowKindExternal: {
      const RowDefinition* row = RowAt(rowDocument_->GetExternalRows(), index);
      return row != nullptr ? row->name : platform::GetResourceString(platform::kIdsRowStatForecast);
    }
    case kRowKindCalculated:
      if (const RowDefinition* row = RowAt(rowDocument_->GetCalculatedRows(), index)) return row->name;
      return {};
    case kRowKindIntegerStatForecast:
      return rowDocument_->GetRoundedStatRowName();
    case kRowKindPreviousForecast:
      if (const RowDefinition* row = RowAt(rowDocument_->GetPreviousForecastRows(), index)) return row->name;
      return {};
    default:
      return {};
  }
}

void CItemHierarchy::CollectBaselineSourceNames(std::map<ItemPath, std::string>& out) const {
  out.clear();
  if (rowDocument_ == nullptr) return;
  for (const auto& item : items_) {
    if (!IsActiveEndItemInPlay(*item)) continue;
    std::string name = GetBaselineSourceName(item->nBaselineRowKind, item->nBaselineRowIndex);
    // An empty name means the source has no row to return to, so the item is left out and
    // ApplyBaselineSourceNames will not touch it. If two items share a path, the later one's name
    // stays.
    if (!name.empty()) out[item->dataPath] = std::move(name);
  }
}

// Sets the source fields alone: the baseline series keep their values until a rebuild such as
// RebuildAllBaselines runs. A path or name that is not found leaves the item's source as it was.
int CItemHierarchy::ApplyBaselineSourceNames(const std::map<ItemPath, std::string>& names) {
  if (rowDocument_ == nullptr) return 0;
  int count = 0;
  for (const auto& [path, name] : names) {
    const int i = FindItemByPath(path);
    if (!IsValidIndex(i)) continue;
    const auto row = rowDocument_->FindRowTypeByName(name);
    if (!row) continue;
    At(i).nBaselineRowKind = row->first;
    At(i).nBaselineRowIndex = row->second;
    ++count;
  }
  return count;
}

} // namespace vantrel
