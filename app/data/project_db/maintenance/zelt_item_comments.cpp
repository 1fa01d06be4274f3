// Item comments in the project database, the item lists of saved layouts, and the
// item-level formulas of calculated rows.
//
// A comment row (ZELT_Item_Comments) keeps its times and text; its author and forecast
// origin are those of the export record it hangs on. Storing the comments replaces every
// comment row of the project at once, each (author, origin) pair under an export record of
// its own, so the database holds exactly the comments the items hold. The reads give
// comments, layout items and formulas by item path (level keys, "NULL" for a blank key);
// mapping a path to an item is the caller's, which may be another project.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// The export comment of the records that carry comments; such records carry nothing else.
constexpr std::string_view kCommentExport = "Item comments";

std::string KeyColumns(int levels, std::string_view alias) {
  std::string text;
  for (int level = 0; level < levels; ++level) {
    text += (level == 0 ? "" : ", ") + std::string(alias) + ItemIdColumnName(level);
  }
  return text;
}

platform::OleDate DateOf(const SqlQuery& query, std::size_t row, std::size_t column) {
  return DBVariantToOleDateTime(query.GetValue(row, column));
}

} // namespace

bool CZeltDb::CheckItemCommentTables() {
  return connection_->IsOpen() && Schema().TableExists(zelt::kItems) &&
         Schema().TableExists(zelt::kItemComments);
}

bool CZeltDb::CheckArchiveTables() {
  return connection_->IsOpen() && Schema().TableExists(zelt::kProjects) &&
         Schema().TableExists(zelt::kExport) && Schema().TableExists(zelt::kItems);
}

bool CZeltDb::ReadItemCommentsByPath(CommentsByPath& comments, bool projectOnly) {
  if (!CheckItemCommentTables()) return false;
  const int levels = ItemRows().ItemKeyCount();
  std::string sql =
      "SELECT " + KeyColumns(levels, "i.") + (levels > 0 ? ", " : "") +
      "c.Created, c.Last_Updated, c.Item_Comment, e.Last_User, e.Abs_Period_Orig, c.ExportId FROM " +
      SqlTableName(zelt::kItemComments) + " c, " + SqlTableName(zelt::kItems) + " i, " +
      SqlTableName(zelt::kExport) + " e WHERE c.ItemId = i.ItemId AND c.ExportId = e.ExportId";
  std::vector<OdbcParam> params;
  if (projectOnly) {
    sql += " AND e.ProjectId = ?";
    params.push_back(IntParam(ProjectRows().GetProjectId()));
  }
  sql += " ORDER BY c.ItemId, c.Created";
  SqlQuery query(*connection_);
  if (!query.Execute(sql, true, params)) return false;
  const auto keys = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ItemComment comment;
    comment.created = DateOf(query, row, keys);
    comment.lastUpdated = DateOf(query, row, keys + 1);
    comment.strText = query.GetText(row, keys + 2);
    comment.strUser = GetCharText(query, row, keys + 3);
    comment.nOrigin = query.GetInt(row, keys + 4);
    comment.nExportId = query.GetInt(row, keys + 5);
    comment.bLoaded = true;
    comments[ItemRows().ReadLevelKeys(query, row, keys)].push_back(std::move(comment));
  }
  return true;
}

int CZeltDb::ReadItemComments(std::map<int, std::vector<ItemComment>>& comments, bool projectOnly) {
  CommentsByPath byPath;
  if (itemsDoc_ == nullptr || !ReadItemCommentsByPath(byPath, projectOnly)) return -1;
  int count = 0;
  for (auto& [path, list] : byPath) {
    const int index = itemsDoc_->FindItemByPath(path);
    if (index < 0) continue;
    count += static_cast<int>(list.size());
    std::vector<ItemComment>& target = comments[index];
    target.insert(target.end(), list.begin(), list.end());
  }
  return count;
}

int CZeltDb::ReadCommentsFromTable(std::string_view tableName, int defaultOrigin, CommentsByPath& comments) {
  // The name comes from outside: it may only name a table.
  const std::optional<std::string> table = CheckedTableName(tableName);
  if (!table) {
    ReportDatabaseMessage(*connection_, platform::kIdsOverrideTableLayout, {std::string(tableName)});
    return 0;
  }
  const int levels = levelCount_;
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT " + KeyColumns(levels, "") + (levels > 0 ? ", " : "") +
                         "Last_Updated, Last_User, Item_Comment FROM " + *table,
                     true)) {
    return 0;
  }
  if (query.RowCount() == 0) {
    ReportDatabaseMessage(*connection_, platform::kIdsOverrideTableLayout, {*table});
    return 0;
  }
  const auto keys = static_cast<std::size_t>(levels);
  int count = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ItemComment comment;
    comment.nOrigin = defaultOrigin;
    comment.lastUpdated = DateOf(query, row, keys);
    comment.created = comment.lastUpdated;
    comment.strUser = GetCharText(query, row, keys + 1);
    comment.strText = query.GetText(row, keys + 2);
    comments[ItemRows().ReadLevelKeys(query, row, keys)].push_back(std::move(comment));
    ++count;
  }
  return count;
}

