// The hot list: the planner's short list of items, one ZELT_Hotlist row per listed item
// and project. Read back as item indexes, archive ids or level keys; deleted wholly or item
// by item; saved by replacing the stored rows of the document's items in one transaction.
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

} // namespace

bool CZeltDb::ReadHotlistItemIds(std::vector<int>& itemIds) {
  if (!Schema().TableExists(zelt::kHotlist)) return true;
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT ItemId FROM " + SqlTableName(zelt::kHotlist) + " WHERE ProjectId = ?", true,
                     {IntParam(ProjectRows().GetProjectId())})) {
    return false;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) itemIds.push_back(query.GetInt(row, 0));
  return true;
}

bool CZeltDb::ReadHotlistItems(std::vector<int>& indexes) {
  std::vector<int> ids;
  if (!ReadHotlistItemIds(ids)) return false;
  indexes.clear();
  for (const int id : ids) {
    const int index = ItemRows().FindItemIndex(id, false);
    if (index >= 0) indexes.push_back(index);
  }
  return true;
}

bool CZeltDb::ReadHotlistPaths(std::set<std::vector<std::string>>& paths) {
  paths.clear();
  if (!Schema().TableExists(zelt::kHotlist)) return true;
  SqlQuery query(*connection_);
  // Every project's rows: an item listed anywhere is marked.
  if (!query.Execute("SELECT " + ItemRows().FormatItemIdColumnList(true) + " FROM " +
                         SqlTableName(zelt::kHotlist) + " h, " + SqlTableName(zelt::kItems) + " i, " +
                         SqlTableName(zelt::kExport) +
                         " e WHERE h.ItemId = i.ItemId AND e.ExportId = i.ExportId",
                     true)) {
    return false;
  }
  const auto levels = static_cast<std::size_t>(ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    paths.insert(ItemRows().ReadLevelKeys(query, row, levels));
  return true;
}

bool CZeltDb::DeleteProjectHotlist(bool /*flag*/) {
  if (!Schema().TableExists(zelt::kHotlist)) return true;
  if (!BeginTransaction("Deleting hotlist item(s)")) return false;
  if (!ExecuteSql("DELETE FROM " + SqlTableName(zelt::kHotlist) + " WHERE ProjectId = ?", true,
                  {IntParam(ProjectRows().GetProjectId())})) {
    RollbackTable(zelt::kHotlist);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::DeleteHotlistItems(const std::vector<int>& indexes) {
  if (itemsDoc_ == nullptr) return false;
  if (!Schema().TableExists(zelt::kHotlist)) return true;
  const int projectId = ProjectRows().GetProjectId();
  if (!BeginTransaction("Deleting hotlist items")) return false;
  for (const int index : indexes) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id <= 0) continue;
    if (!ExecuteSql("DELETE FROM " + SqlTableName(zelt::kHotlist) + " WHERE ItemId = ? AND ProjectId = ?",
                    true, {IntParam(id), IntParam(projectId)})) {
      RollbackTable(zelt::kHotlist);
      return false;
    }
  }
  return CommitTransaction(false);
}

bool CZeltDb::SaveHotlist(const std::optional<std::vector<int>>& current) {
  if (itemsDoc_ == nullptr || !Schema().CreateTable(zelt::kHotlist, {}, true)) return false;
  const int projectId = ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  std::vector<int> stored;
  InPlaceOverrides().FindItemsByQuery(
      "SELECT " + ItemRows().FormatItemIdColumnList(true) + " FROM " + SqlTableName(zelt::kHotlist) + " h, " +
          SqlTableName(zelt::kItems) +
          " i WHERE i.ItemId = h.ItemId AND h.ProjectId = " + std::to_string(projectId),
      stored);
  const std::vector<int> list = current ? *current : stored;
  for (const int index : list) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.archiveItemId > 0) continue;
    const int id = ItemRows().EnsureItem(index, true, true, item.active && item.kind == 3);
    if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
  }
  // The stored rows go with the new ones or not at all: a failed save keeps the old list.
  if (!BeginTransaction("Saving hotlist entries")) return false;
  if (!DeleteHotlistItems(stored)) {
    if (TransactionDepth() > 0) RollbackTransaction({});
    return false;
  }
  for (const int index : list) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id <= 0) continue;
    if (!ExecuteSql("INSERT INTO " + SqlTableName(zelt::kHotlist) + " (ItemId, ProjectId) VALUES (?, ?)",
                    true, {IntParam(id), IntParam(projectId)})) {
      RollbackTable(zelt::kHotlist);
      return false;
    }
  }
  return CommitTransaction(false);
}

} // namespace vantrel::data
