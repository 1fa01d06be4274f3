/*
 * Gathers the active item's override records into one list and picks from it the value to mark for
 * a period. ActiveItemOverrideRows returns a copy, which FindLiveOverride then searches period by
 * period.
 */
#include "app/ui/graph/graph_markers.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr int kFixedLayoutRow = 5;
constexpr int kDeletePending = 3;
constexpr int kSoftDeletePending = 4;

bool IsLive(const OverrideRecord& record) {
  return record.nState != kDeletePending && record.nState != kSoftDeletePending && record.nKind != 3 &&
         record.nKind != 5;
}

} // namespace

std::vector<OverrideRecord> ActiveItemOverrideRows(CScriptDoc& doc) {
  std::vector<OverrideRecord> rows;
  const CItem* item = doc.GetActiveItem();
  if (item == nullptr || doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount())
    return rows;
  const auto& cache = doc.MainHierarchy().OverrideRowCache();
  if (const auto found = cache.find(doc.GetActiveIndexInCollection()); found != cache.end())
    rows = found->second;
  for (const auto& [period, record] : item->overrideRecords) {
    OverrideRecord copy = record;
    copy.nPeriod = period;
    // FindLiveOverride skips rows below 1, so without this such a record would be lost.
    if (copy.nRow < 1) copy.nRow = 1;
    rows.push_back(copy);
  }
  return rows;
}

std::optional<double> FindLiveOverride(const std::vector<OverrideRecord>& rows, int period,
                                       bool fixedRowLayout) {
  const OverrideRecord* best = nullptr;
  for (const OverrideRecord& record : rows) {
    if (record.nPeriod != period || record.nRow < 1 || !IsLive(record)) continue;
    // Of rows 2, 5 and 7 the fixed layout takes 5, the other 7. Between equal rows the fixed
    // layout keeps the last record, the other the first.
    if (fixedRowLayout ? record.nRow != kFixedLayoutRow : (best != nullptr && best->nRow >= record.nRow))
      continue;
    best = &record;
  }
  if (best == nullptr || best->dValue == kMissingValue) return std::nullopt;
  return best->dValue;
}

} // namespace vantrel
