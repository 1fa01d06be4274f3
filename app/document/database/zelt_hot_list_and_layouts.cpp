/*
 * Stores the hot list and the document's saved layouts in the project database and reads them
 * back. Each method first checks the connection, and without one it does nothing and returns its
 * failure value, if it has any. A layout travels as a data::ZeltBookmark: ToLayoutRows builds it
 * from the document's CBookmark, the maintenance gateway writes or fills it, and the new id or the
 * items are then copied back into the CBookmark. That copy is made only after the database call
 * has succeeded, so a failure leaves the layout concerned as it was.
 */
#include "app/document/database/zelt_hot_list_and_layouts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/imports/zelt_archive_source.h"
#include "app/data/imports/zelt_override_store.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_conversion.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/foreign_override_sets.h"
#include "app/document/database/layout_rows.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_override_report_source.h"
#include "app/document/database/zelt_override_row_store.h"
#include "app/document/database/zelt_session_core.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/state/bookmark.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

void ZeltHotListAndLayouts::DeleteHotlist() {
  if (core_.IsConnected())
    (void)core_.db->Maintenance().DeleteProjectHotlist(true); // reported there; the seam is void
}

bool ZeltHotListAndLayouts::SaveHotlist(const std::vector<int>& items) {
  return core_.IsConnected() && core_.db->Maintenance().SaveHotlist(items);
}

// An empty list and no list are different answers: nullopt means not connected or a failed read,
// while an empty vector means that the read succeeded and found no items.
std::optional<std::vector<int>> ZeltHotListAndLayouts::ReadHotlist() {
  std::vector<int> indexes;
  if (!core_.IsConnected() || !core_.db->Maintenance().ReadHotlistItems(indexes, true)) return std::nullopt;
  return indexes;
}

// Each layout with the item lists it uses; a graph window's items go with it only when the
// layout holds that graph view. The layouts keep the ids their rows got.
bool ZeltHotListAndLayouts::SaveBookmarks(std::map<std::string, CBookmark>& layouts) {
  if (!core_.IsConnected()) return false;
  std::vector<data::ZeltBookmark> rows;
  for (const auto& [name, layout] : layouts) rows.push_back(ToLayoutRows(name, layout));
  if (!core_.db->Maintenance().SaveBookmarks(rows)) return false;
  // Rows and layouts are matched by position. The map is walked in key order both times and is not
  // changed in between, so for layouts "A" and "B" the first row holds A's id and the second B's.
  // This relies on the gateway leaving the number and order of the rows alone.
  auto row = rows.begin();
  for (auto& entry : layouts) entry.second.BookmarkId = (row++)->bookmarkId;
  return true;
}

// One layout in a transaction of its own: its rows all go in, or none.
bool ZeltHotListAndLayouts::SaveBookmark(const std::string& name, CBookmark& layout) {
  // The transaction is opened last in this test, so no return before this point leaves one open.
  // From here on, each path has to end in a rollback or a commit.
  if (!core_.IsConnected() || !core_.db->BeginTransaction("Save bookmark")) return false;
  data::ZeltBookmark rows = ToLayoutRows(name, layout);
  if (!core_.db->Maintenance().SaveBookmark(rows)) {
    core_.db->RollbackTransaction(core_.db->SqlTableName(data::zelt::kBookmarks));
    return false;
  }
  // The id is taken over only after the commit. If the commit fails, the layout keeps its former
  // id and does not point to a row that was never stored.
  if (!core_.db->CommitTransaction(false)) return false;
  layout.BookmarkId = rows.bookmarkId;
  return true;
}

// An id of 0 or below stands for no stored row: the call returns false without asking the
// database.
bool ZeltHotListAndLayouts::DeleteBookmark(int bookmarkId) {
  return core_.IsConnected() && bookmarkId > 0 && core_.db->Maintenance().DeleteBookmark(bookmarkId);
}

bool ZeltHotListAndLayouts::LoadBookmarks(std::map<std::string, CBookmark>& layouts) {
  if (!core_.IsConnected()) return false;
  // Becomes true as soon as one layout is loaded. With three layouts, of which one uses no lists,
  // one fails and one loads, the result is true; it is false when none was loaded, even if none
  // needed it.
  bool read = false;
  for (auto& [name, layout] : layouts) {
    // A layout that uses neither the hot list, the navigator nor the selected item has nothing to
    // fetch, so it costs no query and keeps its contents.
    if (layout.UseHotList == 0 && layout.UseNavLayout == 0 && layout.UseSelItem == 0) continue;
    data::ZeltBookmark rows = ToLayoutRows(name, layout);
    // A layout that cannot be read is passed over unchanged, and the loop goes on with the others.
    if (!core_.db->Maintenance().LoadBookmark(rows)) continue;
    TakeLayoutRows(rows, layout);
    read = true;
  }
  return read;
}

// Fetches the lists of a single layout whatever its Use flags say, and replaces just the hot list
// and navigator items; the other fields of the layout stay as they are.
bool ZeltHotListAndLayouts::LoadBookmarkDetails(const std::string& name, CBookmark& layout) {
  if (!core_.IsConnected()) return false;
  data::ZeltBookmark rows = ToLayoutRows(name, layout);
  if (!core_.db->Maintenance().LoadBookmarkDetails(rows)) return false;
  layout.hotListItems = rows.hotList;
  layout.navigatorItems = rows.navigator;
  return true;
}

} // namespace vantrel
