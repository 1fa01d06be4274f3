// The view commands: the forecast report, the graph windows, the override report and the
// exception views, and closing the tracking and exception views.
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

void CloseTrackingAndExceptionViews(CScriptDoc& doc);

bool NeedsArchiveCache(const CScriptDoc& doc);

void OnViewForecastReport(CScriptDoc& doc);

bool CanAddGraph(const CScriptDoc& doc);

void OnViewAddGraph(CScriptDoc& doc);

// False when the command did not toggle a view.
bool OnViewGraph(CScriptDoc& doc, int command);

void OnViewOverrideReport(CScriptDoc& doc);

bool OnViewExceptions(CScriptDoc& doc, int command);

} // namespace vantrel
