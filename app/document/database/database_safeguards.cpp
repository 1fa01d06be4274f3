// Clearing the stored modifiers.
#include "app/document/database/database_safeguards.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

bool ClearAllModifiers(CScriptDoc& doc) {
  // A project with a database must reach it first: clearing the items alone would leave the
  // stored modifiers to come back with the next read.
  if (!CheckDatabaseConnection(doc)) return false;
  // Modifiers the database keeps stay on the items too: they would come back with the next read.
  if (doc.Database().Connection().IsConnected() && !doc.Database().Items().DeleteAllModifiers()) return false;
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy()) hierarchy->ClearItemModifiers(true);
  return true;
}

} // namespace vantrel
