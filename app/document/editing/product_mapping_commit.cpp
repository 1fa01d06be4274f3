/*
 * Turns the choices of the mapping window into a mapping record, a preview of the resulting
 * history and a commit that can be undone. The record and the preview are worked out separately
 * from the same choice and change nothing in the document. The commit remembers the target and
 * every source before it applies the record, and puts them back if the apply fails.
 */
#include "app/document/editing/product_mapping_commit.h"

#include <algorithm>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/forecast_invalidation.h"

namespace vantrel {
namespace {

// What a mapping may change on one item, to give it back when the database refuses.
struct ItemBefore {
  // Stays -1 when the item was not found, which tells GiveBack to skip the entry.
  int index = -1;
  PeriodMap mappedHistory;
  std::string modifiers;
  decltype(CParsedLine::bTopDown) topDown = 0;
  decltype(CParsedLine::bCall) call = 0;
};

// Copies the values, so the later apply cannot alter what was remembered. GiveBack reads the
// modifier text with the same collaboration flag, so the two texts compare alike.
ItemBefore Remember(CScriptDoc& doc, int index) {
  CItem* item = doc.GetItem(index);
  if (item == nullptr) return {};
  return {index, item->mappedHistory.Read(), item->GetModifierText(doc.IsCollaborationProject()),
          item->line.bTopDown, item->line.bCall};
}

// Restores modifiers and line flags only where they differ, which spares untouched items a new
// label. The mapped history is always set back.
void GiveBack(CScriptDoc& doc, const ItemBefore& before) {
  CItem* item = before.index < 0 ? nullptr : doc.GetItem(before.index);
  if (item == nullptr) return;
  if (item->GetModifierText(doc.IsCollaborationProject()) != before.modifiers) {
    item->ValidateModifiers(before.index, before.modifiers, false);
    doc.MarkItemLabelDirty(before.index);
  }
  if (item->line.bTopDown != before.topDown || item->line.bCall != before.call) {
    item->line.bTopDown = before.topDown;
    item->line.bCall = before.call;
    item->line.Normalize();
  }
  item->mappedHistory.Set(before.mappedHistory);
}

// The periods a source gives: its whole history, or the window's range; never before the
// project's first period.
MappingSpan SourcePeriods(const CScriptDoc& doc, const CItem& source, const MappingChoice& choice) {
  // Both ends are raised, so a range wholly before the project shrinks to one period: 10 to 20
  // with a first period of 24 gives 24 to 24.
  MappingSpan span = choice.fullHistory ? SourceHistorySpan(source) : choice.range;
  const int projectFirst = doc.Calendar().FirstHistoricPeriod();
  span.first = std::max(projectFirst, span.first);
  span.last = std::max(projectFirst, span.last);
  return span;
}

} // namespace

MappingSpan SourceHistorySpan(const CItem& source) {
  // Both ends count the mapped history.
  return {source.GetFirstHistoryPeriod(false), source.GetLastHistoryPeriod(false)};
}

// The range only grows here, apart from the cap at its end. Sources without an item are passed
// over.
MappingSpan WidenRangeToSources(const CScriptDoc& doc, MappingSpan range, const std::vector<int>& sources) {
  const int projectLast = doc.Calendar().LastHistoricPeriod();
  if (sources.empty()) return {projectLast, projectLast};
  for (const int index : sources) {
    const CItem* source = doc.GetItem(index);
    if (source == nullptr) continue;
    const MappingSpan span = SourceHistorySpan(*source);
    range.first = std::min(range.first, span.first);
    // With a range of 30 to 40, a source spanning 20 to 50 and a last period of 45, the result is
    // 20 to 45.
    range.last = std::min(std::max(range.last, span.last), projectLast);
  }
  return range;
}

ProductMapping BuildProductMapping(const CScriptDoc& doc, int target, const MappingChoice& choice) {
  ProductMapping mapping(target);
  mapping.bIncrement = choice.increment ? 1 : 0;
  mapping.bTopDown = choice.topDown ? 1 : 0;
  mapping.bSetFhToZero = choice.setToZero ? 1 : 0;
  const CItemHierarchy* tree = const_cast<CScriptDoc&>(doc).MainItems().GetHierarchy();
  for (const int index : choice.sources) {
    const CItem* item = doc.GetItem(index);
    // The target is never a source of itself.
    if (item == nullptr || index == target) continue;
    ProductMappingSource source;
    // A percentage becomes a factor, so 150 gives 1.5.
    source.dAlloc = choice.allocationPercent / 100.0;
    source.nItem = index;
    if (tree != nullptr) tree->GetPathNames(index, source.path);
    source.text = item->strDescription;
    const MappingSpan span = SourcePeriods(doc, *item, choice);
    source.nBegin = span.first;
    source.nEnd = span.last;
    // The database makes the source's key when it writes the mapping.
    mapping.sources.emplace(index, std::move(source));
  }
  return mapping;
}

// Starts from the target's own history and adds to that copy. A missing target gives an empty map.
PeriodMap ProposedForecastHistory(const CScriptDoc& doc, int target, const MappingChoice& choice) {
  const CItem* item = doc.GetItem(target);
  PeriodMap values;
  if (item == nullptr) return values;
  item->CopyHistoryToMap(values, 1.0);
  // With no sources, the target's own history is returned unchanged, even with increment set.
  if (choice.sources.empty()) return values;
  if (choice.increment) AddPeriodValues(values, item->GetMappedHistory(false));
  int start = choice.range.first;
  int end = choice.range.last;
  if (choice.fullHistory) {
    // Starting from the last historic period, the span widens to cover all sources. With 40 as
    // that period, sources of 10 to 30 and 20 to 45 give 10 to 45, and this one span is then used
    // for each source.
    start = doc.Calendar().LastHistoricPeriod();
    end = start;
    for (const int index : choice.sources) {
      if (const CItem* source = doc.GetItem(index)) {
        const MappingSpan span = SourceHistorySpan(*source);
        start = std::min(start, span.first);
        end = std::max(end, span.last);
      }
    }
  }
  for (const int index : choice.sources) {
    if (const CItem* source = doc.GetItem(index); source != nullptr && index != target)
      AddSourceShare(values, *source, choice.allocationPercent / 100.0, start, end);
  }
  return values;
}

bool CommitProductMapping(CScriptDoc& doc, const ProductMapping& mapping, bool refresh) {
  // Must be taken before the apply, which changes these items.
  std::vector<ItemBefore> before{Remember(doc, mapping.nTarget)};
  for (const auto& [key, source] : mapping.sources) before.push_back(Remember(doc, source.nItem));
  // Remembers whether modifiers were already waiting for export, so that a failed mapping clears
  // the mark only if it was not set before.
  const bool modifiersPending = doc.Database().Exports().IsPending(PendingExport::Modifiers);
  if (ApplyProductMapping(doc, mapping, false, false)) {
    // The target's first usable period counts its new mapped history in either mapping mode
    // (the apply rebuilds these only when the groups sum their members' mapped history).
    if (CItemHierarchy* tree = doc.MainItems().GetHierarchy()) tree->CacheStartPeriods();
    if (refresh) MarkForecastsStale(doc);
    return true;
  }
  for (const ItemBefore& item : before) GiveBack(doc, item);
  if (!modifiersPending) doc.Database().Exports().ClearPending(PendingExport::Modifiers);
  // Comes last, because the group sums are made from the histories just given back.
  RefreshMappedHistorySums(doc);
  return false;
}

} // namespace vantrel
