// Layouts in the project database: one master row per layout of the project (its name and
// description, under the export record that first wrote it) and its hot list, navigator
// and graph item lists as rows of archive item and helper ids, so that the lists survive a
// renumbering of the document's items.
//
// Names are bound, never written into a statement. The name column is a padded CHAR of
// the attribute width: a name is stored without trailing blanks and cut to that width, and
// looked up the same way.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/utf.h"

namespace vantrel::data {

namespace {

// The tables a save writes, created (or verified) before its transaction begins.
constexpr int kBookmarkTables[] = {zelt::kBookmarks, zelt::kBookmarkHotList, zelt::kBookmarkNavLayout,
                                   zelt::kBookmarkGraphItems, zelt::kBookmarkGraphHelpers};
// The tables a deletion empties of the layout, the master table last.
constexpr int kDeletionOrder[] = {zelt::kBookmarkGraphItems, zelt::kBookmarkGraphHelpers,
                                  zelt::kBookmarkNavLayout,  zelt::kBookmarkActItem,
                                  zelt::kBookmarkHotList,    zelt::kBookmarks};

// The Description column's width (a VARCHAR(240) of the schema): a longer description is
// stored cut to it rather than failing the save; the layout keeps the whole text.
constexpr int kDescriptionWidth = 240;

// A text as a column of that width keeps it: without trailing blanks, at most `width`
// characters.
std::string StoredText(std::string_view name, int width) {
  std::string stored(name.substr(0, platform::Utf8PrefixBytes(name, static_cast<std::size_t>(width))));
  stored.erase(stored.find_last_not_of(' ') + 1);
  return stored;
}

int NameWidth(const CZeltDb& db) {
  const ZeltDbDocument* document = db.Document();
  return std::max(document != nullptr ? document->Schema().MaxAttrLen() : kDefaultMaxAttrLen, 1);
}

} // namespace

int ZeltMaintenance::FindBookmarkId(std::string_view name) {
  if (!db_.Schema().TableExists(zelt::kBookmarks) || !db_.Schema().TableExists(zelt::kExport)) return 0;
  const int project = db_.ProjectId() > 0
                          ? db_.ProjectId()
                          : ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection());
  if (project <= 0) return 0;
  return db_.QueryInt(
      "SELECT MIN(b.BookmarkId) FROM " + db_.SqlTableName(zelt::kBookmarks) + " b, " +
          db_.SqlTableName(zelt::kExport) +
          " e WHERE b.ExportId = e.ExportId AND e.ProjectId = ? AND RTRIM(b.BookmarkName) = ?",
      {IntParam(project), StoredText(name, NameWidth(db_))});
}

bool ZeltMaintenance::IsProjectBookmark(int bookmarkId) {
  if (bookmarkId <= 0 || !db_.Schema().TableExists(zelt::kExport)) return false;
  const int project = db_.ProjectRows().GetProjectId();
  return project > 0 &&
         db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kBookmarks) + " b, " +
                          db_.SqlTableName(zelt::kExport) +
                          " e WHERE b.ExportId = e.ExportId AND e.ProjectId = ? AND b.BookmarkId = ?",
                      {IntParam(project), IntParam(bookmarkId)}) > 0;
}

