// Item comments in the project database, the item lists of saved layouts, and the
// item-level formulas of calculated rows.
//
// A comment row (ZELT_Item_Comments) keeps its times and text; its author and forecast
// origin are those of the export record it hangs on. Storing the comments replaces every
// comment row of the project at once, each (author, origin) pair under an export record of
// its own, so the database holds exactly the comments the items hold. The reads give
// comments, layout items and formulas by item path (level keys, "NULL" for a blank key);
// mapping a path to an item is the caller's, which may be another project.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// The export comments of the records that carry comments; such records carry nothing else.
constexpr std::string_view kCommentExport = "Item comments";
constexpr std::string_view kUserCommentExport = "Write item comments for ";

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

// What a comment's export record names beside its author and origin.
struct CommentExportRow {
  int projectId = 0;
  int hierarchyId = 0;
  int unitsId = 0;
  OdbcParam now;
};

// A new export record carrying comments of the author at the origin, inside the open
// transaction; its id, 0 when it could not be written.
int InsertCommentExport(CZeltDb& db, const CommentExportRow& row, std::string_view comment,
                        const std::string& author, int origin) {
  const int exportId = db.NextId("ExportId", zelt::kExport);
  if (!db.ExecuteSql(
          "INSERT INTO " + db.SqlTableName(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, "
              "Last_Updated, Last_User) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          true,
          {IntParam(exportId), std::string(comment), IntParam(row.hierarchyId), IntParam(row.unitsId),
           IntParam(row.projectId), IntParam(origin), row.now, TextParam(author)}))
    return 0;
  return exportId;
}

std::optional<CommentExportRow> CommentExportRowOf(CZeltDb& db, const ZeltProjectDocument& projectDoc,
                                                   const ZeltRunDocument& runDoc, int projectId) {
  const std::vector<int> columns = db.ProjectRows().GetProjectBaseColumns();
  CommentExportRow row;
  row.projectId = projectId;
  row.hierarchyId = db.ProjectRows().FindHierarchyId(columns);
  if (row.hierarchyId == 0) row.hierarchyId = db.ProjectRows().CreateHierarchy(columns);
  row.unitsId = ZeltProjectRows::GetUnitsId(db.Document(), db.Connection(), projectDoc.CurrentUnitsIndex());
  if (row.hierarchyId <= 0 || row.unitsId <= 0) return std::nullopt;
  row.now = TimeParam(runDoc.CurrentLocalTime());
  return row;
}

bool InsertComment(CZeltDb& db, int exportId, int itemId, const ItemComment& comment) {
  return db.ExecuteSql("INSERT INTO " + db.SqlTableName(zelt::kItemComments) +
                           " (ExportId, ItemId, Created, Last_Updated, Item_Comment) VALUES (?, ?, ?, ?, ?)",
                       true,
                       {IntParam(exportId), IntParam(itemId), TimeParam(comment.created),
                        TimeParam(comment.lastUpdated), TextParam(comment.strText)});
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

bool ZeltMaintenance::ReadAllItemComments(CommentsByPath& comments, bool projectOnly) {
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
  RefuseRowsOutsideCalendar(db_, query, zelt::kItemComments);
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
  if (itemsDoc_ == nullptr || !ReadAllItemComments(byPath, projectOnly)) return -1;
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
  const std::optional<CommentExportRow> exportRow =
      CommentExportRowOf(db_, *projectDoc_, *runDoc_, projectId);
  if (!exportRow) return false;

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
      !db_.ExecuteSql(
          "DELETE FROM " + exportTable +
              " WHERE ProjectId = ? AND (ExportComment = ? OR ExportComment LIKE ?)",
          true, {IntParam(projectId), std::string(kCommentExport), std::string(kUserCommentExport) + "%"})) {
    return fail();
  }
  std::map<std::pair<std::string, int>, int> exportIds; // (author, origin) -> export record
  for (const auto& [index, itemId] : itemIds) {
    for (const ItemComment& comment : comments.at(index)) {
      int& exportId = exportIds[{comment.strUser, comment.nOrigin}];
      if (exportId == 0)
        exportId = InsertCommentExport(db_, *exportRow, kCommentExport, comment.strUser, comment.nOrigin);
      if (exportId == 0 || !InsertComment(db_, exportId, itemId, comment)) return fail();
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::WriteItemComments(const std::string& user,
                                        const std::map<int, std::vector<ItemComment>>& comments) {
  if (itemsDoc_ == nullptr || projectDoc_ == nullptr || runDoc_ == nullptr ||
      !db_.Schema().CreateTable(zelt::kExport, {}, true) ||
      !db_.Schema().CreateTable(zelt::kItemComments, {}, true))
    return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  const auto byUser = [&user](const ItemComment& comment) {
    return platform::EqualsNoCase(comment.strUser, user);
  };
  // The items whose rows may change: those with a stored row, and those with the user's
  // comments (which get a row first, outside the transaction, as the other item lists do).
  std::map<int, int> itemIds;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    const auto held = comments.find(index);
    const bool hasOwn =
        held != comments.end() && std::any_of(held->second.begin(), held->second.end(), byUser);
    int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    if (itemId <= 0 && hasOwn) itemId = db_.ItemRows().GetOrCreateItemId(index);
    if (itemId > 0) itemIds[index] = itemId;
  }
  if (itemIds.empty()) return true; // nothing to do
  const std::optional<CommentExportRow> exportRow =
      CommentExportRowOf(db_, *projectDoc_, *runDoc_, projectId);
  if (!exportRow) return false;
  if (!db_.BeginTransaction("Writing item comments for " + user)) return false;
  const auto fail = [&] {
    db_.RollbackTable(zelt::kItemComments);
    return false;
  };
  // Only the user's own stored comments of the item go: their export records name the user
  // (in any case, as the comments are matched to the user).
  const std::string removeOwn = "DELETE FROM " + db_.SqlTableName(zelt::kItemComments) +
                                " WHERE ItemId = ? AND ExportId IN (SELECT ExportId FROM " +
                                db_.SqlTableName(zelt::kExport) +
                                " WHERE ProjectId = ? AND LOWER(Last_User) = LOWER(?))";
  int newExportId = 0; // opened with the first comment that has none
  for (const auto& [index, itemId] : itemIds) {
    if (!db_.ExecuteSql(removeOwn, true, {IntParam(itemId), IntParam(projectId), user})) return fail();
    const auto held = comments.find(index);
    if (held == comments.end()) continue;
    for (const ItemComment& comment : held->second) {
      if (!byUser(comment)) continue;
      // A stored comment keeps its export record, and with it its author and origin.
      int exportId = comment.nExportId;
      if (exportId <= 0) {
        if (newExportId == 0)
          newExportId = InsertCommentExport(db_, *exportRow, std::string(kUserCommentExport) + user, user,
                                            db_.ProjectRows().CurrentOrigin());
        exportId = newExportId;
      }
      if (exportId <= 0 || !InsertComment(db_, exportId, itemId, comment)) return fail();
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::DeleteItemComments(const std::vector<int>& items, const platform::OleDate& before,
                                         int* count) {
  if (count != nullptr) *count = 0;
  if (itemsDoc_ == nullptr) return false;
  if (!db_.Schema().TableExists(zelt::kItemComments)) return true; // nothing stored
  if (!db_.BeginTransaction("Deleting affected item comments")) return false;
  // By the time of the last change, as the comments held in memory are removed: a comment
  // changed exactly at the limit stays.
  const std::string condition = " WHERE ItemId = ? AND Last_Updated < ?";
  const std::string table = db_.SqlTableName(zelt::kItemComments);
  for (const int index : items) {
    if (index < 0 || index >= itemsDoc_->ItemCount()) continue;
    const int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    if (itemId <= 0) continue; // nothing of it is stored
    const std::vector<OdbcParam> params = {IntParam(itemId), TimeParam(before)};
    if (count != nullptr) *count += db_.QueryInt("SELECT COUNT(*) FROM " + table + condition, params);
    if (!db_.ExecuteSql("DELETE FROM " + table + condition, true, params)) {
      db_.RollbackTransaction(table);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

// ---- item-level formulas of calculated rows ----

bool ZeltMaintenance::ReadCalcRowItemFormulas(int origin, CalcFormulasByPath& formulas, int projectId) {
  if (!db_.Schema().TableExists(zelt::kCalcItemDef) || !db_.Schema().TableExists(zelt::kCalcGlobTypes) ||
      !db_.Schema().TableExists(zelt::kItems)) {
    return false;
  }
  const int levels = db_.ItemRows().ItemKeyCount();
  std::vector<OdbcParam> params = {IntParam(origin)};
  if (projectId > 0) params.push_back(IntParam(projectId));
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT " + KeyColumns(levels, "i.") + (levels > 0 ? ", " : "") +
              "t.Description, c.Abs_Period, c.CISFormula, c.CISComment, c.Last_Updated, c.Last_User, "
              "c.CISValue "
              "FROM " +
              db_.SqlTableName(zelt::kCalcItemDef) + " c, " + db_.SqlTableName(zelt::kCalcGlobTypes) +
              " t, " + db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kExport) +
              " e WHERE c.CalcGlobId = t.CalcGlobId AND c.ItemId = i.ItemId AND "
              "c.ExportId = e.ExportId AND e.Abs_Period_Orig = ?" +
              std::string(projectId > 0 ? " AND e.ProjectId = ?" : ""),
          true, params)) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kCalcItemDef);
  const auto keys = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    CalcItemFormula cell;
    cell.formula = query.GetText(row, keys + 2);
    cell.comment = query.GetText(row, keys + 3);
    cell.lastUpdated = DateOf(query, row, keys + 4);
    cell.lastUser = CZeltDb::GetCharText(query, row, keys + 5);
    // A value the database holds no number for is missing.
    const DbValue value = query.GetValue(row, keys + 6);
    cell.value = value.kind == DbKind::Null ? -9999.0 : DBVariantToDouble(value);
    const std::string rowName = query.GetText(row, keys);
    formulas[{db_.ItemRows().ReadLevelKeys(query, row, keys), rowName}][query.GetInt(row, keys + 1)] =
        std::move(cell);
  }
  return true;
}

} // namespace vantrel::data
