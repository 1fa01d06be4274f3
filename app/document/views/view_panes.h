// Small view services of the main frame and the commands around the view registry.
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

// Shows the next graph window after the first (opening it, raising NumGraphs when
// needed, or showing a hidden one); the kind shown, or -1 when every one is open.
int ShowNextGraphView(CScriptDoc& doc);

// The override view has a frame, or a tracking or exception detail view is open.
bool IsAnyDetailViewOpen(CScriptDoc& doc);

// Opens the forecast report and closes the override view, tracking graph and tracking report.
void CloseOverrideAndTrackingViews(CScriptDoc& doc);

} // namespace vantrel