bool CZeltDb::ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) {
  if (itemsDoc_ == nullptr || !Schema().CreateTable(zelt::kExport, {}, true) ||
      !Schema().CreateTable(zelt::kItemComments, {}, true)) {
    return false;
  }
  const int projectId = ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  // Item rows first, outside the transaction, as the other item lists do.
  std::map<int, int> itemIds;
  for (const auto& [index, list] : comments) {
    if (list.empty() || index < 0 || index >= itemsDoc_->ItemCount()) continue;
    const int id = ItemRows().GetOrCreateItemId(index);
    if (id <= 0) return false;
    itemIds[index] = id;
  }
  const std::vector<int> columns = ProjectRows().GetProjectBaseColumns();
  int hierarchyId = ProjectRows().FindHierarchyId(columns);
  if (hierarchyId == 0) hierarchyId = ProjectRows().CreateHierarchy(columns);
  const int unitsId = ZeltProjectRows::GetUnitsId(document_, *connection_, projectDoc_->CurrentUnitsIndex());
  if (hierarchyId <= 0 || unitsId <= 0) return false;

  if (!BeginTransaction("Saving item comments")) return false;
  const std::string exportTable = SqlTableName(zelt::kExport);
  const std::string commentTable = SqlTableName(zelt::kItemComments);
  const auto fail = [&] {
    RollbackTable(zelt::kItemComments);
    return false;
  };
  const std::string projectExports = "SELECT ExportId FROM " + exportTable + " WHERE ProjectId = ?";
  if (!ExecuteSql("DELETE FROM " + commentTable + " WHERE ExportId IN (" + projectExports + ")", true,
                  {IntParam(projectId)}) ||
      !ExecuteSql("DELETE FROM " + exportTable + " WHERE ProjectId = ? AND ExportComment = ?", true,
                  {IntParam(projectId), std::string(kCommentExport)})) {
    return fail();
  }
  std::map<std::pair<std::string, int>, int> exportIds; // (author, origin) -> export record
  const OdbcParam now = TimeParam(runDoc_->CurrentLocalTime());
  for (const auto& [index, itemId] : itemIds) {
    for (const ItemComment& comment : comments.at(index)) {
      int& exportId = exportIds[{comment.strUser, comment.nOrigin}];
      if (exportId == 0) {
        exportId = NextId("ExportId", zelt::kExport);
        if (!ExecuteSql(
                "INSERT INTO " + exportTable +
                    " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, "
                    "Last_Updated, Last_User) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                true,
                {IntParam(exportId), std::string(kCommentExport), IntParam(hierarchyId), IntParam(unitsId),
                 IntParam(projectId), IntParam(comment.nOrigin), now, TextParam(comment.strUser)})) {
          return fail();
        }
      }
      if (!ExecuteSql("INSERT INTO " + commentTable +
                          " (ExportId, ItemId, Created, Last_Updated, Item_Comment) VALUES (?, ?, ?, ?, ?)",
                      true,
                      {IntParam(exportId), IntParam(itemId), TimeParam(comment.created),
                       TimeParam(comment.lastUpdated), TextParam(comment.strText)})) {
        return fail();
      }
    }
  }
  return CommitTransaction(false);
}

// ---- layouts' item lists ----

bool CZeltDb::ReadBookmarkItemPaths(std::string_view layoutName, bool navigatorItems,
                                    std::vector<std::vector<std::string>>& paths) {
  const int detail = navigatorItems ? zelt::kBookmarkNavLayout : zelt::kBookmarkHotList;
  if (!Schema().TableExists(zelt::kBookmarks) || !Schema().TableExists(detail) ||
      !Schema().TableExists(zelt::kItems))
    return false;
  const int levels = ItemRows().ItemKeyCount();
  SqlQuery query(*connection_);
  if (!query.Execute(
          "SELECT " + KeyColumns(levels, "i.") + " FROM " + SqlTableName(zelt::kBookmarks) + " b, " +
              SqlTableName(detail) + " d, " + SqlTableName(zelt::kItems) +
              " i WHERE b.BookmarkName = ? AND d.BookmarkId = b.BookmarkId AND i.ItemId = d.ItemId "
              "ORDER BY i.ItemId",
          true, {std::string(layoutName)})) {
    return false;
  }
  const auto keys = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    paths.push_back(ItemRows().ReadLevelKeys(query, row, keys));
  return true;
}

// ---- item-level formulas of calculated rows ----

bool CZeltDb::ReadCalcRowItemFormulas(int origin, CalcFormulasByPath& formulas) {
  if (!Schema().TableExists(zelt::kCalcItemDef) || !Schema().TableExists(zelt::kCalcGlobTypes) ||
      !Schema().TableExists(zelt::kItems)) {
    return false;
  }
  const int levels = ItemRows().ItemKeyCount();
  SqlQuery query(*connection_);
  if (!query.Execute(
          "SELECT " + KeyColumns(levels, "i.") + (levels > 0 ? ", " : "") +
              "t.Description, c.Abs_Period, c.CISFormula, c.CISComment, c.Last_Updated, c.Last_User "
              "FROM " +
              SqlTableName(zelt::kCalcItemDef) + " c, " + SqlTableName(zelt::kCalcGlobTypes) + " t, " +
              SqlTableName(zelt::kItems) + " i, " + SqlTableName(zelt::kExport) +
              " e WHERE c.CalcGlobId = t.CalcGlobId AND c.ItemId = i.ItemId AND "
              "c.ExportId = e.ExportId AND e.Abs_Period_Orig = ?",
          true, {IntParam(origin)})) {
    return false;
  }
  const auto keys = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    CalcItemFormula cell;
    cell.formula = query.GetText(row, keys + 2);
    cell.comment = query.GetText(row, keys + 3);
    cell.lastUpdated = DateOf(query, row, keys + 4);
    cell.lastUser = GetCharText(query, row, keys + 5);
    const std::string rowName = query.GetText(row, keys);
    formulas[{ItemRows().ReadLevelKeys(query, row, keys), rowName}][query.GetInt(row, keys + 1)] =
        std::move(cell);
  }
  return true;
}

} // namespace vantrel::data
