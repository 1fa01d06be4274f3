// Item statuses stored in the project database (ZELT_Items_Status), read back into the
// document's items by their keys. Only the project's own export records count: another
// project's status of an item with the same keys stays with that project.
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"

namespace vantrel::data {

bool ZeltMaintenance::ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) {
  if (itemsDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kItemsStatus, {}, false)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  // The level keys first, as ReadLevelKeys takes them, then the status fields.
  std::string sql = "SELECT ";
  for (int level = 0; level < db_.LevelCount(); ++level)
    sql += "i." + CZeltDb::ItemIdColumnName(level) + ", ";
  sql += "s.StatusId, s.Last_Updated, e.Last_User, s.Last_Viewed, s.Viewer FROM " +
         db_.SqlTableName(zelt::kItemsStatus) + " s, " + db_.SqlTableName(zelt::kExport) + " e, " +
         db_.SqlTableName(zelt::kItems) +
         " i WHERE s.ExportId = e.ExportId AND s.ItemId = i.ItemId AND e.ProjectId = ? ORDER BY s.ExportId";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, false, {IntParam(projectId)})) return false;
  const auto levels = static_cast<std::size_t>(db_.LevelCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int index = itemsDoc_->FindItemByPath(db_.ItemRows().ReadLevelKeys(query, row, levels));
    if (index < 0) continue;
    ItemStatusRecord status;
    status.nStatus = query.GetInt(row, levels);
    status.confirmedAt = DBVariantToOleDateTime(query.GetValue(row, levels + 1));
    status.confirmedBy = CZeltDb::GetCharText(query, row, levels + 2);
    status.changedAt = DBVariantToOleDateTime(query.GetValue(row, levels + 3));
    status.changedBy = CZeltDb::GetCharText(query, row, levels + 4);
    statuses[index] = status;
  }
  return query.RowCount() > 0;
}

} // namespace vantrel::data