bool ZeltMaintenance::SaveBookmarks(std::vector<ZeltBookmark>& bookmarks) {
  for (const int table : kBookmarkTables) {
    if (!db_.Schema().CreateTable(table, {}, true)) return false;
  }
  // A record that cannot be written has rolled its transaction back and said so.
  if (!db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Save bookmarks", false)) return false;
  for (ZeltBookmark& bookmark : bookmarks) {
    if (!SaveBookmark(bookmark)) {
      db_.RollbackTable(zelt::kBookmarks);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::SaveBookmark(ZeltBookmark& bookmark) {
  if (!db_.Schema().CreateTable(zelt::kBookmarks, {}, true)) return false;
  const std::string table = db_.SqlTableName(zelt::kBookmarks);
  const std::string name = StoredText(bookmark.name, NameWidth(db_));
  const std::string description = StoredText(bookmark.description, kDescriptionWidth);
  // A layout is stored when its id names a master row of this project; any other id (none
  // yet, a row rolled back, an id brought from another project) makes a new row.
  int id = IsProjectBookmark(bookmark.bookmarkId) ? bookmark.bookmarkId : 0;
  // A stored namesake is replaced: one row per name.
  if (const int namesake = FindBookmarkId(name); namesake > 0 && namesake != id) {
    if (!DeleteBookmark(namesake)) return false;
  }
  bool ok = false;
  if (id > 0) {
    // The row keeps the export that first wrote it.
    ok = db_.ExecuteSql("UPDATE " + table + " SET BookmarkName = ?, Description = ? WHERE BookmarkId = ?",
                        true, {name, TextParam(description), IntParam(id)});
  } else {
    id = db_.NextId("BookmarkId", zelt::kBookmarks);
    ok = db_.ExecuteSql(
        "INSERT INTO " + table + " (BookmarkId, ExportId, BookmarkName, Description) VALUES (?, ?, ?, ?)",
        true, {IntParam(id), IntParam(db_.ExportId()), name, TextParam(description)});
    if (ok) bookmark.bookmarkId = id;
  }
  if (ok && bookmark.useHotList) ok = WriteBookmarkItems(id, zelt::kBookmarkHotList, bookmark.hotList, -1);
  if (ok && bookmark.useNavigator)
    ok = WriteBookmarkItems(id, zelt::kBookmarkNavLayout, bookmark.navigator, -1);
  for (int graph = 0; ok && graph < static_cast<int>(bookmark.graphs.size()); ++graph) {
    const auto& items = bookmark.graphs[static_cast<std::size_t>(graph)];
    if (!items) continue;
    ok = WriteBookmarkItems(id, zelt::kBookmarkGraphItems, *items, graph) &&
         WriteBookmarkItems(id, zelt::kBookmarkGraphHelpers, *items, graph);
  }
  return ok;
}

bool ZeltMaintenance::DeleteBookmark(int bookmarkId) {
  // Inside a caller's transaction this one joins it: the caller commits or rolls back both.
  if (!db_.BeginTransaction("DELETE bookmark master and detail")) return false;
  for (const int table : kDeletionOrder) {
    if (!db_.Schema().TableExists(table)) continue;
    if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(table) + " WHERE BookmarkId = ?", true,
                        {IntParam(bookmarkId)})) {
      db_.RollbackTransaction(db_.SqlTableName(table));
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::WriteBookmarkItems(int bookmarkId, int tableId, const std::vector<int>& indexes,
                                         int graphId) {
  if (itemsDoc_ == nullptr || !db_.Schema().CreateTable(tableId, {}, true)) return false;
  const std::string table = db_.SqlTableName(tableId);
  const bool helpers = tableId == zelt::kBookmarkGraphHelpers;
  const bool graph = graphId >= 0;
  std::string where = " WHERE BookmarkId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(bookmarkId)};
  if (graph) {
    where += " AND GraphId = ?";
    params.push_back(IntParam(graphId));
  }
  if (!db_.ExecuteSql("DELETE FROM " + table + where, true, params)) return false;

  // Several rows per statement where the database takes them: a layout's lists can hold
  // thousands of items.
  const std::size_t columns = graph ? 3 : 2;
  ZeltRowWriter writer(db_,
                       "INSERT INTO " + table + " (BookmarkId, " + (helpers ? "HelperId" : "ItemId") +
                           (graph ? ", GraphId) VALUES " : ") VALUES "),
                       columns, UsesMultiRowInserts(db_.GetDbmsKind(), GetDbmsVersion(db_.Connection())));
  const int mainCount = itemsDoc_->ItemCount();
  const int helperCount = structureDoc_->HelperCount();
  std::set<int> written;
  bool assigned = false; // some item got its archive id here
  bool ok = true;
  for (const int index : indexes) {
    if (index < 0 || !written.insert(index).second) continue;
    // Main items go to the hot list, navigator and graph item tables, helper series (the
    // indexes after the main items) to the graph helper table only.
    int archiveId = 0;
    if (helpers) {
      if (index < mainCount || index >= mainCount + helperCount) continue;
      archiveId = db_.GetOrCreateHelperId(index - mainCount, true);
    } else {
      if (index >= mainCount) continue;
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      archiveId = item.archiveItemId;
      if (archiveId <= 0) {
        archiveId = db_.ItemRows().EnsureItem(index, true, true, item.kind == 3 && item.active);
        assigned = true;
      }
    }
    if (archiveId <= 0) continue;
    std::vector<platform::OdbcParam> row = {IntParam(bookmarkId), IntParam(archiveId)};
    if (graph) row.push_back(IntParam(graphId));
    if (!writer.Add(std::move(row))) {
      ok = false;
      break;
    }
  }
  ok = ok && writer.Flush();
  // Items given archive ids here are found by them from now on.
  if (assigned) db_.ItemRows().BuildItemIndexMap();
  return ok;
}

// ---- reading the item lists back ----

bool ZeltMaintenance::ReadBookmarkItemIds(int bookmarkId, int tableId, std::vector<int>& ids, int graphId) {
  ids.clear();
  if (!db_.Schema().TableExists(tableId)) return false;
  std::string sql = "SELECT " + std::string(tableId == zelt::kBookmarkGraphHelpers ? "HelperId" : "ItemId") +
                    " FROM " + db_.SqlTableName(tableId) + " WHERE BookmarkId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(bookmarkId)};
  if (graphId >= 0) {
    sql += " AND GraphId = ?";
    params.push_back(IntParam(graphId));
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql + " ORDER BY 1", true, params)) return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) ids.push_back(query.GetInt(row, 0));
  return true;
}

bool ZeltMaintenance::ReadBookmarkItemKeys(int bookmarkId, int tableId,
                                           std::vector<std::vector<std::string>>& keys, int graphId) {
  keys.clear();
  if (!db_.Schema().TableExists(tableId) || !db_.Schema().TableExists(zelt::kItems)) return false;
  // Ids without an Items row name no item: the join leaves them out.
  std::string sql = "SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + " FROM " +
                    db_.SqlTableName(tableId) + " d, " + db_.SqlTableName(zelt::kItems) +
                    " i WHERE d.BookmarkId = ? AND i.ItemId = d.ItemId";
  std::vector<platform::OdbcParam> params = {IntParam(bookmarkId)};
  if (graphId >= 0) {
    sql += " AND d.GraphId = ?";
    params.push_back(IntParam(graphId));
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql + " ORDER BY i.ItemId", true, params)) return false;
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    keys.push_back(db_.ItemRows().ReadLevelKeys(query, row, levels));
  return true;
}

int ZeltMaintenance::FindAnyBookmarkId(std::string_view name) {
  if (!db_.Schema().TableExists(zelt::kBookmarks)) return 0;
  return db_.QueryInt(
      "SELECT MIN(BookmarkId) FROM " + db_.SqlTableName(zelt::kBookmarks) + " WHERE RTRIM(BookmarkName) = ?",
      {StoredText(name, NameWidth(db_))});
}

bool ZeltMaintenance::LoadBookmark(ZeltBookmark& bookmark) {
  if (itemsDoc_ == nullptr) return false;
  const int id = FindBookmarkId(bookmark.name);
  if (id <= 0) return false;
  bookmark.bookmarkId = id;
  bool read = false;
  std::vector<int> ids;
  if (bookmark.useHotList && bookmark.hotList.empty())
    read = ReadBookmarkItemIndexes(id, zelt::kBookmarkHotList, bookmark.hotList, -1);
  if (bookmark.useNavigator) {
    bookmark.navigator.clear();
    read = ReadBookmarkItemIndexes(id, zelt::kBookmarkNavLayout, bookmark.navigator, -1);
  }
  const std::map<int, int> helpers = BuildHelperIndexMap();
  for (int graph = 0; graph < static_cast<int>(bookmark.graphs.size()); ++graph) {
    auto& items = bookmark.graphs[static_cast<std::size_t>(graph)];
    if (!items) continue;
    items->clear();
    read = ReadBookmarkItemIndexes(id, zelt::kBookmarkGraphItems, *items, graph);
    read = ReadBookmarkItemIds(id, zelt::kBookmarkGraphHelpers, ids, graph);
    for (const int helperId : ids) {
      if (const auto found = helpers.find(helperId); found != helpers.end()) items->push_back(found->second);
    }
  }
  return read;
}

bool ZeltMaintenance::LoadBookmarkDetails(ZeltBookmark& bookmark) {
  if (itemsDoc_ == nullptr || !db_.Schema().TableExists(zelt::kBookmarks) ||
      !IsProjectBookmark(bookmark.bookmarkId))
    return false;
  bool read = false;
  if (bookmark.useHotList && bookmark.hotList.empty())
    read = ReadBookmarkItemIndexes(bookmark.bookmarkId, zelt::kBookmarkHotList, bookmark.hotList, -1);
  if (bookmark.useNavigator && bookmark.navigator.empty())
    read = ReadBookmarkItemIndexes(bookmark.bookmarkId, zelt::kBookmarkNavLayout, bookmark.navigator, -1) ||
           read;
  return read;
}

bool ZeltMaintenance::ReadBookmarkItemIndexes(int bookmarkId, int tableId, std::vector<int>& indexes,
                                              int graphId) {
  std::vector<int> ids;
  const bool read = ReadBookmarkItemIds(bookmarkId, tableId, ids, graphId);
  for (const int archiveId : ids) {
    if (const int index = db_.ItemRows().FindItemIndex(archiveId, false); index >= 0)
      indexes.push_back(index);
  }
  return read;
}

bool ZeltMaintenance::LoadBookmarkByKeys(ZeltBookmark& bookmark) {
  if (itemsDoc_ == nullptr) return false;
  const int id = FindAnyBookmarkId(bookmark.name);
  if (id <= 0) return false;
  bool read = false;
  std::vector<std::vector<std::string>> keys;
  const auto addFound = [this, &keys](std::vector<int>& items) {
    for (const auto& path : keys) {
      // Items this project lacks are left out.
      if (const int index = itemsDoc_->FindItemByPath(path); index >= 0) items.push_back(index);
    }
  };
  if (bookmark.useHotList) {
    read = ReadBookmarkItemKeys(id, zelt::kBookmarkHotList, keys, -1);
    addFound(bookmark.hotList);
  } else {
    bookmark.hotList.clear();
  }
  bookmark.navigator.clear();
  if (bookmark.useNavigator) {
    read = ReadBookmarkItemKeys(id, zelt::kBookmarkNavLayout, keys, -1);
    addFound(bookmark.navigator);
  }
  for (int graph = 0; graph < static_cast<int>(bookmark.graphs.size()); ++graph) {
    auto& items = bookmark.graphs[static_cast<std::size_t>(graph)];
    if (!items) continue;
    read = ReadBookmarkItemKeys(id, zelt::kBookmarkGraphItems, keys, graph);
    addFound(*items);
    // The other database names its helpers by id; this project knows them by name.
    std::vector<int> helperIds;
    read = ReadBookmarkItemIds(id, zelt::kBookmarkGraphHelpers, helperIds, graph);
    for (const int helperId : helperIds) {
      if (const int index = FindHelperByStoredName(helperId); index >= 0) items->push_back(index);
    }
  }
  return read;
}

int ZeltMaintenance::FindHelperByStoredName(int helperId) {
  if (structureDoc_ == nullptr || !db_.Schema().TableExists(zelt::kHelpers)) return -1;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT HelperName FROM " + db_.SqlTableName(zelt::kHelpers) + " WHERE HelperId = ?",
                     true, {IntParam(helperId)}) ||
      query.RowCount() == 0) {
    return -1;
  }
  const std::string name = CZeltDb::GetCharText(query, 0, 0);
  for (int position = 0; position < structureDoc_->HelperCount(); ++position) {
    if (structureDoc_->HelperRecord(position).name == name) return itemsDoc_->ItemCount() + position;
  }
  return -1;
}

