// The hot list: the planner's short list of items, one ZELT_Hotlist row per listed item
// and project. Read back as item indexes, archive ids or level keys; deleted wholly or item
// by item; saved by replacing the stored rows of the document's items in one transaction.
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

} // namespace

// The document parts are looked up here, at construction. A part can be null, so
// DeleteHotlistItems and SaveHotlist test itemsDoc_ before they use it.
ZeltMaintenance::ZeltMaintenance(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)),
      structureDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Structure)) {}

// Appends to itemIds without clearing it, so a caller who wants only the stored ids passes an
// empty vector. A missing table counts as an empty list and gives true; false means that the query
// failed.
bool ZeltMaintenance::ReadHotlistItemIds(std::vector<int>& itemIds) {
  if (!db_.Schema().TableExists(zelt::kHotlist)) return true;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT ItemId FROM " + db_.SqlTableName(zelt::kHotlist) + " WHERE ProjectId = ?", true,
                     {IntParam(db_.ProjectRows().GetProjectId())})) {
    return false;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

// Translates the stored ids to item indexes. With keepUnknown, an id without an item leaves -1 in
// its place, so the result has one entry per stored row: if the ids 12, 40, 7 resolve to 3, none,
// 0, the result is 3, -1, 0, and without keepUnknown 3, 0.
bool ZeltMaintenance::ReadHotlistItems(std::vector<int>& indexes, bool keepUnknown) {
  std::vector<int> ids;
  if (!ReadHotlistItemIds(ids)) return false;
  // Cleared only after the read succeeded, so a failed query leaves the caller's list as it was.
  indexes.clear();
  for (const int id : ids) {
    const int index = db_.ItemRows().FindItemIndex(id, false);
    if (index >= 0 || keepUnknown) indexes.push_back(index < 0 ? -1 : index);
  }
  return true;
}

// Unlike ReadHotlistItems, this empties the result first, so a failed query leaves it empty. The
// set folds an item listed by two projects into one path.
bool ZeltMaintenance::ReadHotlistPaths(std::set<std::vector<std::string>>& paths) {
  paths.clear();
  if (!db_.Schema().TableExists(zelt::kHotlist)) return true;
  SqlQuery query(db_.Connection());
  // Every project's rows: an item listed anywhere is marked.
  if (!query.Execute("SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + " FROM " +
                         db_.SqlTableName(zelt::kHotlist) + " h, " + db_.SqlTableName(zelt::kItems) + " i, " +
                         db_.SqlTableName(zelt::kExport) +
                         " e WHERE h.ItemId = i.ItemId AND e.ExportId = i.ExportId",
                     true)) {
    return false;
  }
  // The key columns are the ones selected, so ReadLevelKeys finds the levels from the first column
  // on.
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    paths.insert(db_.ItemRows().ReadLevelKeys(query, row, levels));
  return true;
}

// The argument has no effect: the current project's rows go in either case. Without a table there
// is nothing to delete, which is a success.
bool ZeltMaintenance::DeleteProjectHotlist(bool /*flag*/) {
  if (!db_.Schema().TableExists(zelt::kHotlist)) return true;
  if (!db_.BeginTransaction("Deleting hotlist item(s)")) return false;
  if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kHotlist) + " WHERE ProjectId = ?", true,
                      {IntParam(db_.ProjectRows().GetProjectId())})) {
    db_.RollbackTable(zelt::kHotlist);
    return false;
  }
  return db_.CommitTransaction(false);
}

// Takes item indexes, not archive ids, and removes rows of the current project only. It opens a
// transaction of its own, also when SaveHotlist calls it inside the one it has begun.
bool ZeltMaintenance::DeleteHotlistItems(const std::vector<int>& indexes) {
  if (itemsDoc_ == nullptr) return false;
  if (!db_.Schema().TableExists(zelt::kHotlist)) return true;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (!db_.BeginTransaction("Deleting hotlist items")) return false;
  for (const int index : indexes) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    // An item without an archive id has no stored row to delete.
    if (id <= 0) continue;
    if (!db_.ExecuteSql(
            "DELETE FROM " + db_.SqlTableName(zelt::kHotlist) + " WHERE ItemId = ? AND ProjectId = ?", true,
            {IntParam(id), IntParam(projectId)})) {
      db_.RollbackTable(zelt::kHotlist);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

// Without a value in current, the stored list is written again; an empty vector instead removes
// the stored entries. With 2 and 5 stored and 5 and 8 passed, the rows of 2 and 5 are deleted,
// then 5 and 8 inserted.
bool ZeltMaintenance::SaveHotlist(const std::optional<std::vector<int>>& current) {
  if (itemsDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kHotlist, {}, true)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  std::vector<int> stored;
  other_gateways::FindItemsByQuery(
      db_,
      "SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + " FROM " + db_.SqlTableName(zelt::kHotlist) +
          " h, " + db_.SqlTableName(zelt::kItems) +
          " i WHERE i.ItemId = h.ItemId AND h.ProjectId = " + std::to_string(projectId),
      stored);
  const std::vector<int> list = current ? *current : stored;
  for (const int index : list) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    // Items new to the database get their row before this method begins its transaction. The id is
    // put into the document because the insert loop below reads it from there again.
    if (item.archiveItemId > 0) continue;
    const int id = db_.ItemRows().EnsureItem(index, true, true, item.active && item.kind == 3);
    if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
  }
  // The stored rows go with the new ones or not at all: a failed save keeps the old list.
  if (!db_.BeginTransaction("Saving hotlist entries")) return false;
  if (!DeleteHotlistItems(stored)) {
    // DeleteHotlistItems rolls back itself when a statement fails, but not when it cannot begin
    // its transaction, so the depth tells whether one is still open here.
    if (db_.TransactionDepth() > 0) db_.RollbackTransaction(db_.SqlTableName(zelt::kHotlist));
    return false;
  }
  for (const int index : list) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    // An item for which EnsureItem gave no id is left out, and the rest of the list is still
    // saved.
    if (id <= 0) continue;
    if (!db_.ExecuteSql(
            "INSERT INTO " + db_.SqlTableName(zelt::kHotlist) + " (ItemId, ProjectId) VALUES (?, ?)", true,
            {IntParam(id), IntParam(projectId)})) {
      db_.RollbackTable(zelt::kHotlist);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
