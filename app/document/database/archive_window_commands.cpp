/*
 * Pairs each archive window command with a test for offering it; the commands don't repeat that
 * test, but check the connection first and then need a window service that reports success.
 */
#include "app/document/database/archive_window_commands.h"

#include <string>

#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/item_editing_ui.h"

namespace vantrel {
// A command whose window cannot be shown fails by name: a batch run has none.
bool RefuseWithoutWindow(CScriptDoc& doc, const std::string& command) {
  doc.AddMessage("Error - " + command + " opens a window and cannot run without one.");
  // Constant false, so a command can return this call as its own result.
  return false;
}

bool OnUpdateZeltDatabaseInfo(CScriptDoc& doc) {
  // An absent product-mapping service counts as a closed window.
  return doc.Database().Connection().IsConnected() && doc.GetProjectState() >= kStateDataRead &&
         doc.GetMainItemCount() > 0 &&
         !(doc.Services().productMapping && doc.Services().productMapping->IsOpen()) &&
         !doc.RunState().IsRecalculationPending();
}

bool OnZeltDatabaseInfo(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  const auto& windows = doc.Services().modalWindows;
  // The order matters: the service pointer is tested before it is used, and a false from the panel
  // itself ends in the same message.
  if (!doc.RunSession().ShowsWindows() || !windows || !windows->ShowArchiveControlPanel(doc))
    return RefuseWithoutWindow(doc, "View archive");
  // The panel's compaction or a lost server can leave the archive closed.
  if (!doc.Database().Connection().IsConnected()) OpenProjectDatabase(doc);
  // Reached even if the reopening failed, so true doesn't promise a connected archive.
  doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  return true;
}

bool OnUpdateZeltImportOverrides(CScriptDoc& doc) {
  // The count runs only once the connection is known to be open.
  return doc.GetProjectState() == kStateForecastMade && doc.Database().Connection().IsConnected() &&
         doc.Database().Archive().CountArchivedItems() > 0;
}

bool OnZeltImportOverrides(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  // A passed check doesn't prove a connection, as it also accepts an empty or default connect
  // string.
  if (!doc.Database().Connection().IsConnected() && !OpenProjectDatabase(doc))
    return false; // the open reported
  const auto& windows = doc.Services().modalWindows;
  if (!doc.RunSession().ShowsWindows() || !windows || !windows->ShowOverrideSetImport(doc))
    return RefuseWithoutWindow(doc, "Load archived overrides");
  return true;
}

} // namespace vantrel