std::map<int, int> ZeltMaintenance::BuildHelperIndexMap() const {
  std::map<int, int> map;
  if (structureDoc_ == nullptr || itemsDoc_ == nullptr) return map;
  for (int position = 0; position < structureDoc_->HelperCount(); ++position) {
    // A later helper with the same archive id replaces an earlier one.
    if (const int archiveId = structureDoc_->HelperRecord(position).archiveId; archiveId != 0)
      map[archiveId] = itemsDoc_->ItemCount() + position;
  }
  return map;
}

std::vector<int> ZeltMaintenance::GetArchiveItemIds(const std::vector<int>& indexes) const {
  std::vector<int> ids;
  if (itemsDoc_ == nullptr) return ids;
  for (const int index : indexes) {
    if (index < 0 || index >= itemsDoc_->ItemCount()) continue;
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.active && !item.excluded && (item.kind == 1 || item.kind == 3) && item.archiveItemId != 0)
      ids.push_back(item.archiveItemId);
  }
  return ids;
}

std::vector<int> ZeltMaintenance::GetMainItemIndexes(const std::vector<int>& archiveIds) {
  std::vector<int> indexes;
  if (itemsDoc_ == nullptr) return indexes;
  db_.ItemRows().EnsureItemIndexMap();
  const std::map<int, int>& map = db_.ItemRows().ItemIndexMap();
  for (const int id : archiveIds) {
    const auto found = map.find(id);
    if (found != map.end() && found->second >= 0 && found->second < itemsDoc_->ItemCount())
      indexes.push_back(found->second);
  }
  return indexes;
}

} // namespace vantrel::data
