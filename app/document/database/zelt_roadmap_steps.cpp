#include "app/document/database/zelt_roadmap_steps.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/imports/zelt_archive_source.h"
#include "app/data/imports/zelt_override_store.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_conversion.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/foreign_override_sets.h"
#include "app/document/database/layout_rows.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_override_report_source.h"
#include "app/document/database/zelt_override_row_store.h"
#include "app/document/database/zelt_session_core.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/state/bookmark.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

bool ZeltRoadmapSteps::DeleteProjectIPOverrides() {
  // The database has said why it refused; the caller decides what the kept rows mean.
  return !core_.IsConnected() || core_.db->InPlaceOverrides().DeleteProjectIPOverrides(0) >= 0;
}

bool ZeltRoadmapSteps::HasIPOverrideRows() { return core_.IsConnected() && core_.db->HasIPOverrideRows(); }

int ZeltRoadmapSteps::CountProjectIPOverrides() {
  return core_.IsConnected() ? core_.db->ArchiveStats().CountProjectIPOverrides(true) : 0;
}

int ZeltRoadmapSteps::DeleteProjectIPOverridesBefore(int period) {
  return core_.IsConnected() ? core_.db->InPlaceOverrides().DeleteProjectIPOverrides(period) : 0;
}

int ZeltRoadmapSteps::CountProjectOverrides() {
  return core_.IsConnected() ? core_.db->Roadmap().CountProjectOverrideRows() : 0;
}

int ZeltRoadmapSteps::CountOriginOverrides(int origin) {
  return core_.IsConnected() ? core_.db->ArchiveStats().CountOverridesAtOrigin(origin) : 0;
}

bool ZeltRoadmapSteps::DeleteOriginOverrides(int origin, bool softDelete) {
  return core_.IsConnected() && core_.db->Roadmap().DeleteOverrides(origin, softDelete, -1, nullptr);
}

int ZeltRoadmapSteps::SyncIPOverrideValues() {
  if (!core_.IsConnected()) return 0;
  int total = 0;
  std::vector<data::OverrideEntry> changed;
  core_.db->InPlaceOverrides().RefreshIPOverrideValues(false, total, changed);
  // Nothing changed: no export record for an update that writes nothing.
  return changed.empty() ? 0 : core_.db->InPlaceOverrides().UpdateIPOverrideValues(changed);
}

bool ZeltRoadmapSteps::CommitIPOverrides() {
  // -1 keeps the rows in-process and has been reported.
  return !core_.IsConnected() || core_.db->Roadmap().CommitIPOverrides() >= 0;
}

int ZeltRoadmapSteps::RestoreIPOverrides() {
  return core_.IsConnected() ? core_.db->InPlaceOverrides().RestoreIPOverrides() : 0;
}

bool ZeltRoadmapSteps::AddRoadmapStep(int stepType) {
  return core_.IsConnected() && core_.db->Roadmap().AddRoadmapStep(stepType);
}

// Only this project's steps are looked at: another project's later step says nothing of
// whether this project's forecast already has its step.
bool ZeltRoadmapSteps::IsLastStepCurrent() {
  return core_.IsConnected() && core_.db->Roadmap().IsLastStepCurrent(true);
}

int ZeltRoadmapSteps::FindRestoreStep() {
  return core_.IsConnected() ? core_.db->Roadmap().FindRestoreStep() : 0;
}

int ZeltRoadmapSteps::FindLastOverrideStep() {
  return core_.IsConnected() ? core_.db->Roadmap().FindLastOverrideStep() : INT_MAX;
}

bool ZeltRoadmapSteps::RestoreRoadmapStep(int step) {
  return core_.IsConnected() && core_.db->Roadmap().RestoreRoadmapStep(step);
}

int ZeltRoadmapSteps::CountForeignOverrides(int origin) {
  return core_.IsConnected() ? core_.db->Roadmap().CountForeignOverrides(origin) : 0;
}

int ZeltRoadmapSteps::FindOrCreateHierarchyId(const std::vector<int>& levelOrder) {
  if (!core_.IsConnected()) return 0;
  if (core_.db->LevelCount() <= 0) core_.db->InitLevelCount();
  const int found = core_.db->ProjectRows().FindHierarchyId(levelOrder);
  if (found > 0) return found;
  return core_.db->ProjectRows().CreateHierarchy(levelOrder);
}

bool ZeltRoadmapSteps::IsLastExportInCurrentHierarchy() {
  if (!core_.IsConnected()) return false;
  if (core_.db->LevelCount() <= 0) core_.db->InitLevelCount();
  return core_.db->ProjectRows().IsLastExportInCurrentHierarchy();
}

} // namespace vantrel
