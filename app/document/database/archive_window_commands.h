// The document's commands that open the archive's windows: the control panel (view archive,
// 2598) and the archived override sets (2600), with the rules that offer them. Each needs a
// window: without one it fails, saying so.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// Offered with the archive connected, data read, main items, the product-mapping window
// closed and no recalculation pending.
bool OnUpdateZeltDatabaseInfo(CScriptDoc& doc);
// Shows the control panel; afterwards a connection the panel lost is opened again and the
// views redrawn. False when the connection check failed or no window could show the panel.
bool OnZeltDatabaseInfo(CScriptDoc& doc);

// Offered once forecasts are made, with the archive connected and holding items.
bool OnUpdateZeltImportOverrides(CScriptDoc& doc);
// Shows the override sets of the project's own archive (connected first when it is not).
bool OnZeltImportOverrides(CScriptDoc& doc);

// The error a command that opens a window leaves in a run without one.
bool RefuseWithoutWindow(CScriptDoc& doc, const std::string& command);

} // namespace vantrel
