// Product mappings applied to the items and the project database, and the remapped history
// the database keeps, read back into the items.
#include "app/document/document/mapped_history.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/period_map.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"

namespace vantrel {
namespace {

constexpr int kAllViews = -1; // UpdateView target: every view of the document
constexpr int kHintForecastsStale = 1;
// Starts with its own backslash, so it can be appended to existing modifier text without a
// separator.
constexpr const char* kZeroHistoryModifier = "\\SET_FH_TO_ZERO";

} // namespace

// Works on its own copy of the mapping. The period values are settled first, then written to the
// database and last given to the target, so that both receive the same numbers.
bool ApplyProductMapping(CScriptDoc& doc, ProductMapping mapping, bool inCallerTransaction, bool refresh) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int targetIndex = mapping.nTarget;
  CItem* target = hierarchy.GetItem(targetIndex);
  if (!mapping.mappedHistory.empty()) {
    // Ready-made values: added to what the target has unless they replace it.
    if (mapping.sources.empty() && mapping.bIncrement != 0 && target != nullptr) {
      // The mapping has to carry the total, because its map is what the database and the target
      // get: 10 held by the target and 5 in the mapping make 15.
      std::map<int, double> values = mapping.mappedHistory;
      AddPeriodValues(values, target->GetMappedHistory(false));
      mapping.SetMappedHistory(values);
    }
  } else {
    // Must come before the target's values are read, or a replacing mapping would add to the old
    // ones. An incrementing mapping starts from what the target holds.
    if (mapping.bIncrement == 0 && target != nullptr) target->mappedHistory.Reset();
    std::map<int, double> values =
        target != nullptr ? target->GetMappedHistory(false) : std::map<int, double>{};
    for (const auto& [sourceKey, source] : mapping.sources) {
      CItem* item = source.nItem < 0 ? nullptr : hierarchy.GetItem(source.nItem);
      if (item == nullptr) continue;
      // A bound of 0 or less means open and is passed as -1: nBegin 0 with nEnd 24300 gives the
      // range -1 to 24300.
      AddSourceShare(values, *item, source.dAlloc, source.nBegin > 0 ? source.nBegin : -1,
                     source.nEnd > 0 ? source.nEnd : -1);
      // Has to follow AddSourceShare: with bSetFhToZero it empties the source's mapped history and
      // zeroes its forecast history, and the share is to be taken from the values before that.
      ApplyMappingSourceOptions(doc, mapping, source.nItem);
    }
    mapping.SetMappedHistory(values);
  }

  const bool written = doc.Database().Items().ExportSupersessions({mapping}, inCallerTransaction);

  // The items change whether or not the database took the mapping.
  if (target != nullptr) {
    target->SetMappedHistory(mapping.mappedHistory);
    target->SetNeedsForecast(true, true);
    hierarchy.MarkAncestorsForecastPending(targetIndex);
    hierarchy.MarkAncestorsDirty(targetIndex);
    // Descendants are marked only when their figures derive from the target, through a top-down,
    // index or bCall setting of its own or an inherited one. Ancestors are marked in every case,
    // since they sum the target.
    const bool derivesChildren = target->GetTopDown() || target->GetIndexes() || target->line.bCall != 0 ||
                                 hierarchy.InheritsTopDown(targetIndex) ||
                                 hierarchy.InheritsIndexes(targetIndex) ||
                                 hierarchy.InheritsCall(targetIndex);
    if (derivesChildren) hierarchy.MarkDescendantsDirty(targetIndex);
  }
  // Inside a caller's transaction the group sums and start periods are not renewed here, so they
  // lag behind the items until a later refresh.
  if (doc.Options().ProdMappingMode == 0 && !inCallerTransaction) {
    hierarchy.RollUpMappedHistory(true);
    hierarchy.CacheStartPeriods();
  }
  // A project past the data-read state falls back to it, because its forecasts no longer match the
  // history. The new forecast is posted as a command, not run within this call, and only with
  // AutoRecalc on.
  if (refresh && doc.GetProjectState() > kStateDataRead) {
    if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kHintForecastsStale);
    doc.SetProjectState(kStateDataRead);
    if (doc.Options().AutoRecalc != 0) doc.Dispatcher().Post({ID_DATA_FORECAST});
  }
  return written;
}

bool AddSourceShare(PeriodMap& values, const CItem& source, double share, int from, int to) {
  PeriodMap history;
  source.BuildHistoryMap(history, false, from, to);
  // Tested before anything is added, so a false result leaves the caller's values untouched.
  if (!HasAnyValue(history)) return false;
  if (share != 1.0) {
    // A share of 0.25 turns 80 into 20. Missing values are passed over, since a scaled marker
    // would pass for a real number.
    for (auto& entry : history)
      if (entry.second != kMissingValue) entry.second *= share;
  }
  AddPeriodValues(values, history);
  return true;
}

