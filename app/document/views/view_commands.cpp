// The view commands: the forecast report, the graph windows, the tracking views, the override
// view and reports, the outlier report and the exception views, and closing the tracking and
// exception views.
#include "app/document/views/view_commands.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/app_settings.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_panes.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Compared with the archive's count of origins in HasTrackedOrigins: one archived origin is not
// enough, two are.
constexpr int kMinTrackedOrigins = 2;

// Reads the record's open flag, which can differ from what IsVisible finds. The state queries
// below choose between the two on purpose, so they are not interchangeable.
bool IsOpen(CScriptDoc& doc, int kind) { return GetOrInsertViewSlot(doc.ProjectSettings().views, kind).open; }

bool IsVisible(CScriptDoc& doc, int kind) {
  return IsViewVisible(GetOrInsertViewSlot(doc.ProjectSettings().views, kind));
}

bool ForecastsExist(const CScriptDoc& doc) { return doc.GetProjectState() >= kStateForecastMade; }

// The active item is an end item or a group, marked active and without a data error.
const CItem* ActiveForecastableItem(const CScriptDoc& doc) {
  // Null is returned both without an active item and for an item that fails the test, so callers
  // need a single null check before they use the item.
  const CItem* item = doc.GetActiveItem();
  if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) return nullptr;
  return item;
}

// Opening a view that reads the archive checks the project database; closing never does.
bool ToggleDatabaseView(CScriptDoc& doc, int kind) {
  // The open flag is tested first, so the connection check is skipped for a view that is about to
  // close. A failed check returns before the toggle and leaves the view as it was.
  if (!IsOpen(doc, kind) && !CheckDatabaseConnection(doc)) return false;
  doc.ToggleView(kind);
  return true;
}

} // namespace

// Destroys the frames of these views instead of hiding them, and marks their records closed. Views
// without a frame only lose their open flag.
void CloseTrackingAndExceptionViews(CScriptDoc& doc) {
  bool destroyed = false;
  const auto close = [&doc, &destroyed](int kind) {
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    if (slot.frameExists) {
      if (doc.Services().views) doc.Services().views->DestroyView(kind);
      // The frame flags are reset here, also when there is no views service to destroy the frame,
      // so that the record no longer claims a frame.
      slot.frameExists = false;
      slot.frameVisible = false;
      destroyed = true;
    }
    slot.open = false;
  };
  close(kViewKindTrackingReport);
  close(kViewKindTrackingGraph);
  for (int kind : ExceptionViewKinds()) close(kind);
  // Sent once after the last view is closed, and only if a frame went; otherwise the window layout
  // has no gap to fill.
  if (destroyed) doc.Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
}

bool NeedsArchiveCache(const CScriptDoc& doc) {
  // The two arguments select the overload that works on the view records and a few settings, so
  // this is not a call to itself.
  return vantrel::NeedsArchiveCache(
      doc.ProjectSettings().views,
      {doc.IsDataRead(), doc.Options().Exceptions.ExceptionsType, doc.Options().DeferLoadZELTCache});
}

void OnViewForecastReport(CScriptDoc& doc) {
  CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport);
  // Flips the record itself instead of calling ToggleView, because the fixed flag has to follow
  // the open flag. It is copied after ShowViewState has run, so it takes the open state as that
  // call leaves it.
  slot.open = !slot.open;
  doc.ShowViewState(kViewKindForecastReport);
  slot.fixed = slot.open;
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
}

ViewCommandState OnUpdateViewForecastReport(CScriptDoc& doc) {
  return {true, IsOpen(doc, kViewKindForecastReport)};
}

bool CanAddGraph(const CScriptDoc& doc) { return doc.Options().NumGraphs < kMaxGraphs; }

void OnViewAddGraph(CScriptDoc& doc) {
  if (!CanAddGraph(doc)) return;
  // The count is raised before the ribbon is refreshed and the command is worked out, since both
  // depend on the new number.
  ++doc.Options().NumGraphs;
  if (doc.Services().frame) doc.Services().frame->RefreshRibbon();
  if (doc.Options().NumGraphs >= 2 && doc.Options().NumGraphs <= kMaxGraphs) {
    // The open commands for graph 2 and up must be consecutive: going from 2 to 3 graphs sends
    // kCmdOpenGraph2 + 1. Going from 0 to 1 sends nothing, as the range starts at graph 2.
    doc.Dispatcher().Send({kCmdOpenGraph2 + doc.Options().NumGraphs - 2, 0, 0});
  }
}

