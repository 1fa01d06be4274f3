// Clearing the stored modifiers.
#include "app/document/database/database_safeguards.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

bool ClearAllModifiers(CScriptDoc& doc) {
  if (doc.Database().IsConnected()) {
    if (!CheckDatabaseConnection(doc)) return false;
    doc.Database().DeleteAllModifiers();
  }
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy()) hierarchy->ClearItemModifiers(true);
  return true;
}

} // namespace vantrel
