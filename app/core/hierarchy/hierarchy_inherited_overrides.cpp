// Item data snapshots and inherited-override keeping: copies of item data taken before the
// items are rebuilt, the earliest time-fence start, and the inherited overrides (series 10)
// saved around a forecast run and written back after it.

#include <algorithm>
#include <memory>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/model.h"
#include "app/core/settings/inival.h"

namespace vantrel {

// Fills two maps that own their records, so they stay usable after the items are rebuilt. End
// items are keyed by level keys and helpers by name; group lines are left out. If two items share
// a key, the later one replaces the earlier.
void CItemHierarchy::SnapshotItemDataRecords(std::map<ItemPath, InputItemRecord>& byPath,
                                             std::map<std::string, InputItemRecord>& byName) const {
  byPath.clear();
  byName.clear();
  for (const auto& item : items_) {
    InputItemRecord record;
    if (item->IsDefinedEndItem()) {
      item->GetSeriesData(record, true, true);
      byPath[item->levelKeys] = std::move(record);
    } else if (IsNonForecastKind(item->line.nKind)) {
      item->GetSeriesData(record, true, true);
      byName[item->line.szName] = std::move(record);
    }
  }
}

// Keeps a record only if it holds values, unit factors, attributes or definitions, so a missing
// path means there was nothing to carry over.
void CItemHierarchy::SnapshotItemSideData(std::map<ItemPath, InputItemRecord>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    InputItemRecord record;
    At(i).GetSeriesData(record, false, true);
    const bool hasSideData = !record.values.empty() || !record.unitFactors.empty() ||
                             !record.attributes.empty() || !record.definitions.empty();
    if (hasSideData) out[At(i).levelKeys] = std::move(record);
  }
}

int CItemHierarchy::GetEarliestTimeFenceStart() const {
  int earliest = 0;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem() || item.nExclusion != 0 || item.nTimeFenceStart == 0) continue;
    // Zero stands for "none found", so the first start is taken as it is; a plain minimum would
    // stay at 0. Starts of 0, 40 and 37 give 37.
    earliest = earliest == 0 ? item.nTimeFenceStart : std::min(earliest, item.nTimeFenceStart);
  }
  return earliest;
}

// Counts items, not overrides: one with overrides in three periods, or listed twice in indexes,
// counts once. With fitting up to 48 and a horizon of 12, periods 49 to 60 are checked.
int CItemHierarchy::CountItemsWithInheritedOverrides(const std::vector<int>& indexes) const {
  if (itemContext_ == nullptr) return 0;
  const int first = LastFittingPeriod() + 1;
  const int last = LastFittingPeriod() + itemContext_->GetOptions().Horizon;
  std::set<int> counted;
  for (int p = first; p <= last; ++p) {
    for (const int i : indexes) {
      if (counted.contains(i) || !IsValidIndex(i)) continue;
      const CItem& item = At(i);
      if (item.IsDefinedEndItem() && item.IsForecastInPlay() && item.HasInheritedOverride(p))
        counted.insert(i);
    }
  }
  return static_cast<int>(counted.size());
}

// The result is keyed by line index, so the lines must keep their positions until
// RestoreInheritedOverrides runs. Items without such overrides get no entry.
CItemHierarchy::SavedInheritedOverrides CItemHierarchy::SaveInheritedOverrides() const {
  SavedInheritedOverrides saved;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.IsDefinedEndItem() || !item.IsForecastInPlay() || !item.HasInheritedOverrideInHorizon())
      continue;
    item.GetInheritedOverrides(saved[i]);
  }
  return saved;
}

// Writes the saved values back to all saved items first and then re-aggregates the groups. The
// indexes argument selects those groups; it does not limit which items are written. The result
// adds up what SetInheritedOverrides returned.
int CItemHierarchy::RestoreInheritedOverrides(const std::set<int>& indexes,
                                              const SavedInheritedOverrides& saved) {
  int written = 0;
  std::set<int> periods;
  for (const auto& [index, values] : saved) {
    if (!IsValidIndex(index)) continue;
    written += At(index).SetInheritedOverrides(values);
    // Collects the union over the items: periods 49 and 50 from one and 50 and 52 from another
    // give 49, 50 and 52 for the groups.
    for (const auto& entry : values) periods.insert(entry.first);
  }
  // Nothing restored: nothing to re-aggregate (an empty period set would mean all periods).
  if (periods.empty()) return written;
  // The set is ascending and inner groups follow their enclosing group, so going backwards sums
  // the inner ones first.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    const int i = *it;
    if (!IsForecastableAt(i)) continue;
    const CItem& item = At(i);
    const bool skipDead = item.pOptions != nullptr && item.pOptions->SkipDeadSKUs != 0;
    // A group with inactive descendants is re-aggregated only if its options skip dead items;
    // other groups always are.
    if (item.line.nKind == kLineGroup && !(item.bHasInactiveDescendant && !skipDead))
      AggregateGroup(i, periods, kSeriesInheritedOverrides, false);
    if (document_ != nullptr) document_->StepProgress();
  }
  return written;
}

// On an end item this resets one override and returns 0 or 1. On a group it works on the
// descendants at the deepest level and returns how many were reset. Other lines give 0.
int CItemHierarchy::ResetInheritedOverridesAt(int index, int period) {
  if (!IsValidIndex(index) || !At(index).bDefined) return 0;
  const auto reset = [this, period](int i) {
    CItem& item = At(i);
    // The && keeps the reset from running on an item whose forecast is not in play.
    return item.IsForecastInPlay() && ResetInheritedOverrideAt(item.SeriesAccess(), period);
  };
  if (At(index).IsDefinedEndItem()) return reset(index) ? 1 : 0;
  if (At(index).line.nKind != kLineGroup) return 0;
  std::vector<int> deepest;
  CollectDescendantsAtLevel(index, GetMaxDepth(), deepest);
  // The counting call also does the work: reset runs once for each descendant.
  return static_cast<int>(std::count_if(deepest.begin(), deepest.end(), reset));
}

// The copy is forecast through the document (the forecast driver lives above the collection);
// only the fitted record moves into the item's own model, so its forecasts stay as they are.
int CItemHierarchy::RefitDynamicRegressionModels() {
  if (document_ == nullptr || itemContext_ == nullptr) return 0;
  int refitted = 0;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    // The cast gives null for a line without a model or with another kind of model, and the test
    // below skips both.
    auto* model = dynamic_cast<CModelDynRegr*>(item.line.pModel.get());
    if (!IsForecastableAt(i) || model == nullptr) continue;
    auto copy = std::make_unique<CItem>(item, true);
    copy->ResizeForecastSeries(itemContext_->GetHoldout(), false);
    // If the forecast of the copy fails, the item keeps its old model. The item is still counted,
    // so the result is the number tried.
    if (document_->ForecastItemCopy(*copy, i, GetStartPeriod(i), itemContext_->GetHoldout())) {
      if (const auto* fitted = dynamic_cast<const CModelDynRegr*>(copy->line.pModel.get())) {
        // Assigns the dreg part of the model alone; the definition and startup length are copied
        // separately, and whatever else the model holds stays.
        static_cast<dreg&>(*model) = static_cast<const dreg&>(*fitted);
        model->szDefinition = fitted->szDefinition;
        model->nStartupLength = fitted->nStartupLength;
      }
    }
    copy->ClearSeries(false);
    ++refitted;
  }
  return refitted;
}

} // namespace vantrel
