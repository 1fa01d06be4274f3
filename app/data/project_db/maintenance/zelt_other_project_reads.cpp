// Reads of another project's database for an import into the current project: the
// modifiers and item statuses of the project that wrote the database's latest export, keyed
// by level keys. Nothing here writes: the object may have no document and no project row.
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// A stored time; a NULL cell is no time at all.
platform::OleDate TimeOrNull(const DbValue& value) {
  return value.kind == DbKind::Null ? platform::OleDate::Null() : DBVariantToOleDateTime(value);
}

} // namespace

int ZeltMaintenance::LatestExportProjectId() {
  if (!db_.Schema().TableExists(zelt::kExport)) return 0;
  return static_cast<int>(db_.QueryDouble("SELECT ProjectId FROM " + db_.SqlTableName(zelt::kExport) +
                                          " WHERE ExportId = (SELECT MAX(ExportId) FROM " +
                                          db_.SqlTableName(zelt::kExport) + ")"));
}

bool ZeltMaintenance::ReadLatestProjectModifiers(std::map<std::vector<std::string>, std::string>& map) {
  if (!db_.Schema().TableExists(zelt::kModifiers) || !db_.Schema().TableExists(zelt::kItems)) return false;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + ", m.Modifier FROM " +
                         db_.SqlTableName(zelt::kModifiers) + " m, " + db_.SqlTableName(zelt::kItems) +
                         " i, " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE m.ItemId = i.ItemId AND e.ExportId = i.ExportId AND e.ProjectId = ?",
                     true, {IntParam(LatestExportProjectId())})) {
    return false;
  }
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    map[db_.ItemRows().ReadLevelKeys(query, row, levels)] = zelt_input::Trimmed(query.GetText(row, levels));
  }
  return true;
}

int ZeltMaintenance::CountLatestProjectItems() {
  if (!db_.Schema().TableExists(zelt::kItems)) return 0;
  return static_cast<int>(db_.QueryDouble("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                                              db_.SqlTableName(zelt::kExport) +
                                              " e WHERE e.ExportId = i.ExportId AND e.ProjectId = ?",
                                          {IntParam(LatestExportProjectId())}));
}

bool ZeltMaintenance::ReadLatestProjectStatuses(std::map<std::vector<std::string>, ZeltStoredStatus>& map) {
  if (!db_.Schema().TableExists(zelt::kItemsStatus) || !db_.Schema().TableExists(zelt::kItems)) return false;
  SqlQuery query(db_.Connection());
  // Ordered by export, so an item's latest status is the one kept.
  if (!query.Execute("SELECT " + db_.ItemRows().FormatItemIdColumnList(true) +
                         ", s.StatusId, s.Last_Updated, e.Last_User, s.Last_Viewed, s.Viewer FROM " +
                         db_.SqlTableName(zelt::kItemsStatus) + " s, " + db_.SqlTableName(zelt::kItems) +
                         " i, " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE s.ItemId = i.ItemId AND e.ExportId = s.ExportId AND e.ProjectId = ? "
                         "ORDER BY s.ExportId",
                     true, {IntParam(LatestExportProjectId())})) {
    return false;
  }
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ZeltStoredStatus status;
    status.statusId = query.GetInt(row, levels);
    status.updated = TimeOrNull(query.GetValue(row, levels + 1));
    status.updatedBy = zelt_input::Trimmed(CZeltDb::GetCharText(query, row, levels + 2));
    status.viewed = TimeOrNull(query.GetValue(row, levels + 3));
    status.viewer = zelt_input::Trimmed(CZeltDb::GetCharText(query, row, levels + 4));
    map[db_.ItemRows().ReadLevelKeys(query, row, levels)] = status;
  }
  return true;
}

} // namespace vantrel::data