bool OnViewGraph(CScriptDoc& doc, int command) {
  const int kind = GraphViewKindOfCommand(command);
  if (kind < 0) return false;
  if (!doc.IsDataRead()) {
    // Without data a graph cannot show anything: hide it and keep it closed.
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    if (slot.frameExists && doc.Services().views) doc.Services().views->HideView(kind);
    slot.open = false;
    return false;
  }
  // Asked only for a visible graph with an event window, as this is the case in which the toggle
  // takes a graph with pending edits away. Without the edit service the toggle goes ahead unasked.
  if (const auto& edits = doc.Services().viewEdits;
      edits && IsVisible(doc, kind) && edits->HasEventWindow(kind)) {
    // Unsaved event changes are confirmed before the graph goes; Cancel keeps it.
    if (!edits->ConfirmEventChanges(kind)) return false;
    // Closed before the toggle, while its graph is still there.
    edits->CloseEventWindow(kind);
  }
  doc.ToggleView(kind);
  return true;
}

ViewCommandState OnUpdateViewGraph(CScriptDoc& doc, int command) {
  const int kind = GraphViewKindOfCommand(command);
  if (kind < 0) return {};
  if (!doc.IsDataRead()) {
    // This state query changes the record: a graph still on screen when the data are gone is
    // hidden the next time its entry is updated, without any command. The empty state then shows
    // the entry disabled and unchecked.
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    if (slot.frameExists && doc.Services().views) doc.Services().views->HideView(kind);
    slot.open = false;
    return {};
  }
  return {true, IsOpen(doc, kind)};
}

bool HasTrackedOrigins(const CScriptDoc& doc) {
  // The connection is tested first, so the archive is not counted on a closed database.
  return doc.Database().Connection().IsConnected() &&
         doc.Database().Archive().CountArchivedOrigins() >= kMinTrackedOrigins;
}

bool CanTrackActiveItem(CScriptDoc& doc, bool needsArchivedOrigins) {
  if (!doc.IsDataRead() || ActiveForecastableItem(doc) == nullptr ||
      !doc.Database().Connection().IsConnected())
    return false;
  // Without the archive condition the origins are not counted at all; product mapping entries use
  // this form, the tracking views the stricter one.
  return !needsArchivedOrigins || HasTrackedOrigins(doc);
}

bool OnViewTrackingGraph(CScriptDoc& doc) { return ToggleDatabaseView(doc, kViewKindTrackingGraph); }

bool OnViewTracking(CScriptDoc& doc) { return ToggleDatabaseView(doc, kViewKindTrackingReport); }

ViewCommandState OnUpdateViewTrackingGraph(CScriptDoc& doc) {
  // The compare-forecasts bar disables the graph's entry but not the report's, and the check mark
  // stays with the open flag in either case.
  return {CanTrackActiveItem(doc, true) && !IsCompForecastsBarVisible(doc),
          IsOpen(doc, kViewKindTrackingGraph)};
}

ViewCommandState OnUpdateViewTracking(CScriptDoc& doc) {
  return {CanTrackActiveItem(doc, true), IsOpen(doc, kViewKindTrackingReport)};
}

bool OnViewOverride(CScriptDoc& doc) {
  const bool open = IsOpen(doc, kViewKindOverride);
  if (!open && !CheckDatabaseConnection(doc)) return false;
  // The edits are settled while the view is still open; after the toggle it would be too late. The
  // open flag is read once at the top, so both branches judge the same state.
  if (open) SettleOverrideViewEdits(doc);
  doc.ToggleView(kViewKindOverride);
  return true;
}

ViewCommandState OnUpdateViewOverride(CScriptDoc& doc) {
  bool enabled = false;
  if (ForecastsExist(doc) && doc.GetActiveIndex() >= 0) {
    const CItem* item = ActiveForecastableItem(doc);
    const CItemHierarchy* tree = doc.MainItems().GetHierarchy();
    // The order matters: the item is checked for null before its first forecast period is read,
    // and the index is known to be 0 or more by then. Without a hierarchy no item counts as
    // discontinued.
    enabled = item != nullptr &&
              (tree == nullptr ||
               !tree->IsDiscontinuedBefore(doc.GetActiveIndex(), item->GetFirstForecastPeriod(), false));
  }
  // A disabled entry is shown unchecked even if the view is open.
  return {enabled, enabled && IsOpen(doc, kViewKindOverride)};
}

