#include "app/document/project_io/after_project_opened.h"

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_tiling.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/units_change.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/forecast/forecast_pipeline.h"

namespace vantrel {
namespace {

// The forecast the load left to the window: in the input's order and the default units, as
// the conversion assumes, every end item pending. A change of units or order that failed
// (said why) leaves the saved forecast as it is.
void ForecastConvertedProject(CScriptDoc& doc) {
  doc.RunState().ReforecastDone();
  if (doc.ProjectSettings().UnitsIndex != 0 && ChangeUnits(doc, 0) == StructureChange::Failed) return;
  if (!doc.ProjectSettings().IsIdentityAttributeMap()) {
    doc.HierarchyEditing().RememberLevelOrder(doc.ProjectSettings().AttributeMaps);
    doc.ProjectSettings().AttributeMaps = GetDefaultLevelOrder(doc);
    if (ChangeHierarchy(doc, true) == StructureChange::Failed) return;
  }
  MarkForecastsPending(doc, 3, true);
  doc.RunState().RequestBulkForecast();
  // The pipeline reports what it could not forecast; the recalculation follows either way.
  (void)RunForecast(doc);
  doc.Dispatcher().Send({ID_DATA_RECALCULATE, 0, 0});
}

} // namespace

void AfterProjectOpened(CScriptDoc& doc) {
  if (doc.RunState().IsReforecastRequired() && doc.GetProjectState() >= kStateDataRead &&
      doc.GetMainItemCount() > 0)
    ForecastConvertedProject(doc);
  // Only where no saved places came back are the windows tiled; then the navigator shows the
  // active item and the views are brought up to date.
  if (TilesViewsWithoutSavedPlaces(doc)) doc.Dispatcher().Post({ID_WINDOW_TILE_HORZ});
  doc.Dispatcher().Post({kMsgSelectItem, 1, -1});
}

} // namespace vantrel
