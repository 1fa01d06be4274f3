// Layouts in the project database: one master row per layout of the project (its name and
// description, under the export record that first wrote it) and its hot list, navigator
// and graph item lists as rows of archive item and helper ids.
#include <set>
#include <string>
#include <vector>

#include "app/data/project_db/exports/zelt_structure_rows.h"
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

int CZeltDb::FindBookmarkId(std::string_view name) {
  if (!Schema().TableExists(zelt::kBookmarks) || !Schema().TableExists(zelt::kExport)) return 0;
  const int project =
      projectId_ > 0 ? projectId_ : ZeltProjectRows::FindDocumentProjectId(document_, *connection_);
  if (project <= 0) return 0;
  return QueryInt("SELECT MIN(b.BookmarkId) FROM " + SqlTableName(zelt::kBookmarks) + " b, " +
                      SqlTableName(zelt::kExport) +
                      " e WHERE b.ExportId = e.ExportId AND e.ProjectId = ? AND b.BookmarkName = ?",
                  {IntParam(project), std::string(name)});
}

bool CZeltDb::SaveBookmarks(const std::vector<ZeltBookmark>& bookmarks) {
  for (const int table : kBookmarkTables) {
    if (!Schema().CreateTable(table, {}, true)) return false;
  }
  // A record that cannot be written has rolled its transaction back and said so.
  if (!ProjectRows().AddExport(ProjectRows().CurrentOrigin(), "Save bookmarks", false)) return false;
  for (const ZeltBookmark& bookmark : bookmarks) {
    if (!SaveBookmark(bookmark)) {
      RollbackTable(zelt::kBookmarks);
      return false;
    }
  }
  return CommitTransaction(false);
}

bool CZeltDb::SaveBookmark(const ZeltBookmark& bookmark) {
  if (!Schema().CreateTable(zelt::kBookmarks, {}, true)) return false;
  const std::string table = SqlTableName(zelt::kBookmarks);
  int id = FindBookmarkId(bookmark.name);
  bool ok = false;
  if (id > 0) {
    // The row keeps the export that first wrote it.
    ok = ExecuteSql("UPDATE " + table + " SET Description = ? WHERE BookmarkId = ?", true,
                    {TextParam(bookmark.description), IntParam(id)});
  } else {
    id = NextId("BookmarkId", zelt::kBookmarks);
    ok = ExecuteSql(
        "INSERT INTO " + table + " (BookmarkId, ExportId, BookmarkName, Description) VALUES (?, ?, ?, ?)",
        true, {IntParam(id), IntParam(exportId_), bookmark.name, TextParam(bookmark.description)});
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

bool CZeltDb::WriteBookmarkItems(int bookmarkId, int tableId, const std::vector<int>& indexes, int graphId) {
  if (itemsDoc_ == nullptr || !Schema().CreateTable(tableId, {}, true)) return false;
  const std::string table = SqlTableName(tableId);
  const bool helpers = tableId == zelt::kBookmarkGraphHelpers;
  const bool graph = graphId >= 0;
  std::string where = " WHERE BookmarkId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(bookmarkId)};
  if (graph) {
    where += " AND GraphId = ?";
    params.push_back(IntParam(graphId));
  }
  if (!ExecuteSql("DELETE FROM " + table + where, true, params)) return false;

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
      archiveId = StructureRows().GetOrCreateHelperId(index - mainCount, true);
    } else {
      if (index >= mainCount) continue;
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      archiveId = ItemRows().EnsureItem(index, true, true, item.kind == 3 && item.active);
    }
    if (archiveId <= 0) continue;
    std::vector<platform::OdbcParam> row = {IntParam(bookmarkId), IntParam(archiveId)};
    if (graph) row.push_back(IntParam(graphId));
    if (!ExecuteSql(insert, true, row)) {
      ok = false;
      break;
    }
  }
  // Items may have been given archive ids.
  ItemRows().BuildItemIndexMap();
  return ok;
}

} // namespace vantrel::data
