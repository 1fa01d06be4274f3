#include "app/document/editing/product_mapping_command.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"

namespace vantrel {

bool OnUpdateProductMapping(const CScriptDoc& doc) {
  const int active = doc.GetActiveIndex();
  if (doc.GetProjectState() < kStateForecastMade || !doc.ProjectSettings().IsDefaultHierarchyAndUnits() ||
      doc.Services().itemEditingUi->IsProductMappingWindowOpen() || doc.IsCollaborationProject() ||
      !CanModifyItem(doc, active) || doc.Services().dataSourcesUi->IsCompareForecastsBarShown())
    return false;
  auto* tree = const_cast<CScriptDoc&>(doc).MainItems().GetHierarchy();
  if (tree == nullptr || tree->IsInactiveOrDiscontinued(active)) return false;
  return !(doc.GetItem(active)->line.nKind == kLineGroup && doc.Options().ProdMappingMode == 0);
}

void OnProductMapping(CScriptDoc& doc) {
  if (!OnUpdateProductMapping(doc)) {
    doc.ReportError("Product mapping is not available for the active item now.");
    return;
  }
  if (!doc.Services().dataSourcesUi->CommitPendingOverrides()) return;
  if (!doc.RunSession().ShowsWindows()) {
    doc.ReportError("Product mapping needs its window, which this run cannot show.");
    return;
  }
  CViewSlot& graph = doc.ShowViewState(kViewKindGraph1);
  if (!graph.frameExists) doc.Dispatcher().Post({ID_VIEW_GRAPH_1});
  doc.Services().itemEditingUi->OpenProductMappingWindow(doc);
}

} // namespace vantrel
