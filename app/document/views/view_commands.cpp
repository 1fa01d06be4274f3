// The view commands: the forecast report, the graph windows, the override report and the
// exception views, and closing the tracking and exception views.
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

void CScriptDoc::CloseTrackingAndExceptionViews() {
  bool destroyed = false;
  const auto close = [this, &destroyed](int kind) {
    CViewSlot& slot = GetOrInsertViewSlot(projectSettings.views, kind);
    if (slot.frameExists) {
      services_.frame->DestroyView(kind);
      slot.frameExists = false;
      slot.frameVisible = false;
      destroyed = true;
    }
    slot.open = false;
  };
  close(kViewKindTrackingReport);
  close(kViewKindTrackingGraph);
  for (int kind : ExceptionViewKinds()) close(kind);
  if (destroyed) Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
}

bool CScriptDoc::NeedsArchiveCache() const {
  return vantrel::NeedsArchiveCache(
      projectSettings.views, {IsDataRead(), options.Exceptions.ExceptionsType, options.DeferLoadZELTCache});
}

void CScriptDoc::OnViewForecastReport() {
  CViewSlot& slot = GetOrInsertViewSlot(projectSettings.views, kViewKindForecastReport);
  slot.open = !slot.open;
  ShowViewState(kViewKindForecastReport);
  slot.fixed = slot.open;
}

bool CScriptDoc::CanAddGraph() const { return options.NumGraphs < kMaxGraphs; }

void CScriptDoc::OnViewAddGraph() {
  if (!CanAddGraph()) return;
  ++options.NumGraphs;
  if (options.NumGraphs >= 2 && options.NumGraphs <= kMaxGraphs) {
    Dispatcher().Send({kCmdOpenGraph2 + options.NumGraphs - 2, 0, 0});
  }
}

bool CScriptDoc::OnViewGraph(int command) {
  const int kind = GraphViewKindOfCommand(command);
  if (kind < 0) return false;
  if (!IsDataRead()) {
    // Without data a graph cannot show anything: hide it and keep it closed.
    CViewSlot& slot = GetOrInsertViewSlot(projectSettings.views, kind);
    if (slot.frameExists) services_.frame->HideView(kind);
    slot.open = false;
    return false;
  }
  ToggleView(kind);
  return true;
}

void CScriptDoc::OnViewOverrideReport() {
  ToggleView(options.OverrideMode83 != 0 ? kViewKindOverrideRecords : kViewKindOverrideReport);
}

bool CScriptDoc::OnViewExceptions(int command) {
  const int kind = ExceptionViewKindOfCommand(command);
  if (kind < 0 || GetProjectState() < kStateForecastMade) return false;
  ToggleView(kind);
  return true;
}

} // namespace vantrel
