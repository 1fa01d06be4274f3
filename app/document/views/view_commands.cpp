// The view commands: the forecast report, the graph windows, the override report and the
// exception views, and closing the tracking and exception views.
#include "app/document/views/view_commands.h"

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

void CloseTrackingAndExceptionViews(CScriptDoc& doc) {
  bool destroyed = false;
  const auto close = [&doc, &destroyed](int kind) {
    CViewSlot& slot = GetOrInsertViewSlot(doc.projectSettings.views, kind);
    if (slot.frameExists) {
      doc.Services().frame->DestroyView(kind);
      slot.frameExists = false;
      slot.frameVisible = false;
      destroyed = true;
    }
    slot.open = false;
  };
  close(kViewKindTrackingReport);
  close(kViewKindTrackingGraph);
  for (int kind : ExceptionViewKinds()) close(kind);
  if (destroyed) doc.Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
}

bool NeedsArchiveCache(const CScriptDoc& doc) {
  return vantrel::NeedsArchiveCache(
      doc.projectSettings.views,
      {doc.IsDataRead(), doc.options.Exceptions.ExceptionsType, doc.options.DeferLoadZELTCache});
}

void OnViewForecastReport(CScriptDoc& doc) {
  CViewSlot& slot = GetOrInsertViewSlot(doc.projectSettings.views, kViewKindForecastReport);
  slot.open = !slot.open;
  doc.ShowViewState(kViewKindForecastReport);
  slot.fixed = slot.open;
}

bool CanAddGraph(const CScriptDoc& doc) { return doc.options.NumGraphs < kMaxGraphs; }

void OnViewAddGraph(CScriptDoc& doc) {
  if (!CanAddGraph(doc)) return;
  ++doc.options.NumGraphs;
  if (doc.options.NumGraphs >= 2 && doc.options.NumGraphs <= kMaxGraphs) {
    doc.Dispatcher().Send({kCmdOpenGraph2 + doc.options.NumGraphs - 2, 0, 0});
  }
}

bool OnViewGraph(CScriptDoc& doc, int command) {
  const int kind = GraphViewKindOfCommand(command);
  if (kind < 0) return false;
  if (!doc.IsDataRead()) {
    // Without data a graph cannot show anything: hide it and keep it closed.
    CViewSlot& slot = GetOrInsertViewSlot(doc.projectSettings.views, kind);
    if (slot.frameExists) doc.Services().frame->HideView(kind);
    slot.open = false;
    return false;
  }
  doc.ToggleView(kind);
  return true;
}

void OnViewOverrideReport(CScriptDoc& doc) {
  doc.ToggleView(doc.options.OverrideMode83 != 0 ? kViewKindOverrideRecords : kViewKindOverrideReport);
}

bool OnViewExceptions(CScriptDoc& doc, int command) {
  const int kind = ExceptionViewKindOfCommand(command);
  if (kind < 0 || doc.GetProjectState() < kStateForecastMade) return false;
  doc.ToggleView(kind);
  return true;
}

} // namespace vantrel
