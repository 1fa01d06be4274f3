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
#include "app/data/project_db/maintenance/zelt_maintenance.h"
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

bool ZeltMaintenance::CheckItemCommentTables() {
  return db_.Connection().IsOpen() && db_.Schema().TableExists(zelt::kItems) &&
         db_.Schema().TableExists(zelt::kItemComments);
}

bool ZeltMaintenance::CheckArchiveTables() {
  return db_.Connection().IsOpen() && db_.Schema().TableExists(zelt::kProjects) &&
         db_.Schema().TableExists(zelt::kExport) && db_.Schema().TableExists(zelt::kItems);
}

bool ZeltMaintenance::ReadItemCommentsByPath(CommentsByPath& comments, bool projectOnly) {
  if (!CheckItemCommentTables()) return false;
  const int levels = db_.ItemRows().ItemKeyCount();
  std::string sql =
      "SELECT " + KeyColumns(levels, "i.") + (levels > 0 ? ", " : "") +
      "c.Created, c.Last_Updated, c.Item_Comment, e.Last_User, e.Abs_Period_Orig, c.ExportId FROM " +
      db_.SqlTableName(zelt::kItemComments) + " c, " + db_.SqlTableName(zelt::kItems) + " i, " +
      db_.SqlTableName(zelt::kExport) + " e WHERE c.ItemId = i.ItemId AND c.ExportId = e.ExportId";
  std::vector<OdbcParam> params;
  if (projectOnly) {
    sql += " AND e.ProjectId = ?";
    params.push_back(IntParam(db_.ProjectRows().GetProjectId()));
  }
  sql += " ORDER BY c.ItemId, c.Created";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, params)) return false;
  const auto keys = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ItemComment comment;
    comment.created = DateOf(query, row, keys);
    comment.lastUpdated = DateOf(query, row, keys + 1);
    comment.strText = query.GetText(row, keys + 2);
    comment.strUser = CZeltDb::GetCharText(query, row, keys + 3);
    comment.nOrigin = query.GetInt(row, keys + 4);
    comment.nExportId = query.GetInt(row, keys + 5);
    comment.bLoaded = true;
    comments[db_.ItemRows().ReadLevelKeys(query, row, keys)].push_back(std::move(comment));
  }
  return true;
}

int ZeltMaintenance::ReadItemComments(std::map<int, std::vector<ItemComment>>& comments, bool projectOnly) {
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

int ZeltMaintenance::ReadCommentsFromTable(std::string_view tableName, int defaultOrigin,
                                           CommentsByPath& comments) {
  // The name comes from outside: it may only name a table.
  const std::optional<std::string> table = CheckedTableName(tableName);
  if (!table) {
    ReportDatabaseMessage(db_.Connection(), platform::kIdsOverrideTableLayout, {std::string(tableName)});
    return 0;
  }
  const int levels = db_.LevelCount();
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT " + KeyColumns(levels, "") + (levels > 0 ? ", " : "") +
                         "Last_Updated, Last_User, Item_Comment FROM " + *table,
                     true)) {
    return 0;
  }
  if (query.RowCount() == 0) {
    ReportDatabaseMessage(db_.Connection(), platform::kIdsOverrideTableLayout, {*table});
    return 0;
  }
  const auto keys = static_cast<std::size_t>(levels);
  int count = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ItemComment comment;
    comment.nOrigin = defaultOrigin;
    comment.lastUpdated = DateOf(query, row, keys);
    comment.created = comment.lastUpdated;
    comment.strUser = CZeltDb::GetCharText(query, row, keys + 1);
    comment.strText = query.GetText(row, keys + 2);
    comments[db_.ItemRows().ReadLevelKeys(query, row, keys)].push_back(std::move(comment));
    ++count;
  }
  return count;
}