void OnViewOverrideReport(CScriptDoc& doc) {
  // OnUpdateViewOverrideReport must make the same choice by OverrideMode83, or the entry would
  // show the state of a different window than the one it toggles.
  doc.ToggleView(doc.Options().OverrideMode83 != 0 ? kViewKindOverrideRecords : kViewKindOverrideReport);
}

ViewCommandState OnUpdateViewOverrideReport(CScriptDoc& doc) {
  const bool dataRead = doc.IsDataRead();
  if (doc.Options().OverrideMode83 != 0)
    return {ForecastsExist(doc), dataRead && IsOpen(doc, kViewKindOverrideRecords)};
  // A nonzero OvrRepoLayout needs only read data, 0 needs forecasts. The check mark is independent
  // of this: with layout 0, data read and no forecast, an open report is disabled yet checked.
  const bool enabled = doc.Options().OverrideReportFilter.OvrRepoLayout != 0 ? dataRead : ForecastsExist(doc);
  return {enabled, dataRead && IsOpen(doc, kViewKindOverrideReport)};
}

// Opens the record report whatever OverrideMode83 holds, so in that mode two commands toggle the
// same window.
void OnViewOverrideRecordReport(CScriptDoc& doc) { doc.ToggleView(kViewKindOverrideRecords); }

ViewCommandState OnUpdateViewOverrideRecordReport(CScriptDoc& doc) {
  return {ForecastsExist(doc), doc.IsDataRead() && IsOpen(doc, kViewKindOverrideRecords)};
}

void OnViewOverrideTransactionsReport(CScriptDoc& doc) { doc.ToggleView(kViewKindOverrideTransactions); }

ViewCommandState OnUpdateViewOverrideTransactionsReport(CScriptDoc& doc) {
  // The mode decides only whether the entry is enabled; a report still visible after the mode is
  // turned off stays checked.
  return {ForecastsExist(doc) && doc.Options().OverrideMode83 != 0,
          ForecastsExist(doc) && IsVisible(doc, kViewKindOverrideTransactions)};
}

void OnViewOutlierReport(CScriptDoc& doc) { doc.ToggleView(kViewKindOutlierReport); }

ViewCommandState OnUpdateViewOutlierReport(CScriptDoc& doc) {
  // A hierarchy or unit other than the default disables the entry but leaves a visible report
  // checked.
  return {ForecastsExist(doc) && IsDefaultHierarchyAndUnits(doc),
          ForecastsExist(doc) && IsVisible(doc, kViewKindOutlierReport)};
}

bool OnViewExceptions(CScriptDoc& doc, int command) {
  const int kind = ExceptionViewKindOfCommand(command);
  // The handler tests for forecasts itself, so a command sent without them does nothing and
  // returns false.
  if (kind < 0 || !ForecastsExist(doc)) return false;
  doc.ToggleView(kind);
  return true;
}

ViewCommandState OnUpdateViewExceptions(CScriptDoc& doc, int command) {
  const int kind = ExceptionViewKindOfCommand(command);
  if (kind < 0) return {};
  return {ForecastsExist(doc), IsOpen(doc, kind)};
}

void HideForecastReport(CScriptDoc& doc) {
  CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport);
  // All three flags are set before ShowViewState, which brings the window in line with the record.
  // Clearing fixed keeps it equal to open, as OnViewForecastReport does.
  slot.open = false;
  slot.zoomed = false;
  slot.fixed = false;
  doc.ShowViewState(kViewKindForecastReport);
}

void ShowDefaultViews(CScriptDoc& doc) {
  HideForecastReport(doc);
  constexpr int kOverrideView = 3;
  constexpr int kFirstGraph = 1;
  for (const int kind : {kOverrideView, kFirstGraph}) {
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    // A view already visible is left alone, so running the command twice does not toggle it away.
    if (IsViewVisible(slot)) continue;
    slot.open = true;
    doc.ShowViewState(kind);
  }
  // Tiling comes after both views are shown and the forecast report is hidden, so it works on the
  // final set of windows; the arranging then starts from the tiled positions.
  doc.Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
  doc.Dispatcher().Send({ID_ARRANGE_VIEWS, 0, 0});
  doc.UpdateView(kOverrideView, 0);
}

// Ignores the project state, so these entries are enabled even before a forecast is made.
bool OnUpdateNeedsData(const CScriptDoc& doc) { return doc.IsDataRead(); }

} // namespace vantrel
