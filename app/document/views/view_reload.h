// View operations that run when the project's data change: closing views before a new
// read and adapting the graphs to mapped history.
#pragma once

namespace vantrel {

class CScriptDoc;

// Graph display options follow whether any main item has mapped history; visible graphs
// are redrawn. (view_reload.cpp)
void RefreshGraphViews(CScriptDoc& doc);

// Before the data are read again: the override view settles and closes, the forecast
// report opens, graph 1, tracking, exception and report views close. (view_reload.cpp)
void CloseViewsForReload(CScriptDoc& doc);

} // namespace vantrel