bool ZeltMaintenance::ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) {
  if (itemsDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kExport, {}, true) ||
      !db_.Schema().CreateTable(zelt::kItemComments, {}, true)) {
    return false;
  }
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  // Item rows first, outside the transaction, as the other item lists do.
  std::map<int, int> itemIds;
  for (const auto& [index, list] : comments) {
    if (list.empty() || index < 0 || index >= itemsDoc_->ItemCount()) continue;
    const int id = db_.ItemRows().GetOrCreateItemId(index);
    if (id <= 0) return false;
    itemIds[index] = id;
  }
  const std::vector<int> columns = db_.ProjectRows().GetProjectBaseColumns();
  int hierarchyId = db_.ProjectRows().FindHierarchyId(columns);
  if (hierarchyId == 0) hierarchyId = db_.ProjectRows().CreateHierarchy(columns);
  const int unitsId =
      ZeltProjectRows::GetUnitsId(db_.Document(), db_.Connection(), projectDoc_->CurrentUnitsIndex());
  if (hierarchyId <= 0 || unitsId <= 0) return false;

  if (!db_.BeginTransaction("Saving item comments")) return false;
  const std::string exportTable = db_.SqlTableName(zelt::kExport);
  const std::string commentTable = db_.SqlTableName(zelt::kItemComments);
  const auto fail = [&] {
    db_.RollbackTable(zelt::kItemComments);
    return false;
  };
  const std::string projectExports = "SELECT ExportId FROM " + exportTable + " WHERE ProjectId = ?";
  if (!db_.ExecuteSql("DELETE FROM " + commentTable + " WHERE ExportId IN (" + projectExports + ")", true,
                      {IntParam(projectId)}) ||
      !db_.ExecuteSql("DELETE FROM " + exportTable + " WHERE ProjectId = ? AND ExportComment = ?", true,
                      {IntParam(projectId), std::string(kCommentExport)})) {
    return fail();
  }
  std::map<std::pair<std::string, int>, int> exportIds; // (author, origin) -> export record
  const OdbcParam now = TimeParam(runDoc_->CurrentLocalTime());
  for (const auto& [index, itemId] : itemIds) {
    for (const ItemComment& comment : comments.at(index)) {
      int& exportId = exportIds[{comment.strUser, comment.nOrigin}];
      if (exportId == 0) {
        exportId = db_.NextId("ExportId", zelt::kExport);
        if (!db_.ExecuteSql(
                "INSERT INTO " + exportTable +
                    " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, "
                    "Last_Updated, Last_User) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                true,
                {IntParam(exportId), std::string(kCommentExport), IntParam(hierarchyId), IntParam(unitsId),
                 IntParam(projectId), IntParam(comment.nOrigin), now, TextParam(comment.strUser)})) {
          return fail();
        }
      }
      if (!db_.ExecuteSql(
              "INSERT INTO " + commentTable +
                  " (ExportId, ItemId, Created, Last_Updated, Item_Comment) VALUES (?, ?, ?, ?, ?)",
              true,
              {IntParam(exportId), IntParam(itemId), TimeParam(comment.created),
               TimeParam(comment.lastUpdated), TextParam(comment.strText)})) {
        return fail();
      }
    }
  }
  return db_.CommitTransaction(false);
}

// ---- item-level formulas of calculated rows ----

bool ZeltMaintenance::ReadCalcRowItemFormulas(int origin, CalcFormulasByPath& formulas) {
  if (!db_.Schema().TableExists(zelt::kCalcItemDef) || !db_.Schema().TableExists(zelt::kCalcGlobTypes) ||
      !db_.Schema().TableExists(zelt::kItems)) {
    return false;
  }
  const int levels = db_.ItemRows().ItemKeyCount();
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT " + KeyColumns(levels, "i.") + (levels > 0 ? ", " : "") +
              "t.Description, c.Abs_Period, c.CISFormula, c.CISComment, c.Last_Updated, c.Last_User "
              "FROM " +
              db_.SqlTableName(zelt::kCalcItemDef) + " c, " + db_.SqlTableName(zelt::kCalcGlobTypes) +
              " t, " + db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kExport) +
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
    cell.lastUser = CZeltDb::GetCharText(query, row, keys + 5);
    const std::string rowName = query.GetText(row, keys);
    formulas[{db_.ItemRows().ReadLevelKeys(query, row, keys), rowName}][query.GetInt(row, keys + 1)] =
        std::move(cell);
  }
  return true;
}

} // namespace vantrel::data
