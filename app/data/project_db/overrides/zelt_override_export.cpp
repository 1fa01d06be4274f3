// The override export step: the committed override rows of the project's items, written
// in their own transaction (or inside the caller's) and not at all in the single-row mode.
#include <string>

#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

bool ZeltRoadmap::ExportOverrides(int projectId, int hierarchyId, int index) {
  // The single-row mode writes its rows elsewhere.
  if (overrideDoc_ == nullptr || overrideDoc_->OverrideMode83()) return true;
  return db_.RunExportStep(
      "Begin export overrides", zelt::kOverrides,
      [&] { return index < 0 ? ExportAllOverrides() : ExportItemOverrides(index, projectId, hierarchyId); },
      PendingArea::Overrides);
}

bool ZeltRoadmap::ExportProjectOverrides(int index) {
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  return ExportOverrides(projectId, db_.ProjectRows().GetHierarchyId(), index);
}

} // namespace vantrel::data
