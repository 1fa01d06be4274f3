// Item statuses stored in the project database (ZELT_Items_Status), read back into the
// document's items by their keys. Only the project's own export records count: another
// project's status of an item with the same keys stays with that project.
// Written as a difference against the stored rows, so that a save touches only the changed
// statuses.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_row_writer.h"

namespace vantrel::data {

bool ZeltMaintenance::ReadAllItemStatuses(StatusesByPath& statuses) {
  if (!db_.Schema().CreateTable(zelt::kItemsStatus, {}, false)) return false;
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
    ItemStatusRecord status;
    status.nStatus = query.GetInt(row, levels);
    status.confirmedAt = DBVariantToOleDateTime(query.GetValue(row, levels + 1));
    status.confirmedBy = CZeltDb::GetCharText(query, row, levels + 2);
    status.changedAt = DBVariantToOleDateTime(query.GetValue(row, levels + 3));
    status.changedBy = CZeltDb::GetCharText(query, row, levels + 4);
    statuses[db_.ItemRows().ReadLevelKeys(query, row, levels)] = status;
  }
  return query.RowCount() > 0;
}

bool ZeltMaintenance::ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) {
  StatusesByPath byPath;
  if (itemsDoc_ == nullptr) return false;
  const bool read = ReadAllItemStatuses(byPath);
  for (const auto& [keys, status] : byPath) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index >= 0) statuses[index] = status;
  }
  return read;
}

} // namespace vantrel::data

