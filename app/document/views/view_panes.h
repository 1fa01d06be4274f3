// Small view services of the main frame and the commands around the view registry.
#pragma once

#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;

// Shows the next graph window after the first (opening it, raising NumGraphs when
// needed, or showing a hidden one); the kind shown, or -1 when every one is open.
int ShowNextGraphView(CScriptDoc& doc);
// The graph windows (kinds 1, 13 to 16) that are open and shown.
int CountShownGraphViews(const CScriptDoc& doc);

// The override view has a frame, or a tracking or exception detail view is open.
bool IsAnyDetailViewOpen(CScriptDoc& doc);

// Opens the forecast report and closes the override view, tracking graph and tracking report.
void CloseOverrideAndTrackingViews(CScriptDoc& doc);

// The forecast report's record while its window exists, or null.
CViewSlot* FindForecastReportView(CScriptDoc& doc);

// The main frame's compare-forecasts bar exists and is visible.
bool IsCompForecastsBarVisible(const CScriptDoc& doc);
// Hides the bar when it is visible; the main frame lays its panes out again.
void HideCompForecastsBar(CScriptDoc& doc);

// A graph window (kinds 1, 13 to 16) exists and shows its event window.
bool HasOpenEventWindow(const CScriptDoc& doc);
// The open event windows, in graph order, are asked to confirm their changes until one
// answers other than Cancel.
void ConfirmEventChanges(CScriptDoc& doc);
// The first open event window confirms its changes and closes; false when the user
// cancelled (the caller then stops), true also when none is open. Others stay open.
bool CloseEventWindows(CScriptDoc& doc);

// Before another command: the override view settles its edits, by the override mode (the
// commit question while overrides are committed as records or entered without manual
// mode, else the keep question for its pending edits). Whether edits stay pending; false
// without an override view or a forecast.
bool SettleOverrideViewEdits(CScriptDoc& doc);
// The override view asks about the uncommitted edits; once none stay uncommitted the open
// views are brought up to date. Whether edits stay uncommitted; false without an override
// view or a forecast.
[[nodiscard]] bool CommitPendingOverrides(CScriptDoc& doc);

// A view that shows one item is open: the override view, the item graphs and reports
// (kinds 3, 6, 2, 17, 18, 22, 20, 21).
bool HasOpenItemViews(const CScriptDoc& doc);
// When the project database is lost during navigation: the forecast report opens, the
// override view drops its pending edits and closes, and the views of kinds 2 and 6 close.
void ResetItemViews(CScriptDoc& doc);

} // namespace vantrel
