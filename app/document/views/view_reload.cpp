// View operations that run when the project's data change: closing views before a new
// read and adapting the graphs to mapped history.
#include <algorithm>
#include <array>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"

namespace vantrel {
namespace {

constexpr int kAllViews = -1; // UpdateView target: every view of the document
constexpr std::array<int, 5> kReportKindsClosedForReload = {4, 5, 8, 9, 10};
constexpr std::size_t kGraphPaneCount = 5; // GraphPanes[1..5]: one record per graph window

} // namespace

void CScriptDoc::RefreshGraphViews() {
  bool mappedHistory = false;
  for (int i = 0; i < GetMainItemCount() && !mappedHistory; ++i) {
    const CItem* item = mainItems_->GetItemAt(i);
    mappedHistory = item != nullptr && item->HasMappedHistory();
  }
  for (std::size_t pane = 1; pane <= kGraphPaneCount; ++pane) {
    GraphOptions& graph = options.GraphPanes[pane];
    if (mappedHistory) {
      graph.InclHistory = 0;
      graph.InclFitted = 0;
      graph.InclFCHist = 1;
    } else if (graph.InclFCHist != 0) {
      graph.InclHistory = 1;
    }
  }
  // The graph windows choose their series (mapped history or history) when they redraw.
  for (int kind : GetVisibleViewKinds()) {
    if (IsGraphViewKind(kind)) services_.frame->UpdateView(kind, 0);
  }
}

void CScriptDoc::CloseViewsForReload() {
  viewsReset = true;
  const auto hideAndClose = [this](int kind) {
    CViewSlot& slot = GetOrInsertViewSlot(projectSettings.views, kind);
    if (!slot.frameExists) return;
    services_.frame->HideView(kind);
    slot.open = false;
    Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
  };
  GetOrInsertViewSlot(projectSettings.views, kViewKindOverride).open = true;
  if (!GetOrInsertViewSlot(projectSettings.views, kViewKindForecastReport).open) OnViewForecastReport();
  // The override view is open now, so toggling it settles its edits (GUI) and closes it.
  ToggleView(kViewKindOverride);
  hideAndClose(kViewKindGraph1);
  CloseTrackingAndExceptionViews();
  for (int kind : kReportKindsClosedForReload) hideAndClose(kind);
  services_.frame->UpdateView(kAllViews, 0);
}

} // namespace vantrel
