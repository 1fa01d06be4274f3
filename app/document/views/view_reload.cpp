// View operations that run when the project's data change: closing views before a new
// read and adapting the graphs to mapped history.
#include "app/document/views/view_reload.h"

#include <algorithm>
#include <array>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_commands.h"

namespace vantrel {
namespace {

constexpr int kAllViews = -1; // UpdateView target: every view of the document
constexpr std::array<int, 5> kReportKindsClosedForReload = {4, 5, 8, 9, 10};
constexpr std::size_t kGraphPaneCount = 5; // GraphPanes[1..5]: one record per graph window

} // namespace

void RefreshGraphViews(CScriptDoc& doc) {
  bool mappedHistory = false;
  for (int i = 0; i < doc.GetMainItemCount() && !mappedHistory; ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    mappedHistory = item != nullptr && item->HasMappedHistory();
  }
  for (std::size_t pane = 1; pane <= kGraphPaneCount; ++pane) {
    GraphOptions& graph = doc.Options().GraphPanes[pane];
    if (mappedHistory) {
      graph.InclHistory = 0;
      graph.InclFitted = 0;
      graph.InclFCHist = 1;
    } else if (graph.InclFCHist != 0) {
      graph.InclHistory = 1;
    }
  }
  // The graph windows choose their series (mapped history or history) when they redraw.
  for (int kind : doc.GetVisibleViewKinds()) {
    if (IsGraphViewKind(kind) && doc.Services().views) doc.Services().views->UpdateView(kind, 0);
  }
}

void CloseViewsForReload(CScriptDoc& doc) {
  doc.Views().MarkViewsReset();
  const auto hideAndClose = [&doc](int kind) {
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    if (!slot.frameExists) return;
    if (doc.Services().views) doc.Services().views->HideView(kind);
    slot.open = false;
    doc.Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
  };
  GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindOverride).open = true;
  if (!GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport).open)
    OnViewForecastReport(doc);
  // The override view is open now, so toggling it settles its edits (GUI) and closes it.
  doc.ToggleView(kViewKindOverride);
  hideAndClose(kViewKindGraph1);
  CloseTrackingAndExceptionViews(doc);
  for (int kind : kReportKindsClosedForReload) hideAndClose(kind);
  if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, 0);
}

} // namespace vantrel
