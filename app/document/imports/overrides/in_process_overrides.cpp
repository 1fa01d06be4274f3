// The project's in-process overrides cleared.
#include "app/document/imports/overrides/in_process_overrides.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h" // kScopeAllItems
#include "app/document/navigation/item_navigation.h"

namespace vantrel {

// Clears the overrides in the database first and in memory second, so that a refused delete leaves
// both sides in agreement.
int DeleteInProcessOverrides(CScriptDoc& doc) {
  if (doc.Options().OverrideMode83 != 0) return 0;
  if (!CheckDatabaseConnection(doc)) return 0;
  int deleted = 0;
  if (doc.Database().Connection().IsConnected()) {
    // Counted before the delete, while the rows are still there to count.
    deleted = doc.Database().Roadmap().CountProjectIPOverrides();
    // The records stay while the database keeps the rows they stand for.
    if (!doc.Database().Roadmap().DeleteProjectIPOverrides()) return -1;
  }
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (CItem* item = doc.GetItem(i)) item->overrideRecords.clear();
  // Comes after the loop, so that the rows are refreshed from items whose records are already
  // gone.
  RefreshOverrideRows(doc, kScopeAllItems, true);
  return deleted;
}

} // namespace vantrel
