/*
 * Decides whether a product mapping can start on the active item and, if so, opens the mapping
 * window. The command repeats the menu's availability check, since it can be run without the menu,
 * then settles pending override edits, and only after that looks for a window to show. The graph
 * view is brought up before the window opens.
 */
#include "app/document/editing/product_mapping_command.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/session/session.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/item_editing_ui.h"
#include "app/document/document/view_registry.h"

namespace vantrel {

bool OnUpdateProductMapping(const CScriptDoc& doc) {
  const int active = doc.GetActiveIndex();
  const auto& window = doc.Services().productMapping;
  if (doc.GetProjectState() < kStateForecastMade || !doc.ProjectSettings().IsDefaultHierarchyAndUnits() ||
      (window && window->IsOpen()) || doc.IsCollaborationProject() || !CanModifyItem(doc, active) ||
      doc.Services().dataSourcesUi->IsCompareForecastsBarShown())
    return false;
  // The cast is needed just to reach the hierarchy, which is read and not changed.
  auto* tree = const_cast<CScriptDoc&>(doc).MainItems().GetHierarchy();
  if (tree == nullptr || tree->IsInactiveOrDiscontinued(active)) return false;
  // A group is refused only while ProdMappingMode is 0.
  return !(doc.GetItem(active)->line.nKind == kLineGroup && doc.Options().ProdMappingMode == 0);
}

std::string WhyNoProductMappingWindow(const CScriptDoc& doc) {
  const bool shown = doc.RunSession().ShowsWindows() && doc.Services().productMapping != nullptr;
  return shown ? std::string() : std::string(kReasonShowsNoWindows);
}

void OnProductMapping(CScriptDoc& doc) {
  if (!OnUpdateProductMapping(doc)) {
    doc.ReportError("Product mapping is not available for the active item now.");
    return;
  }
  // Ends without an error message when the edits stay uncommitted.
  if (!doc.Services().dataSourcesUi->CommitPendingOverrides()) return;
  if (!WhyNoProductMappingWindow(doc).empty()) {
    doc.ReportError("Product mapping needs its window, which this run cannot show.");
    return;
  }
  CViewSlot& graph = doc.ShowViewState(kViewKindGraph1);
  // Posted only when the graph view has no frame yet.
  if (!graph.frameExists) doc.Dispatcher().Post({ID_VIEW_GRAPH_1});
  doc.Services().productMapping->Open(doc);
}

} // namespace vantrel
