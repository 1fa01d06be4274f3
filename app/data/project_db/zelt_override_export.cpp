// The override export step: the committed override rows of the project's items, written
// in their own transaction (or inside the caller's) and not at all in the single-row mode.
#include <string>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

bool CZeltDb::ExportOverrides(int projectId, int hierarchyId, int index) {
  // The single-row mode writes its rows elsewhere.
  if (document_ == nullptr || document_->OverrideMode83()) return true;
  const auto write = [&] {
    return index < 0 ? ExportAllOverrides() : ExportItemOverrides(index, projectId, hierarchyId);
  };
  // Inside a caller's transaction the caller commits, and the flag stays for it.
  if (!stepText_.empty()) return write();
  if (!BeginTransaction("Begin export overrides")) {
    ReportDatabaseMessage(platform::kIdsExportRolledBack, {SqlTableName(zelt::kOverrides)});
    return false;
  }
  if (!write()) {
    RollbackTable(zelt::kOverrides);
    return false;
  }
  if (!CommitTransaction(false)) return false;
  pending_.Clear(PendingArea::Overrides);
  return true;
}

bool CZeltDb::ExportProjectOverrides(int index) {
  const int projectId = GetProjectId();
  if (projectId <= 0) return false;
  return ExportOverrides(projectId, GetHierarchyId(), index);
}

} // namespace vantrel::data
