/*
 * Stores imported overrides by forwarding to the project-row, in-place-override and roadmap
 * objects of one borrowed project database, keeping no state of its own.
 */
#include "app/data/imports/zelt_override_store.h"

#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::app {

bool ZeltOverrideStore::ReadIds(int& projectId, int& hierarchyId) {
  // GetProjectId finds the document's project row and makes it when it is missing.
  projectId = db_.ProjectRows().GetProjectId();
  hierarchyId = db_.ProjectRows().GetHierarchyId();
  // A project id has to be positive, while a hierarchy id of 0 is accepted. Both outputs are
  // assigned even when the result is false.
  return projectId > 0 && hierarchyId >= 0;
}

bool ZeltOverrideStore::AddExport(int origin, const std::string& text) {
  return db_.ProjectRows().AddExport(origin, text, true);
}

bool ZeltOverrideStore::DeleteOverride(int item, int period, int row) {
  return db_.InPlaceOverrides().DeleteIPOverride(item, period, row);
}

bool ZeltOverrideStore::WriteItemOverrides(int item, const std::vector<data::OverrideEntry>& entries) {
  return db_.InPlaceOverrides().InsertIPOverrides(item, entries);
}

bool ZeltOverrideStore::ExportOverrides() {
  // Both pending areas are set before the export starts, so this happens whatever the export
  // returns.
  db_.Pending().Set(data::PendingArea::Overrides);
  db_.Pending().Set(data::PendingArea::OverrideButtonLabels);
  return db_.Roadmap().ExportProjectOverrides(-1);
}

} // namespace vantrel::app