void ApplyMappingSourceOptions(CScriptDoc& doc, const ProductMapping& mapping, int sourceIndex) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int targetIndex = mapping.nTarget;
  CItem* target = hierarchy.GetItem(targetIndex);
  // A target that gave its history away takes history now: it is no longer mapped away.
  if (target != nullptr && target->IsMappedAway()) {
    target->RemoveSetFhToZero(targetIndex);
    doc.Database().Exports().SetPending(PendingExport::Modifiers);
  }
  // Only a defined group that is not yet top-down is changed, so its ancestors are not marked
  // again for each further source of the same mapping.
  if (mapping.bTopDown != 0 && target != nullptr && target->bDefined && target->line.nKind == kLineGroup &&
      !target->GetTopDown()) {
    target->SetTopDown(true);
    hierarchy.MarkAncestorsForecastPending(targetIndex);
    hierarchy.MarkItemDirty(targetIndex);
  }
  CItem* source = hierarchy.GetItem(sourceIndex);
  if (mapping.bSetFhToZero == 0 || source == nullptr) return;
  // The source's own history now lives in the target: its forecast history becomes zero.
  source->mappedHistory.Reset();
  // The modifier is added only when the text lacks it, so mapping the same source twice does not
  // repeat it.
  std::string text = source->GetModifierText(doc.IsCollaborationProject());
  if (text.find(kZeroHistoryModifier) == std::string::npos) text += kZeroHistoryModifier;
  source->ValidateModifiers(sourceIndex, text, false);
  doc.Database().Exports().SetPending(PendingExport::Modifiers);
  doc.MarkItemLabelDirty(sourceIndex);
  hierarchy.MarkAncestorsForecastPending(sourceIndex);
  hierarchy.MarkItemDirty(sourceIndex);
}

void ResetRemappedHistory(CScriptDoc& doc, bool dropZeroing, int itemIndex, int beforePeriod) {
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (hierarchy == nullptr) return;
  const int projectFirst = doc.Calendar().FirstHistoricPeriod();
  // One item becomes a range of length one: index 7 runs from 7 to 8. With only 5 main items the
  // end is cut to 5 and the loop does not run.
  const int from = itemIndex < 0 ? 0 : itemIndex;
  const int to = itemIndex < 0 ? doc.GetMainItemCount() : std::min(itemIndex + 1, doc.GetMainItemCount());
  for (int index = from; index < to; ++index) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    bool modifiersChanged = false;
    if (dropZeroing && item->IsMappedAway()) {
      item->RemoveSetFhToZero(index);
      // Remembered in modifiersChanged as well, because the item may no longer count as mapped
      // away when it is tested below, and it still needs its reset.
      doc.Database().Exports().SetPending(PendingExport::Modifiers);
      modifiersChanged = true;
    }
    const std::map<int, double>& mapped = item->mappedHistory.Read();
    // The value test comes first, as rbegin() must not be read on an empty map. Mapped history
    // that ends before the project's first historic period does not count as held.
    const bool holdsHistory = HasAnyValue(mapped) && mapped.rbegin()->first >= projectFirst;
    if (!item->IsMappedAway() && !holdsHistory && !modifiersChanged) continue;
    item->mappedHistory.Reset();
    item->SetNeedsForecast(true, true);
    // When all items are reset, the stored history is removed in one call after the loop, and the
    // single item's database reset and marking are left out.
    if (itemIndex < 0) continue;
    doc.Database().Items().ResetItemSupersession(index);
    hierarchy->MarkDescendantsForecastPending(index);
    hierarchy->MarkAncestorsForecastPending(index);
    hierarchy->MarkItemDirty(index);
  }
  if (itemIndex < 0)
    ReportIfNotWritten(doc, doc.Database().Items().ResetRemappedHistory(false, beforePeriod),
                       "the removal of the remapped history");
  if (doc.Options().ProdMappingMode == 0) hierarchy->RollUpMappedHistory(true);
  hierarchy->CacheStartPeriods();
}

int LoadMappedHistory(CScriptDoc& doc) {
  std::map<int, std::map<int, double>> stored;
  // A failed read and an empty store both give 0, so the caller cannot tell them apart by the
  // count.
  if (!doc.Database().Items().ReadMappedHistory(stored)) return 0;
  int count = 0;
  for (const auto& [index, values] : stored) {
    if (index < 0 || index >= doc.GetMainItemCount()) continue;
    if (CItem* item = doc.GetItem(index)) {
      item->SetMappedHistory(values);
      ++count;
    }
  }
  return count;
}

void RefreshMappedHistorySums(CScriptDoc& doc) {
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (hierarchy == nullptr) return; // a collection without a tree has no groups to sum
  if (doc.Options().ProdMappingMode == 0) hierarchy->RollUpMappedHistory(false);
  hierarchy->CacheDiscontinuePeriods();
  hierarchy->CacheStartPeriods();
}

int ReloadMappedHistory(CScriptDoc& doc) {
  const int count = LoadMappedHistory(doc);
  // Runs even when nothing was loaded, and after the load, because the group sums are built from
  // the items' values.
  RefreshMappedHistorySums(doc);
  return count;
}

} // namespace vantrel
