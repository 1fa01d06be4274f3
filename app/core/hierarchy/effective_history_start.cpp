#include "app/core/hierarchy/effective_history_start.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"

namespace vantrel {

int GetEffectiveFirstHistoryPeriod(const CItemHierarchy& hierarchy, int index) {
  if (index < 0 || index >= hierarchy.Count()) return -1;
  const CItem& item = *hierarchy.GetItem(index);
  int first = item.GetFitStartPeriod();
  if (item.pDoc != nullptr) first = std::max(first, item.pDoc->GetFirstHistoricPeriod());
  // The parent chain ends at a negative index; a guard against a broken chain that loops.
  int steps = 0;
  for (int parent = item.nParent; parent >= 0 && parent < hierarchy.Count() && steps < hierarchy.Count();
       parent = hierarchy.GetItem(parent)->nParent, ++steps) {
    const CItem& ancestor = *hierarchy.GetItem(parent);
    if (ancestor.GetHistoryCount(false) > 0) first = std::max(first, ancestor.GetFitStartPeriod());
  }
  return first;
}

void CutHistoryBefore(CItem& item, int period) {
  if (item.nPpy <= 0 || item.GetOrigin() >= period) return;
  InputItemRecord record;
  item.GetSeriesData(record, true, false);
  record.values.erase(record.values.begin(), record.values.lower_bound(period));
  // The calendar of the period (one period a year: the year before it, period 1).
  record.nYear = (period - 1) / item.nPpy;
  record.nPeriod = (period - 1) % item.nPpy + 1;
  item.ClearSeries(false);
  item.SetFromSeriesData(record);
}

} // namespace vantrel
