// The view commands: the forecast report, the graph windows, the tracking views, the override
// view and reports, the outlier report and the exception views, each with the state its
// ribbon entry shows; and closing the tracking and exception views.
#pragma once

namespace vantrel {

class CScriptDoc;

// How a view command's ribbon or menu entry shows.
struct ViewCommandState {
  bool enabled = false;
  bool checked = false;
  bool operator==(const ViewCommandState&) const = default;
};

void CloseTrackingAndExceptionViews(CScriptDoc& doc);

bool NeedsArchiveCache(const CScriptDoc& doc);

void OnViewForecastReport(CScriptDoc& doc);
ViewCommandState OnUpdateViewForecastReport(CScriptDoc& doc);

bool CanAddGraph(const CScriptDoc& doc);

void OnViewAddGraph(CScriptDoc& doc);

// False when the command did not toggle a view (no data, or the graph's event window kept
// its changes when asked).
bool OnViewGraph(CScriptDoc& doc, int command);
// Without data the graph's frame is hidden and its record closed.
ViewCommandState OnUpdateViewGraph(CScriptDoc& doc, int command);

// The tracking graph (2613) and the tracking report (2612, 2614, 3069): opening checks the
// project database first; false when the check failed.
bool OnViewTrackingGraph(CScriptDoc& doc);
bool OnViewTracking(CScriptDoc& doc);
ViewCommandState OnUpdateViewTrackingGraph(CScriptDoc& doc);
ViewCommandState OnUpdateViewTracking(CScriptDoc& doc);

// The project database is connected and holds the two archived origins a tracking report
// needs.
bool HasTrackedOrigins(const CScriptDoc& doc);

// The active item can be tracked against its archived forecasts: data are read, the item is
// an active end item or group without a data error, the project database is connected and,
// when asked, holds forecasts of at least two origins.
bool CanTrackActiveItem(CScriptDoc& doc, bool needsArchivedOrigins);

// The override view (2608): an open view settles its edits first; opening checks the
// project database. False when the check failed.
bool OnViewOverride(CScriptDoc& doc);
ViewCommandState OnUpdateViewOverride(CScriptDoc& doc);

void OnViewOverrideReport(CScriptDoc& doc);
ViewCommandState OnUpdateViewOverrideReport(CScriptDoc& doc);
void OnViewOverrideRecordReport(CScriptDoc& doc);
ViewCommandState OnUpdateViewOverrideRecordReport(CScriptDoc& doc);
void OnViewOverrideTransactionsReport(CScriptDoc& doc);
ViewCommandState OnUpdateViewOverrideTransactionsReport(CScriptDoc& doc);

void OnViewOutlierReport(CScriptDoc& doc);
ViewCommandState OnUpdateViewOutlierReport(CScriptDoc& doc);

bool OnViewExceptions(CScriptDoc& doc, int command);
ViewCommandState OnUpdateViewExceptions(CScriptDoc& doc, int command);

// Commands that need read data and nothing else (printing, the calculated rows report).
// The forecast report's window is hidden and its record closed, no longer zoomed.
void HideForecastReport(CScriptDoc& doc);
// The default views of a project (command 2662): the forecast report hidden, the override
// view and graph 1 shown, the windows tiled and arranged on the snap grid, and the override
// view refreshed.
void ShowDefaultViews(CScriptDoc& doc);
bool OnUpdateNeedsData(const CScriptDoc& doc);

} // namespace vantrel
