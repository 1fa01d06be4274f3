// Reads of another project's database for an import into the current project: the
// modifiers and item statuses of the project that wrote the database's latest export, keyed
// by level keys. Nothing here writes: the object may have no document and no project row.
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// A stored time; a NULL cell is no time at all.
platform::OleDate TimeOrNull(const DbValue& value) {
  return value.kind == DbKind::Null ? platform::OleDate::Null() : DBVariantToOleDateTime(value);
}

} // namespace

int CZeltDb::LatestExportProjectId() {
  if (!Schema().TableExists(zelt::kExport)) return 0;
  return static_cast<int>(QueryDouble("SELECT ProjectId FROM " + SqlTableName(zelt::kExport) +
                                      " WHERE ExportId = (SELECT MAX(ExportId) FROM " +
                                      SqlTableName(zelt::kExport) + ")"));
}

bool CZeltDb::ReadLatestProjectModifiers(std::map<std::vector<std::string>, std::string>& map) {
  if (!Schema().TableExists(zelt::kModifiers) || !Schema().TableExists(zelt::kItems)) return false;
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT " + ItemRows().FormatItemIdColumnList(true) + ", m.Modifier FROM " +
                         SqlTableName(zelt::kModifiers) + " m, " + SqlTableName(zelt::kItems) + " i, " +
                         SqlTableName(zelt::kExport) +
                         " e WHERE m.ItemId = i.ItemId AND e.ExportId = i.ExportId AND e.ProjectId = ?",
                     true, {IntParam(LatestExportProjectId())})) {
    return false;
  }
  const auto levels = static_cast<std::size_t>(ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    map[ItemRows().ReadLevelKeys(query, row, levels)] = zelt_input::Trimmed(query.GetText(row, levels));
  }
  return true;
}

int CZeltDb::CountLatestProjectItems() {
  if (!Schema().TableExists(zelt::kItems)) return 0;
  return static_cast<int>(QueryDouble("SELECT COUNT(*) FROM " + SqlTableName(zelt::kItems) + " i, " +
                                          SqlTableName(zelt::kExport) +
                                          " e WHERE e.ExportId = i.ExportId AND e.ProjectId = ?",
                                      {IntParam(LatestExportProjectId())}));
}

bool CZeltDb::ReadLatestProjectStatuses(std::map<std::vector<std::string>, ZeltStoredStatus>& map) {
  if (!Schema().TableExists(zelt::kItemsStatus) || !Schema().TableExists(zelt::kItems)) return false;
  SqlQuery query(*connection_);
  // Ordered by export, so an item's latest status is the one kept.
  if (!query.Execute("SELECT " + ItemRows().FormatItemIdColumnList(true) +
                         ", s.StatusId, s.Last_Updated, e.Last_User, s.Last_Viewed, s.Viewer FROM " +
                         SqlTableName(zelt::kItemsStatus) + " s, " + SqlTableName(zelt::kItems) + " i, " +
                         SqlTableName(zelt::kExport) +
                         " e WHERE s.ItemId = i.ItemId AND e.ExportId = s.ExportId AND e.ProjectId = ? "
                         "ORDER BY s.ExportId",
                     true, {IntParam(LatestExportProjectId())})) {
    return false;
  }
  const auto levels = static_cast<std::size_t>(ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ZeltStoredStatus status;
    status.statusId = query.GetInt(row, levels);
    status.updated = TimeOrNull(query.GetValue(row, levels + 1));
    status.updatedBy = zelt_input::Trimmed(GetCharText(query, row, levels + 2));
    status.viewed = TimeOrNull(query.GetValue(row, levels + 3));
    status.viewer = zelt_input::Trimmed(GetCharText(query, row, levels + 4));
    map[ItemRows().ReadLevelKeys(query, row, levels)] = status;
  }
  return true;
}

} // namespace vantrel::data