namespace vantrel::data {
namespace {

constexpr double kHalfSecond = 5.787037037037037e-6; // in days

// Equal when both are null, or both valid and less than half a second apart; invalid
// date-times never count as equal.
bool SameTime(const platform::OleDate& a, const platform::OleDate& b) {
  if (a.GetStatus() != b.GetStatus()) return false;
  if (a.IsValid()) return std::fabs(a.Value() - b.Value()) < kHalfSecond;
  return a.GetStatus() == platform::OleDate::Null().GetStatus();
}

// The stored fields: Last_Updated and its export's Last_User are when and by whom the
// status was confirmed, Last_Viewed and Viewer when and by whom it was changed.
bool SameStoredStatus(const ItemStatusRecord& held, const ItemStatusRecord& stored) {
  return held.nStatus == stored.nStatus && held.confirmedBy == stored.confirmedBy &&
         SameTime(held.confirmedAt, stored.confirmedAt) && held.changedBy == stored.changedBy &&
         SameTime(held.changedAt, stored.changedAt);
}

// Whether the project has a status row the write may have to remove; true too when the
// question cannot be answered, so that the rows are then removed item by item as asked.
bool ProjectHasStatusRows(CZeltDb& db, int projectId) {
  SqlQuery query(db.Connection());
  if (!query.Execute("SELECT COUNT(*) FROM " + db.SqlTableName(zelt::kItemsStatus) +
                         " WHERE ExportId IN (SELECT ExportId FROM " + db.SqlTableName(zelt::kExport) +
                         " WHERE ProjectId = ?)",
                     false, {IntParam(projectId)}) ||
      query.RowCount() == 0)
    return true;
  return query.GetInt(0, 0) > 0;
}

int DefaultStatusId(const std::vector<ZeltStatusDefinition>& definitions) {
  for (const ZeltStatusDefinition& definition : definitions)
    if (definition.isDefault) return definition.statusId;
  return 1;
}

} // namespace

bool ZeltMaintenance::WriteItemStatuses() {
  if (itemsDoc_ == nullptr || exportDoc_ == nullptr ||
      !db_.Schema().CreateTable(zelt::kItemsStatus, {}, false))
    return false;
  std::map<int, ItemStatusRecord> stored;
  ReadItemStatuses(stored); // false also for a project without rows, which is no failure
  if (!db_.BeginTransaction("Writing or updating items' status")) return false;
  const std::string table = db_.SqlTableName(zelt::kItemsStatus);
  // An item's archive id names the project's own row: another project's item of the same
  // keys has a row of its own. The project's export ids let the statement find the row
  // through the table's (ExportId, ItemId) index instead of reading the whole table.
  const int projectId = db_.ProjectRows().GetProjectId();
  const std::string ofItem = " WHERE ItemId = ? AND ExportId IN (SELECT ExportId FROM " +
                             db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)";
  const std::string remove = "DELETE FROM " + table + ofItem;
  const std::string update =
      "UPDATE " + table + " SET StatusId = ?, Last_Updated = ?, Viewer = ?, Last_Viewed = ?" + ofItem;
  const int defaultId = DefaultStatusId(exportDoc_->StatusDefinitions());
  // A project without status rows has none to remove: a default status costs no statement.
  const bool mayRemove = !stored.empty() || ProjectHasStatusRows(db_, projectId);
  // The new rows go several to a statement where the database takes them; a row removed
  // first belongs to the same item, which comes once, so the order stays that of the loop.
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kItemsStatus, columns);
  ZeltRowWriter inserts(db_, table, columns, ChooseRowInsertForm(db_));
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || (item.kind != 1 && item.kind != 3)) continue;
    const ItemStatusRecord status = exportDoc_->ItemStatus(index);
    bool ran = true;
    if (status.nStatus == defaultId) {
      if (item.archiveItemId > 0 && mayRemove)
        ran = db_.ExecuteSql(remove, true, {IntParam(item.archiveItemId), IntParam(projectId)});
    } else {
      const int itemId = item.archiveItemId > 0
                             ? item.archiveItemId
                             : db_.ItemRows().EnsureItem(index, true, true, item.kind == 3);
      if (itemId <= 0) continue;
      const std::vector<platform::OdbcParam> row = {
          IntParam(db_.ExportId()),    IntParam(itemId),
          IntParam(status.nStatus),    TimeParam(status.confirmedAt),
          TextParam(status.changedBy), TimeParam(status.changedAt)};
      const auto found = stored.find(index);
      if (found == stored.end()) {
        ran = inserts.Add(row);
      } else if (SameStoredStatus(status, found->second)) {
        ran = true;
      } else if (status.confirmedBy != found->second.confirmedBy) {
        // Set by another user: the row moves to the current export, whose user it names.
        ran = db_.ExecuteSql(remove, true, {IntParam(itemId), IntParam(projectId)}) && inserts.Add(row);
      } else {
        ran = db_.ExecuteSql(
            update, true,
            {IntParam(status.nStatus), TimeParam(status.confirmedAt), TextParam(status.changedBy),
             TimeParam(status.changedAt), IntParam(itemId), IntParam(projectId)});
      }
    }
    if (!ran) {
      db_.RollbackTable(zelt::kItemsStatus);
      return false;
    }
  }
  if (!inserts.Flush()) {
    db_.RollbackTable(zelt::kItemsStatus);
    return false;
  }
  // No eligible item is nothing to do, which is a successful write.
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::PurgeItemStatuses() {
  if (exportDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kItemsStatus, {}, false)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  const std::vector<ZeltStatusDefinition> definitions = exportDoc_->StatusDefinitions();
  if (projectId <= 0 || definitions.empty()) return false;
  if (!db_.BeginTransaction("Writing or updating items' status")) return false;
  // Only the project's rows: another project reaches its origins on its own.
  const std::string purge = "DELETE FROM " + db_.SqlTableName(zelt::kItemsStatus) +
                            " WHERE StatusId = ? AND ExportId IN (SELECT ExportId FROM " +
                            db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)";
  for (const ZeltStatusDefinition& definition : definitions) {
    if (definition.permanent) continue;
    if (!db_.ExecuteSql(purge, true, {IntParam(definition.statusId), IntParam(projectId)})) {
      db_.RollbackTable(zelt::kItemsStatus);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
