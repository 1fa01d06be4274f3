/*
 * Reads the stored statuses into a map keyed by main item index, then copies them field by field
 * into the items at those indexes.
 */
#include "app/document/document/items/item_status_load.h"

#include <map>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

int LoadItemStatuses(CScriptDoc& doc) {
  std::map<int, ItemStatusRecord> statuses;
  if (!doc.Database().Archive().ReadItemStatuses(statuses)) return 0;
  int count = 0;
  for (const auto& [index, status] : statuses) {
    // An index outside the main items is skipped and not counted, and GetItem is not asked for it.
    CItem* item = index >= 0 && index < doc.GetMainItemCount() ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    item->status.nStatus = status.nStatus;
    item->status.changedAt = status.changedAt;
    item->status.changedBy = status.changedBy;
    item->status.confirmedAt = status.confirmedAt;
    item->status.confirmedBy = status.confirmedBy;
    item->status.bFlag = status.bFlag;
    ++count;
  }
  return count;
}

} // namespace vantrel
