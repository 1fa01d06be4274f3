// Layouts in the project database: one master row per layout of the project (its name and
// description, under the export record that first wrote it) and its hot list, navigator
// and graph item lists as rows of archive item and helper ids.
#include <set>
#include <string>
#include <vector>

#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

namespace {

// The tables a save writes, created (or verified) before its transaction begins.
constexpr int kBookmarkTables[] = {zelt::kBookmarks, zelt::kBookmarkHotList, zelt::kBookmarkNavLayout,
                                   zelt::kBookmarkGraphItems, zelt::kBookmarkGraphHelpers};

} // namespace

int ZeltMaintenance::FindBookmarkId(std::string_view name) {
  if (!db_.Schema().TableExists(zelt::kBookmarks) || !db_.Schema().TableExists(zelt::kExport)) return 0;
  const int project = db_.ProjectId() > 0
                          ? db_.ProjectId()
                          : ZeltProjectRows::FindDocumentProjectId(db_.Document(), db_.Connection());
  if (project <= 0) return 0;
  return db_.QueryInt("SELECT MIN(b.BookmarkId) FROM " + db_.SqlTableName(zelt::kBookmarks) + " b, " +
                          db_.SqlTableName(zelt::kExport) +
                          " e WHERE b.ExportId = e.ExportId AND e.ProjectId = ? AND b.BookmarkName = ?",
                      {IntParam(project), std::string(name)});
}

bool ZeltMaintenance::SaveBookmarks(const std::vector<ZeltBookmark>& bookmarks) {
  for (const int table : kBookmarkTables) {
    if (!db_.Schema().CreateTable(table, {}, true)) return false;
  }
  // A record that cannot be written has rolled its transaction back and said so.
  if (!db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Save bookmarks", false)) return false;
  for (const ZeltBookmark& bookmark : bookmarks) {
    if (!SaveBookmark(bookmark)) {
      db_.RollbackTable(zelt::kBookmarks);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

bool ZeltMaintenance::SaveBookmark(const ZeltBookmark& bookmark) {
  if (!db_.Schema().CreateTable(zelt::kBookmarks, {}, true)) return false;
  const std::string table = db_.SqlTableName(zelt::kBookmarks);
  int id = FindBookmarkId(bookmark.name);
  bool ok = false;
  if (id > 0) {
    // The row keeps the export that first wrote it.
    ok = db_.ExecuteSql("UPDATE " + table + " SET Description = ? WHERE BookmarkId = ?", true,
                        {TextParam(bookmark.description), IntParam(id)});
  } else {
    id = db_.NextId("BookmarkId", zelt::kBookmarks);
    ok = db_.ExecuteSql(
        "INSERT INTO " + table + " (BookmarkId, ExportId, BookmarkName, Description) VALUES (?, ?, ?, ?)",
        true, {IntParam(id), IntParam(db_.ExportId()), bookmark.name, TextParam(bookmark.description)});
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

  const std::string insert = "INSERT INTO " + table + " (BookmarkId, " + (helpers ? "HelperId" : "ItemId") +
                             (graph ? ", GraphId) VALUES (?, ?, ?)" : ") VALUES (?, ?)");
  const int mainCount = itemsDoc_->ItemCount();
  const int helperCount = structureDoc_->HelperCount();
  std::set<int> written;
  bool ok = true;
  for (const int index : indexes) {
    if (index < 0 || !written.insert(index).second) continue;
    // Main items go to the hot list, navigator and graph item tables, helper series (the
    // indexes after the main items) to the graph helper table only.
    int archiveId = 0;
    if (helpers) {
      if (index < mainCount || index >= mainCount + helperCount) continue;
      archiveId = db_.StructureRows().GetOrCreateHelperId(index - mainCount, true);
    } else {
      if (index >= mainCount) continue;
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      archiveId = db_.ItemRows().EnsureItem(index, true, true, item.kind == 3 && item.active);
    }
    if (archiveId <= 0) continue;
    std::vector<platform::OdbcParam> row = {IntParam(bookmarkId), IntParam(archiveId)};
    if (graph) row.push_back(IntParam(graphId));
    if (!db_.ExecuteSql(insert, true, row)) {
      ok = false;
      break;
    }
  }
  // Items may have been given archive ids.
  db_.ItemRows().BuildItemIndexMap();
  return ok;
}

} // namespace vantrel::data
